/*
 * Plays the level by finger and back key and checks that each gesture ends in the right place:
 * track drawing, signals, selection, camera, switches or trains. Events are queued in window
 * pixels and handled one frame at a time, and the controls keep their mode from frame to frame, so
 * the number of frames between down, move and up is part of each test. The game mode decides what
 * a gesture means, for example a drag pans the camera in play but draws track from a rail point in
 * build mode.
 */
#include "ads/ad_manager.h"
#include "ads/ad_provider.h"
#include "construction/layout_manager.h"
#include "dispatch_fixture.h"
#include "engine/core/clock.h"
#include "shell/game_manager.h"
#include "shell/power_up_bar.h"
#include "track/signal.h"
#include "track/switch.h"
#include "trains/loco.h"
#include "trains/train_manager.h"

namespace dispatchtest {
namespace {

using Mode = GameManager::GameMode;

/// An interstitial that shows until it is hidden.
class ShownInterstitial : public plovik::AdProvider {
 public:
  // Counts the calls, so a test can tell that a later back press did not hide the advert again.
  int hides = 0;
  void Show(bool) override { showing = true; }
  void Hide() override {
    showing = false;
    ++hides;
  }
  void Kill() override {}
  void Position(glm::vec2) override {}
  void Position(VertPos, HorPos) override {}
  void GetNew() override {}
  bool AvaiableForRequest(bool, bool) override { return true; }
};

// Adds a train registry to the touch level and narrows the view so that short strokes cover enough
// pixels to count.
class ControlsTest : public DispatchTest {
 protected:
  void ExtraObjects() override {
    DispatchTest::ExtraObjects();
    // Train() enters its trains in this registry, so it has to exist before a test calls that
    // helper.
    world.Create("TrainManager").Add<plovik::TrainManager>();
  }
  /// A train standing at p, known to the registry; its own rules stay still.
  plovik::Loco& Train(glm::vec3 p, plovik::Loco::DrivingState s) {
    eng::Object& o = world.Create("Train");
    o.SetActive(false);
    o.GetTransform().SetPosition(p);
    auto& l = o.Add<plovik::Loco>();
    l.drivingState = s;
    plovik::TrainManager::tm->locos.push_back(&l);
    return l;
  }

  void SetUp() override {
    DispatchTest::SetUp();
    // The view is 200 units high on 800 pixels. It then spans x from -160 to 160 and z from -100
    // to 100, which holds the points touched below.
    C().orthographicSize = 100;  // 4 pixels a unit: strokes of a few frames
    Run(2);
  }

  /// Everything right of x = 1100 pixels counts as interface.
  void InterfaceOnTheRight() {
    // With the camera over the centre, 1100 pixels is x = 115, so strokes up to x = 40 stay clear
    // of the interface.
    input->SetOverUiTest(*igc, [](glm::vec2 p) { return p.x > 1100; });
  }
};

TEST_F(ControlsTest, AStrokeFromARailPointDrawsOneFinishedSegment) {
  RailPoint& a = Point({0, 0, 0});
  Run(2);
  Stroke({{0, 0, 0}, {8, 0, 0}, {20, 0, 0}, {35, 0, 0}, {50, 0, 0}, {60, 0, 0}});
  // Leaves time for the lifted stroke to be completed.
  Run(30);
  EXPECT_EQ(Segments(), 1);
  // The starting point and the one made at the end of the stroke.
  EXPECT_EQ(Points(), 2);
  EXPECT_FALSE(bm->building);
  EXPECT_EQ(igc->cMode, InGameControls::ControlMode::None);
  EXPECT_EQ(igc->rpMode, InGameControls::RailPointMode::Default);
  (void)a;
}

TEST_F(ControlsTest, TheFirstDrawnFrameUsesTheFingerItselfForTheEnd) {
  Point({0, 0, 0});
  Run(2);
  Down(Window({0, 0, 0}));
  Frame();
  MoveTo(Window({10, 0, 0}));
  Frame();  // starts the segment
  const glm::vec2 finger = Window({22, 0, 0});
  MoveTo(finger);
  // The average must start anew with the drawn end. Had the sample at x = 10 (680 pixels) been
  // mixed with the one at 22 (728 pixels), the end would lag behind at 704.
  Frame();  // the first move of the drawn end: one sample only
  ASSERT_TRUE(bm->building);
  // Window pixels count from the top and touch positions from the bottom, hence the flip by the
  // screen height.
  const glm::vec2 screen(finger.x, 800 - finger.y);
  EXPECT_NEAR(igc->avgTouchPosition.x, screen.x, 1e-3);
  EXPECT_NEAR(igc->avgTouchPosition.y, screen.y, 1e-3);
}

TEST_F(ControlsTest, LiftingTheFingerOverTheInterfaceCancelsTheDrawing) {
  InterfaceOnTheRight();
  Point({0, 0, 0});
  Run(2);
  Down(Window({0, 0, 0}));
  Frame();
  for (float x : {10.0f, 25.0f, 40.0f}) {
    MoveTo(Window({x, 0, 0}));
    Frame();
  }
  ASSERT_TRUE(bm->building);
  // Still drawing, the finger crosses into the interface area and has a frame there before it is
  // lifted.
  MoveTo({1200, 400});
  Frame();
  Up({1200, 400});
  Run(30);
  EXPECT_FALSE(bm->building);
  EXPECT_FALSE(bm->currentRailSegment);
  EXPECT_EQ(Segments(), 0);
  // The end point that belonged to the drawing is gone too, and the starting point remains.
  EXPECT_EQ(Points(), 1);
}

TEST_F(ControlsTest, ASecondFingerPinchingDiscardsTheDrawnSegmentAndZooms) {
  Point({0, 0, 0});
  Run(2);
  Down(Window({0, 0, 0}));
  Frame();
  for (float x : {10.0f, 25.0f}) {
    MoveTo(Window({x, 0, 0}));
    Frame();
  }
  ASSERT_TRUE(bm->currentRailSegment);
  // Leaves the zoom room to shrink. Window() uses the current size, so the points below are worked
  // out at 2 pixels a unit instead of 4.
  C().orthographicSize = 200;
  Down(Window({25, 0, 30}), 1);
  Frame();
  // Both fingers move within one frame. Their distance grows from about 78 to 120 pixels, which
  // counts as spreading.
  MoveTo(Window({25, 0, 0}), 0);
  MoveTo(Window({25, 0, 60}), 1);
  Frame();
  EXPECT_FALSE(bm->currentRailSegment);
  EXPECT_FALSE(bm->building);
  EXPECT_EQ(igc->cMode, InGameControls::ControlMode::Camera);
  EXPECT_LT(C().orthographicSize, 200) << "spreading the fingers zooms in";
  EXPECT_GE(C().orthographicSize, GameCam::kMinSize);
  Up(Window({25, 0, 0}), 0);
  Up(Window({25, 0, 60}), 1);
  Run(30);
  EXPECT_EQ(Segments(), 0);
}

TEST_F(ControlsTest, HoldingStillOnATrackPlacesASignalThere) {
  RailPoint& a = Point({-60, 0, 0});
  Drag(a, {{-50, 0, 0}, {0, 0, 0}, {40, 0, 0}, {60, 0, 0}});
  Run(30);
  ASSERT_EQ(Segments(), 1);
  ASSERT_EQ(Signals(), 0);
  // Two units beside the track, as a finger rarely hits the line itself.
  const glm::vec2 onTrack = Window({0, 0, 2});
  Down(onTrack);
  Frame();
  int frames = 0;
  // The cap ends the loop when no signal is ever placed, and the assertion after it then reports
  // that.
  while (!bm->signalBuild && frames < 120) {
    Frame();
    ++frames;
  }
  ASSERT_TRUE(bm->signalBuild) << "the hold never placed a signal";
  // The hold time runs at twice the frame time once the track is found.
  EXPECT_GT(frames, 20);
  // Between 20 and 45 frames are 0.33 to 0.75 seconds of real time, or 0.67 to 1.5 seconds on the
  // doubled count.
  EXPECT_LT(frames, 45);
  EXPECT_EQ(igc->cMode, InGameControls::ControlMode::Signal);
  Up(onTrack);
  Run(5);
  EXPECT_EQ(Signals(), 1);
  // Lifting the finger ends the placing but keeps the signal, unlike starting play with the signal
  // still held.
  EXPECT_FALSE(bm->signalBuild);
}

TEST_F(ControlsTest, HoldingAwayFromTrackPlacesNothing) {
  RailPoint& a = Point({-60, 0, 0});
  Drag(a, {{-50, 0, 0}, {0, 0, 0}, {40, 0, 0}, {60, 0, 0}});
  Run(30);
  const glm::vec2 offTrack = Window({0, 0, 60});
  Down(offTrack);
  // Two seconds, far longer than the hold that places a signal in the test before, so it is the
  // distance of 60 units that prevents it.
  Run(120);
  Up(offTrack);
  Run(5);
  EXPECT_EQ(Signals(), 0);
  EXPECT_FALSE(bm->signalBuild);
}

TEST_F(ControlsTest, TappingEmptyGroundNearATrackSelectsIt) {
  RailPoint& a = Point({-60, 0, 0});
  Drag(a, {{-50, 0, 0}, {0, 0, 0}, {40, 0, 0}, {60, 0, 0}});
  Run(30);
  // Clears the selected rail point so that the taps begin without one.
  if (bm->currentRP) bm->currentRP->DeSelect();
  Tap(Window({0, 0, 10}));
  EXPECT_TRUE(bm->currentSegment) << "a tap within 20 units of the track selects it";
  // Still inside the view, which reaches to z = 100, so the tap lands on ground and not off
  // screen.
  Tap(Window({0, 0, 80}));
  EXPECT_FALSE(bm->currentSegment) << "a tap far from any track clears the selection";
  EXPECT_EQ(igc->cMode, InGameControls::ControlMode::Camera);
}

TEST_F(ControlsTest, BackKeyPausesAndUnpausesInPlay) {
  gm->gameMode = Mode::play;
  Back();
  Frame();
  EXPECT_EQ(gm->gameMode, Mode::pause);
  EXPECT_EQ(eng::Clock::Get().TimeScale(), 0);
  // The second press works although the time scale is 0, because the input is updated with
  // unscaled time.
  Back();
  Frame();
  EXPECT_EQ(gm->gameMode, Mode::play);
}

TEST_F(ControlsTest, BackKeyClosesTheLayoutMenuBeforeItPauses) {
  gm->gameMode = Mode::play;
  lm->cg->interactable = true;
  Back();
  Frame();
  EXPECT_FALSE(lm->cg->interactable);
  EXPECT_EQ(gm->gameMode, Mode::play);
  // One press does one thing: the first closed the menu, and it takes another to pause.
  Back();
  Frame();
  EXPECT_EQ(gm->gameMode, Mode::pause);
}

TEST_F(ControlsTest, BackKeyHidesAShowingInterstitialBeforeAnythingElse) {
  gm->gameMode = Mode::play;
  eng::Object& o = world.Create("Ads");
  auto& manager = o.Add<plovik::AdManager>();
  // Set before the first frame, in which the manager starts.
  manager.readAppSettings = false;
  auto& ad = o.Add<ShownInterstitial>();
  ad.interstitial = true;
  Run(1);
  ASSERT_TRUE(plovik::AdManager::am);
  plovik::AdManager::am->currentProvider = &ad;
  ad.Show(false);
  // The menu is open behind the advert, so the first press has two things it could close and must
  // choose the advert.
  lm->cg->interactable = true;
  Back();
  Frame();
  EXPECT_EQ(ad.hides, 1);
  EXPECT_TRUE(lm->cg->interactable) << "the layout menu stays open";
  EXPECT_EQ(gm->gameMode, Mode::play);
  Back();
  Frame();
  // The count stays at 1: a hidden advert no longer takes the back key, and the press goes on to
  // the menu.
  EXPECT_EQ(ad.hides, 1);
  EXPECT_FALSE(lm->cg->interactable);
}

TEST_F(ControlsTest, DraggingInPlayPansTheCameraAgainstTheFinger) {
  gm->gameMode = Mode::play;
  const glm::vec3 before = cam->GetTransform().Position();
  Down({640, 400});
  Frame();
  // Five moves of 10 pixels make 50 pixels, or 12.5 units of ground at 4 pixels a unit.
  for (int i = 1; i <= 5; ++i) {
    MoveTo({640.0f + 10 * i, 400});
    Frame();
  }
  Up({690, 400});
  Frame();
  const glm::vec3 after = cam->GetTransform().Position();
  EXPECT_LT(after.x, before.x) << "the ground follows the finger to the right";
  EXPECT_NEAR(after.z, before.z, 1e-3);
}

TEST_F(ControlsTest, DraggingOrTappingEmptyGroundFoldsInAnOpenPowerUpBar) {
  struct Case {
    const char* name;
    bool drag;
  };
  gm->gameMode = Mode::play;
  for (const Case c : {Case{"drag", true}, Case{"tap", false}}) {
    SCOPED_TRACE(c.name);
    auto& bar = world.Create("Bar").Add<plovik::PowerUpBar>();
    // The bar gets a frame to start before it is opened.
    Run(1);
    bar.ToggleVis();
    ASSERT_TRUE(bar.showing);
    Down({640, 400});
    Frame();
    if (c.drag) {
      for (int i = 1; i <= 3; ++i) {
        MoveTo({640.0f + 10 * i, 400});
        Frame();
      }
    }
    // The drag lifts where its last move ended, 640 + 30, so the release adds no motion. The tap
    // lifts where it went down.
    Up(c.drag ? glm::vec2(670, 400) : glm::vec2(640, 400));
    Frame();
    EXPECT_FALSE(bar.showing);
    // The next case makes its own bar, so the old one must not stay in the level.
    world.DestroyImmediate(bar.GetObject());
  }
}

TEST_F(ControlsTest, InPlayATapThrowsASwitchAndTogglesASignal) {
  RailPoint& a = Point({0, 0, 0});
  Point({100, 0, 0});
  Frames(1);
  Drag(a, {{30, 0, 0}, {70, 0, 0}, {99, 0, 0}, {99, 0, 0}});
  // A second track from the same rail point, curving away from the first, makes the fork that
  // needs a switch.
  Drag(a, {{40, 0, 20}, {70, 0, 50}, {80, 0, 80}, {80, 0, 80}});
  bm->StartSignalBuild(glm::vec3(50, 0, 0));
  bm->IdleSignalBuild();
  Run(30);
  ASSERT_EQ(Switches(), 1);
  ASSERT_EQ(Signals(), 1);
  if (bm->currentRP) bm->currentRP->DeSelect();
  gm->gameMode = Mode::play;
  eng::Ref<Switch> sw = gm->switches.front();
  sw->SetActivity(true);
  eng::Ref<Signal> sig = gm->signals.front();
  Run(2);
  // This level's switches draw no route lines, from which the routes are
  // read: give it its two routes as the lines would.
  sw->showMapping = {0, 1};

  // The route is compared before and after instead of with a fixed number, so the test does not
  // depend on which one is set at first.
  const int route = sw->currentSegmentID;
  Tap(Window(sw->GetTransform().Position()));
  EXPECT_NE(sw->currentSegmentID, route) << "the switch was thrown";
  const bool red = sig->red;
  Tap(Window(sig->GetTransform().Position()));
  EXPECT_NE(sig->red, red) << "the signal was toggled";
}

TEST_F(ControlsTest, InPlayATapOnTheGroundNearATrainActsOnIt) {
  gm->gameMode = Mode::play;
  plovik::Loco& near = Train({20, 0, 20}, plovik::Loco::DrivingState::Waiting);
  plovik::Loco& far = Train({-120, 0, 60}, plovik::Loco::DrivingState::Waiting);
  Run(2);
  // The train at (20, 20) is about 7 units from this tap, close enough although the finger misses
  // it.
  Tap(Window({26, 0, 24}));
  EXPECT_EQ(near.drivingState, plovik::Loco::DrivingState::Boarding);
  EXPECT_EQ(far.drivingState, plovik::Loco::DrivingState::Waiting);
  // The near train is about 89 units from this tap, so neither train is in reach.
  Tap(Window({-60, 0, 60}));
  EXPECT_EQ(far.drivingState, plovik::Loco::DrivingState::Waiting) << "60 units off is too far";
}

}  // namespace
}  // namespace dispatchtest
