// Pressing play in the middle of building: nothing half-made survives into play.

#include "construction_fixture.h"

namespace constructiontest {
namespace {

using ModeChangeTest = ConstructionTest;

TEST_F(ModeChangeTest, ADrawingLeftUnfinishedIsDroppedWhenPlayStarts) {
  RailPoint& a = Point({0, 0, 0});
  Frames(1);
  Drag(a, {{10, 0, 0}, {60, 0, 0}, {100, 0, 0}, {100, 0, 0}});
  ASSERT_EQ(Segments(), 1);
  // A second drag whose finger is lifted over the interface: never completed.
  RailPoint& end = *bm->currentRP;
  // No CompleteBuild follows these calls, so building stays true and the half-drawn piece stays
  // current when play starts.
  bm->StartBuild(glm::vec3(102, 0, 0));
  bm->UpdateBuild(glm::vec3(140, 0, 0));
  Frames(1);
  bm->UpdateBuild(glm::vec3(170, 0, 0));
  Frames(1);
  ASSERT_TRUE(bm->building);
  ASSERT_TRUE(bm->currentRailSegment);
  ASSERT_NE(acc->dollarDelta, 0) << "the unfinished piece shows a price";

  gm->ToggleGameMode(GameManager::GameMode::play);
  EXPECT_FALSE(bm->building);
  EXPECT_FALSE(bm->currentRailSegment);
  EXPECT_EQ(acc->dollarDelta, 0);
  EXPECT_EQ(Segments(), 1);
  // Two drive segments belong to one track piece, so the dropped piece must leave none behind: 1
  // piece gives 2, as 3 pieces give 6 in the last test.
  EXPECT_EQ(gm->driveSegments.size(), 2u);
  for (const auto& d : gm->driveSegments) ASSERT_TRUE(d);
  // Further frames would bring out a piece that was merely hidden or is finished late.
  Frames(3);
  EXPECT_EQ(Segments(), 1);
  // The point where the second drawing began must keep just the finished piece. A leftover link to
  // the dropped one would make the sum 2.
  EXPECT_TRUE(end.connectors[0]->railSegments.size() + end.connectors[1]->railSegments.size() == 1);
}

TEST_F(ModeChangeTest, ASignalStillOnTheFingerIsDroppedWhenPlayStarts) {
  RailPoint& a = Point({0, 0, 0});
  Frames(1);
  Drag(a, {{10, 0, 0}, {60, 0, 0}, {100, 0, 0}, {100, 0, 0}});
  // The signal already counts in the level while it is being placed. IdleSignalBuild, which puts
  // it down in the next test, is left out here.
  bm->StartSignalBuild(glm::vec3(50, 0, 3));
  ASSERT_TRUE(bm->signalBuild);
  ASSERT_EQ(Signals(), 1);
  gm->ToggleGameMode(GameManager::GameMode::play);
  EXPECT_EQ(Signals(), 0) << "a signal never put down stops no train";
  EXPECT_EQ(acc->dollarDelta, 0);
  EXPECT_FALSE(bm->signalBuild);
}

TEST_F(ModeChangeTest, ASplitStillBeingRebuiltIsFinishedBeforePlay) {
  RailPoint& a = Point({0, 0, 0});
  Point({150, 0, 0});
  RailPoint& c = Point({20, 0, -40}, 270);
  Frames(1);
  Drag(a, {{50, 0, 0}, {100, 0, 0}, {149, 0, 0}, {149, 0, 0}});
  ASSERT_EQ(Segments(), 1);
  bm->StartSignalBuild(glm::vec3(120, 0, 3));
  bm->IdleSignalBuild();
  ASSERT_EQ(Signals(), 1);
  // End on the track and press play at once, before the two pieces are laid.
  bm->ToggleRailPointSelection(&c);
  // StartBuild runs on the first point alone, since building is set from then on. The last point
  // lies on the first track at x = 60, which makes the builder split that track.
  for (glm::vec3 p : {glm::vec3(30, 0, -30), glm::vec3(50, 0, -8), glm::vec3(60, 0, 0)}) {
    if (!bm->building) bm->StartBuild(p);
    bm->UpdateBuild(p);
    Frames(1);
  }
  bm->CompleteBuild();
  Frames(1);
  ASSERT_TRUE(bm->autoCompleteBuild) << "the rebuild waits for the next updates";
  // Guards the premise: with the three pieces already laid, the test would show nothing about
  // pressing play early.
  ASSERT_LT(Segments(), 3);
  gm->ToggleGameMode(GameManager::GameMode::play);
  EXPECT_FALSE(bm->autoCompleteBuild);
  Frames(8);
  // The old track became two pieces and the branch is the third. The signal at x = 120 lies beyond
  // the split, so it must have passed to one of the new pieces.
  EXPECT_EQ(Segments(), 3);
  EXPECT_EQ(Switches(), 1);
  EXPECT_EQ(gm->driveSegments.size(), 6u);
  ASSERT_EQ(Signals(), 1);
  ASSERT_TRUE(gm->signals.front()->rs) << "the signal stands on one of the pieces";
}

}  // namespace
}  // namespace constructiontest
