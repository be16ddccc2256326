#pragma once
// Track laid as build mode lays it, for the scene tests that need a fork.

#include "construction/build_manager.h"
#include "engine/platform/app.h"

namespace scenetest {

/// Fixed track from the left to (-60, 0, 0), then the player's track from its
/// end to a fork at the origin: straight on to (60, 0, 0) and off to
/// (50, 0, 40). A few frames run after each piece, as after a stroke.
inline void LayForkedLine(eng::App& app, plovik::BuildManager& bm) {
  constexpr int kSettleFrames = 10;
  const auto settle = [&app] {
    for (int i = 0; i < kSettleFrames; ++i) app.Step(false);
  };
  bm.CreateRailSegment({-100, 0, 0}, {-60, 0, 0}, true, false);
  settle();
  bm.StartSegmentBuild({-60, 0, 0}, {0, 0, 0});
  settle();
  bm.StartSegmentBuild({0, 0, 0}, {60, 0, 0});
  settle();
  bm.StartSegmentBuild({0, 0, 0}, {50, 0, 40});
  settle();
}

}  // namespace scenetest
