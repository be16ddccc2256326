/*
 * Checks the magnifier that follows the free end while the player draws, and two animated icons,
 * the hourglass and the filling arrow. The magnifier tests share the camera and window built in
 * ExtraObjects, plus a helper that leaves a drag in progress. The icon tests each build a panel
 * with one icon under it. State moves on only as frames run, so the checks come after Frame or
 * Run.
 */
#include "construction/build_manager.h"
#include "dispatch/arrow_fill.h"
#include "dispatch/hour_glass.h"
#include "dispatch/second_view_cam.h"
#include "dispatch/second_view_target.h"
#include "dispatch_fixture.h"
#include "engine/core/clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "toolkit/cg_menu.h"
#include "toolkit/follow_object.h"

namespace dispatchtest {
namespace {

using plovik::SecondViewCam;
using plovik::SecondViewTarget;

class MagnifierTest : public DispatchTest {
 protected:
  eng::Ref<SecondViewCam> svc;
  eng::Ref<SecondViewTarget> svt;

  void ExtraObjects() override {
    DispatchTest::ExtraObjects();
    eng::Object& c = world.Create("Magnifier");
    auto& cam = c.Add<eng::Camera>();
    cam.depth = 10;  // drawn after the game camera
    svc = &c.Add<SecondViewCam>();
    eng::Object& w = world.Create("Window");
    w.Add<eng::RectTransform>();
    w.Add<eng::CanvasGroup>().SetAlpha(0);
    w.Add<plovik::CGMenu>();
    w.Add<plovik::FollowObject>();
    world.Create("Picture", &w.GetTransform()).Add<eng::RawImage>();
    eng::Object& line = world.Create("Line", &w.GetTransform());
    auto& lineRt = line.Add<eng::RectTransform>();
    // Only lineRT is handed over here. The tests also read ri and cgm, which this setup does not
    // assign.
    auto& target = w.Add<SecondViewTarget>();
    target.lineRT = &lineRt;
    svt = &target;
  }
  void SetUp() override {
    DispatchTest::SetUp();
    // The magnifier shows a quarter of this size: 160 gives the 40 expected below, and 200 gives
    // 50.
    C().orthographicSize = 160;
    Run(2);
  }
  // Presses at the origin and drags along x in three steps, with a frame after each so the builder
  // sees every position. It returns with the pointer still down at x = 40. A failed ASSERT here
  // ends this helper but not the test that called it.
  void StartDrawing() {
    Point({0, 0, 0});
    Run(2);
    Down(Window({0, 0, 0}));
    Frame();
    for (float x : {10.0f, 25.0f, 40.0f}) {
      MoveTo(Window({x, 0, 0}));
      Frame();
    }
    ASSERT_TRUE(bm->building);
  }
};

TEST_F(MagnifierTest, DrawingShowsTheFreeEndFourTimesLargerAndReleasingHidesItAtOnce) {
  EXPECT_FALSE(svc->IsRendering());
  StartDrawing();
  Frame();
  EXPECT_TRUE(svc->IsRendering());
  EXPECT_FLOAT_EQ(svc->c->orthographicSize, 40);
  EXPECT_TRUE(svt->ri->Enabled());
  EXPECT_TRUE(svt->cgm->show);
  EXPECT_NEAR(svc->GetTransform().Position().y, 100, 1e-3);
  C().orthographicSize = 200;
  MoveTo(Window({45, 0, 0}));
  Frame();
  EXPECT_FLOAT_EQ(svc->c->orthographicSize, 50) << "the magnifier follows the zoom";
  Up(Window({45, 0, 0}));
  // Two frames are too few for a fade to finish, so an alpha of exactly 0 shows that the window
  // was cut off.
  Run(2);
  EXPECT_FALSE(svc->IsRendering());
  EXPECT_FALSE(svt->ri->Enabled());
  EXPECT_EQ(svt->GetObject().Get<eng::CanvasGroup>()->Alpha(), 0) << "hidden without a fade";
}

TEST_F(MagnifierTest, DrawingAboveTheFingerRendersButShowsNoWindow) {
  bm->offsetMode = plovik::BuildManager::OffsetMode::top;
  StartDrawing();
  Frame();
  EXPECT_TRUE(svc->IsRendering());
  EXPECT_FALSE(svt->ri->Enabled());
}

class GaugeTest : public DispatchTest {};

TEST_F(GaugeTest, AnHourglassHiddenMidTurnIsUprightAndTurnsAtOnceWhenShownAgain) {
  eng::Object& panel = world.Create("Panel");
  auto& group = panel.Add<eng::CanvasGroup>();
  eng::Object& icon = world.Create("Hourglass", &panel.GetTransform());
  icon.Add<eng::RectTransform>();
  auto& hg = icon.Add<plovik::HourGlass>();
  hg.pcg = &group;
  Run(40);  // 0.5 s wait, then the turn starts
  ASSERT_TRUE(hg.turn);
  Run(20);
  ASSERT_GT(hg.turnedAngle, 0);
  // Hiding the parent group resets the angle but leaves turn set. That is why one frame after
  // showing it again is enough to see movement, without another 0.5 s wait.
  group.SetAlpha(0);
  Frame();
  EXPECT_EQ(hg.turnedAngle, 0);
  EXPECT_NEAR(icon.GetTransform().LocalEulerAngles().z, 0, 1e-3);
  EXPECT_TRUE(hg.turn);
  group.SetAlpha(1);
  Frame();
  EXPECT_GT(hg.turnedAngle, 0);
  // The frame limit keeps a turn that never ends from hanging the test; the ASSERT after it
  // reports that case.
  for (int i = 0; i < 300 && hg.turn; ++i) Frame();
  ASSERT_FALSE(hg.turn);
  const float z = icon.GetTransform().LocalEulerAngles().z;
  EXPECT_TRUE(std::abs(z) < 1e-2 || std::abs(z - 180) < 1e-2) << "a turn ends exactly on a half turn, not " << z;
}

TEST_F(GaugeTest, TheArrowHoldsFullForItsDelayAndFreezesInPause) {
  eng::Object& panel = world.Create("Panel");
  auto& group = panel.Add<eng::CanvasGroup>();
  eng::Object& icon = world.Create("Arrow", &panel.GetTransform());
  auto& img = icon.Add<eng::Image>();
  img.type = eng::ImageType::Filled;
  img.SetFillAmount(0);
  auto& arrow = icon.Add<plovik::ArrowFill>();
  arrow.pcg = &group;
  arrow.fill = true;
  for (int i = 0; i < 200 && arrow.fill; ++i) Frame();
  ASSERT_FLOAT_EQ(img.FillAmount(), 1);
  gm->gameMode = GameManager::GameMode::pause;
  eng::Clock::Get().SetTimeScale(0);
  // 120 frames are four times the hold of about 30 frames, so a hold that ignored the time scale
  // would have run out here.
  Run(120);
  EXPECT_FLOAT_EQ(img.FillAmount(), 1) << "the hold runs on game time";
  eng::Clock::Get().SetTimeScale(1);
  // Counts the frames until the fill drops below 1. gameMode is still pause during this count, so
  // the hold resumes with the time scale alone.
  int held = 0;
  while (img.FillAmount() >= 1 && held < 100) {
    Frame();
    ++held;
  }
  EXPECT_NEAR(held, 30, 3) << "full for half a second, then it empties and fills again";
}

}  // namespace
}  // namespace dispatchtest
