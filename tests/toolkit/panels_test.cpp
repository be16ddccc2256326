/*
 * Drives menus, tweens, a blinker and a pair of in-game interface roots through a bare world and
 * checks alphas, positions and input flags after a counted number of frames. A test builds its
 * object, usually steps once so the components have run a frame, then calls Show, Hide, Play or
 * Stop and steps on. Durations are turned into frames at 60 a second, so a one second fade is
 * looked for after about 60 steps, with a little slack for rounding.
 */
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "toolkit/cg_menu.h"
#include "toolkit/igui.h"
#include "toolkit/tween_ease.h"
#include "toolkit/tween_pos.h"
#include "toolkit/tween_pos_go.h"
#include "toolkit/tween_transp.h"
#include "toolkit/ui_blink.h"
#include "toolkit_fixture.h"

#include <cmath>

namespace {

using plovik::CGMenu;

class PanelTest : public ToolkitTest {
 protected:
  // A hidden panel as the scenes author it: alpha 0 and no input.
  CGMenu& HiddenPanel() {
    // The group is added and hidden before CGMenu joins the object. group_ follows the latest
    // panel, so a second call in one test would lose the first group.
    eng::Object& o = world_.Create("panel");
    group_ = &o.Add<eng::CanvasGroup>();
    group_->SetAlpha(0);
    group_->interactable = group_->blocksRaycasts = false;
    return o.Add<CGMenu>();
  }
  // Frames until the predicate holds, or -1 within limit.
  template <class F>
  int FramesUntil(F done, int limit = 200) {
    // Steps before it looks, so the smallest answer is 1 even when the predicate already holds.
    for (int i = 1; i <= limit; ++i) {
      Step();
      if (done()) return i;
    }
    return -1;
  }
  eng::CanvasGroup* group_ = nullptr;
};

TEST_F(PanelTest, ShowTakesInputAtOnceAndFadesInOverOneSecond) {
  CGMenu& m = HiddenPanel();
  Step();
  m.Show();
  Step();
  // Input is on after a single frame, while alpha has only reached 1/60.
  EXPECT_TRUE(group_->interactable);
  EXPECT_TRUE(group_->blocksRaycasts);
  EXPECT_NEAR(group_->Alpha(), 1.0f / 60, 1e-5);
  // One of the 60 frames is already spent, so about 59 remain.
  int frames = FramesUntil([&] { return group_->Alpha() == 1; });
  EXPECT_GE(frames, 58);
  EXPECT_LE(frames, 60);
}

TEST_F(PanelTest, HideReachesExactlyZeroThenLetsGoOfInput) {
  CGMenu& m = HiddenPanel();
  m.initialShow = true;
  Run(70);
  ASSERT_EQ(group_->Alpha(), 1);
  // The speed given to Show also governs the Hide that follows: at 4 the fade lasts 1/4 s, or 15
  // frames.
  m.Show(4);
  m.Hide();
  int frames = FramesUntil([&] { return group_->Alpha() == 0; });
  EXPECT_GE(frames, 14);
  EXPECT_LE(frames, 16);
  EXPECT_FALSE(group_->interactable);
  EXPECT_FALSE(group_->blocksRaycasts);
}

TEST_F(PanelTest, HideLeavesAVisibleGroupWithoutInputAlone) {
  CGMenu& m = HiddenPanel();
  Step();
  // Alpha is raised behind the menu's back while input stays off. A plain Hide must not touch such
  // a group, but Hide(true) clears it at once, without a frame.
  group_->SetAlpha(0.8f);
  m.Hide();
  Run(30);
  EXPECT_FLOAT_EQ(group_->Alpha(), 0.8f);
  m.Hide(true);
  EXPECT_EQ(group_->Alpha(), 0);
  EXPECT_FALSE(m.show);
}

TEST_F(PanelTest, ShowDuringHidingTurnsBackFromTheCurrentAlpha) {
  CGMenu& m = HiddenPanel();
  m.initialShow = true;
  Run(70);
  m.Hide();
  // Half of a one second fade: 1 - 30/60 = 0.5.
  Run(30);
  float mid = group_->Alpha();
  EXPECT_NEAR(mid, 0.5f, 0.02f);
  m.Show();
  Step();
  EXPECT_GT(group_->Alpha(), mid);
}

TEST(TweenEase, EndPointsAndMiddle) {
  EXPECT_EQ(plovik::TweenEase(0), 0);
  EXPECT_FLOAT_EQ(plovik::TweenEase(1), 1);
  EXPECT_FLOAT_EQ(plovik::TweenEase(0.5f), 0.5f);
  EXPECT_LT(plovik::TweenEase(0.1f), 0.1f);  // slow start
  EXPECT_GT(plovik::TweenEase(0.9f), 0.9f);  // slow end
}

class TweenTest : public ToolkitTest {};

TEST_F(TweenTest, UnscaledTweenTakesTenFramesAtFiveFramesASecondAndLandsOnGoal) {
  eng::Object& o = world_.Create("label");
  auto& rt = o.Add<eng::RectTransform>();
  auto& tw = o.Add<plovik::TweenPos>();
  Step();
  tw.Play({0, 0}, {100, 40}, 1, true);
  int frames = 0;
  // Ten frames of 0.2 s make 2 s for a duration of 1, so each frame advances time by about 0.1.
  // The limit of 50 makes a stalled tween fail instead of hanging.
  while (tw.time < 1 && frames < 50) {
    Step(0.2);
    ++frames;
  }
  EXPECT_EQ(frames, 10);
  EXPECT_EQ(rt.AnchoredPosition(), glm::vec2(100, 40));
  // playing is cleared one step after the goal is reached, not in the same one.
  Step(0.2);
  EXPECT_FALSE(tw.playing);
}

TEST_F(TweenTest, ZeroDurationEndsAtTheGoalWithoutNaN) {
  eng::Object& o = world_.Create("label");
  auto& rt = o.Add<eng::RectTransform>();
  auto& tw = o.Add<plovik::TweenPos>();
  Step();
  tw.Play({0, 0}, {10, 10}, 0, false);
  // Zero elapsed over zero duration is the case that could give NaN, and NaN would fail the
  // equality below because it compares unequal to everything.
  Step(0);
  EXPECT_EQ(rt.AnchoredPosition(), glm::vec2(10, 10));
}

class TweenPosGOTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    obj_ = &world_.Create("camera");
    tw_ = &obj_->Add<plovik::TweenPosGO>();
    Step();
  }
  glm::vec3 Pos() const { return obj_->GetTransform().Position(); }
  bool Finite() const { return std::isfinite(Pos().x) && std::isfinite(Pos().y) && std::isfinite(Pos().z); }
  eng::Object* obj_ = nullptr;
  plovik::TweenPosGO* tw_ = nullptr;
};

TEST_F(TweenPosGOTest, PlayAtTheEndOfARunningTweenStartsAFreshMove) {
  tw_->Play({0, 0, 0}, {10, 0, 0}, 0.5f, false);
  while (tw_->time < 1) Step();
  ASSERT_TRUE(tw_->playing);  // still set until its next step
  tw_->Play(Pos(), {10, 0, 20}, 0.5f, false);
  Run(60);
  EXPECT_TRUE(Finite());
  EXPECT_NEAR(glm::distance(Pos(), glm::vec3(10, 0, 20)), 0, 1e-3);
}

TEST_F(TweenPosGOTest, PlayJustAfterStopIsNotDropped) {
  tw_->Play({0, 0, 0}, {10, 0, 0}, 1, false);
  Run(20);
  tw_->Stop();
  glm::vec3 here = Pos();
  // No frame runs between Stop and this Play, so anything Stop leaves for the next step must not
  // cancel the new move.
  tw_->Play(here, {-5, 0, 0}, 0.5f, false);
  Run(60);
  EXPECT_TRUE(Finite());
  EXPECT_NEAR(glm::distance(Pos(), glm::vec3(-5, 0, 0)), 0, 1e-3);
}

TEST_F(TweenPosGOTest, RetargetHalfwayKeepsThePositionAndArrivesOnTime) {
  tw_->Play({0, 0, 0}, {10, 0, 0}, 2, false);
  while (tw_->time < 0.5f) Step();
  glm::vec3 before = Pos();
  // A retarget keeps the progress made: from time 0.5 a 2 s tween has 0.5 * 2 = 1 s left, about 60
  // frames, and does not start its 2 s again.
  float left = 1 - tw_->time;
  tw_->Play(before, {0, 0, 10}, 2, false);
  Step();
  EXPECT_LT(glm::distance(Pos(), before), 0.5f);
  int frames = 0;
  while (tw_->time < 1 && frames < 500) {
    Step();
    ++frames;
  }
  EXPECT_NEAR(frames / 60.0f, left * 2, 0.05f);
  EXPECT_NEAR(glm::distance(Pos(), glm::vec3(0, 0, 10)), 0, 1e-3);
}

TEST_F(TweenTest, BlinkFallsQuicklyAndRisesInOneSecond) {
  eng::Object& o = world_.Create("x2");
  auto& g = o.Add<eng::CanvasGroup>();
  o.Add<plovik::TweenTransp>();
  auto& blink = o.Add<plovik::UIBlink>();
  // At speed 4 the fall lasts 1/4 s, which is 15 of the 16 frames run below.
  blink.speed = 4;
  Step();
  Run(16);  // 0.25 s and a frame to notice
  EXPECT_NEAR(g.Alpha(), 0.5f, 0.03f);
  Run(60);
  EXPECT_NEAR(g.Alpha(), 1.0f, 0.03f);
}

TEST_F(PanelTest, OverlayShowAndHideReachBothInGameRoots) {
  eng::Object& a = world_.Create("igui");
  eng::Object& b = world_.Create("dynIgui");
  {
    // dyn is scene data, set before creation runs.
    eng::World::Assembly assembly(world_);
    a.Add<eng::CanvasGroup>();
    a.Add<plovik::IGUI>();
    b.Add<eng::CanvasGroup>();
    b.Add<plovik::IGUI>().dyn = true;
  }
  auto& ga = *a.Get<eng::CanvasGroup>();
  auto& gb = *b.Get<eng::CanvasGroup>();
  plovik::IGUI& main = *a.Get<plovik::IGUI>();
  // dyn decides which static handle a root registers under, so both must be right before Hide is
  // tried.
  ASSERT_EQ(plovik::IGUI::igui.Get(), &main);
  ASSERT_EQ(plovik::IGUI::dynIgui.Get(), b.Get<plovik::IGUI>());
  main.Hide();  // the overlay calls the main root only
  Run(70);
  EXPECT_EQ(ga.Alpha(), 0);
  EXPECT_EQ(gb.Alpha(), 0);
  EXPECT_FALSE(gb.interactable);
  main.Show();
  Run(70);
  EXPECT_EQ(ga.Alpha(), 1);
  EXPECT_EQ(gb.Alpha(), 1);
  EXPECT_TRUE(gb.interactable);
}

}  // namespace
