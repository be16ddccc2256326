#pragma once
// A small tutorial level: level state and account, a driver with steps built
// by the test, and helpers to run frames at a fixed step.

#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "shell/accounting.h"
#include "shell/game_manager.h"
#include "shell/major_tom.h"
#include "tutorial/t_step.h"
#include "tutorial/tutorial_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tutorialtest {

class TutorialLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Clock::Get().Reset();
    world_ = std::make_unique<eng::World>();
    eng::World::Assembly assembly(W());
    eng::Object& level = W().Create("Level");
    gm = &level.Add<plovik::GameManager>();
    acc = &level.Add<plovik::Accounting>();
  }
  void TearDown() override {
    world_.reset();
    eng::Clock::Get().Reset();
  }

  /// A driver with one step per entry; make() adds the step's condition.
  plovik::TutorialManager& Driver(const std::vector<std::function<void(eng::Object&)>>& makers) {
    eng::World::Assembly assembly(W());
    eng::Object& d = W().Create("Tutorial");
    auto& tm = d.Add<plovik::TutorialManager>();
    for (const auto& make : makers) {
      eng::Object& s = W().Create("Step", &d.GetTransform());
      s.Add<plovik::TStep>();
      if (make) make(s);
    }
    return tm;
  }

  void Frames(int n, double step = 1.0 / 60) {
    for (int i = 0; i < n; ++i) {
      eng::Clock::Get().BeginFrame(step);
      W().RunFrame();
    }
  }
  /// Frames run until pred() holds; -1 when it did not within max frames.
  int FramesUntil(const std::function<bool()>& pred, int max = 3000) {
    for (int i = 1; i <= max; ++i) {
      Frames(1);
      if (pred()) return i;
    }
    return -1;
  }

  eng::World& W() { return *world_; }
  std::unique_ptr<eng::World> world_;
  eng::Ref<plovik::GameManager> gm;
  eng::Ref<plovik::Accounting> acc;
};

}  // namespace tutorialtest
