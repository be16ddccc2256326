/*
 * Tests the camera that looks straight down on the level: its opening view, automatic moves and
 * zooms, pinches, glides and the tour of flagged points. A frame lasts a sixtieth of a second, so
 * Run(70) outlasts the one-second animations. Player and automatic motion compete for the same
 * camera: a pinch waits until an automatic zoom is over, while a pan ends an automatic move.
 * Glides run on over several frames, slow down, and stop at the edge of the play area or on pause.
 */
#include "dispatch_fixture.h"
#include "engine/core/clock.h"
#include "shell/game_manager.h"

#include <cmath>

namespace dispatchtest {
namespace {

using Mode = GameManager::GameMode;

// The test level's play area runs from -200 to 200 on x and z.
const float kDiagonal = std::sqrt(2.0f) * 400;

using CameraTest = DispatchTest;

TEST_F(CameraTest, OpensOverTheCentreLookingStraightDownWithScreenUpAlongZ) {
  EXPECT_NEAR(cam->GetTransform().Position().y, 100, 1e-3);
  EXPECT_NEAR(cam->GetTransform().Position().x, 0, 1e-3);
  EXPECT_FLOAT_EQ(C().orthographicSize, GameCam::kOpeningSize);
  const glm::vec3 centre = C().WorldToScreenPoint({0, 0, 0});
  const glm::vec3 north = C().WorldToScreenPoint({0, 0, 50});
  const glm::vec3 east = C().WorldToScreenPoint({50, 0, 0});
  // The middle of the 1280 by 800 test screen.
  EXPECT_NEAR(centre.x, 640, 0.5);
  EXPECT_NEAR(centre.y, 400, 0.5);
  EXPECT_GT(north.y, centre.y + 50) << "+z is screen up";
  EXPECT_NEAR(north.x, centre.x, 0.5);
  EXPECT_GT(east.x, centre.x + 50) << "+x is screen right";
}

TEST_F(CameraTest, AnimatedFramingGlidesToTheCentreAndZoomsToFitInOneSecond) {
  cam->GetTransform().SetPosition({150, 100, -120});
  C().orthographicSize = 300;
  cam->MoveToStart(true);
  // Half a second in, the zoom must still be running. The next 35 frames bring the total to 65,
  // just past one second.
  Run(30);
  EXPECT_TRUE(cam->autoZoom);
  Run(35);
  EXPECT_FALSE(cam->autoZoom);
  // The diagonal is about 565.7, so the size is about 176.8. As orthographicSize is half the view
  // height, the view is 353.6 high and, at 1280 by 800, 565.7 wide: the whole diagonal fits
  // across.
  EXPECT_NEAR(C().orthographicSize, kDiagonal * 0.3125f, 1e-2);
  const glm::vec3 p = cam->GetTransform().Position();
  EXPECT_NEAR(p.x, 0, 1e-2);
  EXPECT_NEAR(p.z, 0, 1e-2);
  EXPECT_NEAR(p.y, 100, 1e-2);
}

TEST_F(CameraTest, AutomaticMovesKeepTheHeightAboveThePlaySurface) {
  // The height of the goal is ignored. Only x and z are taken, and the camera stays at 100.
  cam->AutoMoveToPosition({80, -35, 40});
  Run(70);
  const glm::vec3 p = cam->GetTransform().Position();
  EXPECT_NEAR(p.x, 80, 1e-2);
  EXPECT_NEAR(p.y, 100, 1e-2);
  EXPECT_NEAR(p.z, 40, 1e-2);
}

TEST_F(CameraTest, PinchZoomStaysWithinItsLimitsAndWaitsForAutomaticZooms) {
  struct Case {
    float scale;
    int times;
    float bound;
  };
  for (const Case c : {Case{1.5f, 40, GameCam::kMinSize}, Case{0.5f, 40, GameCam::kMaxSize}}) {
    // Forty steps of 1.5 multiply to more than ten million, so the limit is surely met, and the
    // calls after that must leave the size exactly on it.
    for (int i = 0; i < c.times; ++i) cam->Zoom(c.scale);
    EXPECT_FLOAT_EQ(C().orthographicSize, c.bound) << c.scale;
  }
  cam->AutoZoomToScale(250, 1);
  // Read after the automatic zoom has begun, so that the pinch is the one thing that could change
  // it before the next check.
  const float during = C().orthographicSize;
  cam->Zoom(1.5f);
  EXPECT_FLOAT_EQ(C().orthographicSize, during) << "a pinch during an automatic zoom does nothing";
  Run(70);
  EXPECT_FLOAT_EQ(C().orthographicSize, 250) << "the eased zoom lands exactly on its goal";
}

TEST_F(CameraTest, AGlideBrakesStopsAndNeverLeavesThePlayArea) {
  gm->gameMode = Mode::play;
  cam->Move({4000, 0, 0});
  EXPECT_GT(glm::length(cam->moveDelta), 100);
  // More than three seconds, enough for this glide to reach the edge at x = 200 and come to rest.
  Run(200);
  EXPECT_EQ(cam->moveDelta, glm::vec3(0.0f)) << "a slow glide stops";
  EXPECT_LE(cam->GetTransform().Position().x, 200.0f);
  EXPECT_NEAR(cam->GetTransform().Position().x, 200, 1e-3) << "that glide reaches the edge";
}

TEST_F(CameraTest, PauseStopsAGlideAtOnce) {
  gm->gameMode = Mode::play;
  cam->Move({500, 0, 500});
  Frame();
  const glm::vec3 at = cam->GetTransform().Position();
  gm->gameMode = Mode::pause;
  // The frame that sees the pause clears the glide without moving the camera once more, since the
  // position is later compared exactly with the one from before.
  Frame();
  EXPECT_EQ(cam->moveDelta, glm::vec3(0.0f));
  Run(10);
  EXPECT_EQ(cam->GetTransform().Position(), at);
}

TEST_F(CameraTest, APanStopsAnAutomaticMove) {
  gm->gameMode = Mode::play;
  cam->AutoMoveToPosition({150, 0, 150});
  Run(10);
  ASSERT_TRUE(cam->tp->playing);
  cam->Move({-1, 0, 0});
  const glm::vec3 at = cam->GetTransform().Position();
  Frame();
  EXPECT_FALSE(cam->tp->playing);
  Run(60);
  // The automatic move was heading for x = 150, so any part of it still running would raise x.
  EXPECT_LE(cam->GetTransform().Position().x, at.x) << "only the pan's own glide moves it now";
}

TEST_F(CameraTest, PointsOfInterestAreVisitedInTurnAndWrap) {
  RailPoint& a = Point({-100, 0, 0});
  RailPoint& b = Point({50, 0, 0});
  RailPoint& c = Point({120, 0, 60});
  Run(2);
  a.isCamPoint = true;
  c.isCamPoint = true;
  (void)b;
  // The flagged points have index 0 and 2, and b between them is passed over. As the tour starts
  // at index 0, the first call goes to c and not to a.
  const auto& points = gm->railPoints;
  ASSERT_EQ(points.size(), 3u);
  cam->ShowPOI();
  EXPECT_EQ(cam->currentPoiID, 2) << "from index 0 the search starts after it";
  cam->ShowPOI();
  EXPECT_EQ(cam->currentPoiID, 0) << "and wraps to the start";
  // The second call replaced the move towards c while it was still under way, and the camera ends
  // over a.
  Run(70);
  EXPECT_NEAR(cam->GetTransform().Position().x, -100, 1e-2);
  c.isCamPoint = false;
  cam->ShowPOI();
  EXPECT_EQ(cam->currentPoiID, 0) << "a single flagged point that is the current one: nothing";
}

}  // namespace
}  // namespace dispatchtest
