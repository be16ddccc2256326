#pragma once
// A bare world stepped at a fixed frame, for the interface pieces.

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

class ToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Clock::Get().Reset();
    eng::Random::Seed(7);
  }
  void Step(double seconds = 1.0 / 60) {
    eng::Clock::Get().BeginFrame(seconds);
    world_.RunFrame();
    AfterFrame();
  }
  void Run(int frames, double seconds = 1.0 / 60) {
    for (int i = 0; i < frames; ++i) Step(seconds);
  }
  virtual void AfterFrame() {}

  eng::World world_;
};
