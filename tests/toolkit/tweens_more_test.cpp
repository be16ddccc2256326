/*
 * Checks transparency, scale and rotation tweens and two pulsing components over many frames. The
 * tweens are given more frames than their duration needs, and then their resting values are
 * compared with the goals. The pulses never settle, so their tests sample each frame and compare
 * the lowest and highest values seen.
 */
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "toolkit/cg_menu.h"
#include "toolkit/cg_menu_pulse.h"
#include "toolkit/tween_rot_go.h"
#include "toolkit/tween_scale.h"
#include "toolkit/tween_transp.h"
#include "toolkit/ui_scale_pulse.h"
#include "toolkit_fixture.h"

namespace {

class MoreTweenTest : public ToolkitTest {};

TEST_F(MoreTweenTest, TransparencyPlayBeforeTheFirstFrameIsCancelled) {
  eng::Object& o = world_.Create("label");
  auto& g = o.Add<eng::CanvasGroup>();
  g.SetAlpha(0);
  auto& tw = o.Add<plovik::TweenTransp>();
  tw.Play(0, 1, 0.5f, true, false);  // same frame as activation
  Run(60);
  EXPECT_EQ(g.Alpha(), 0);
  // The same call as before, now after the component has run frames, so only the timing explains
  // the different result.
  tw.Play(0, 1, 0.5f, true, false);
  Run(60);
  EXPECT_EQ(g.Alpha(), 1);
}

TEST_F(MoreTweenTest, IdleFaintGroupWithInputIsSwitchedOff) {
  eng::Object& o = world_.Create("label");
  auto& g = o.Add<eng::CanvasGroup>();
  auto& tw = o.Add<plovik::TweenTransp>();
  Step();
  tw.Play(1, 0.05f, 0.2f, true, true);
  EXPECT_TRUE(g.interactable);
  // The tween takes 12 frames and stops at 0.05; in the idle frames after it the faint group is
  // cleared to 0 and loses input.
  Run(30);
  EXPECT_EQ(g.Alpha(), 0);
  EXPECT_FALSE(g.interactable);
  EXPECT_FALSE(g.blocksRaycasts);
}

TEST_F(MoreTweenTest, ScaleAndRotationLandOnTheirGoals) {
  eng::Object& o = world_.Create("stamp");
  auto& rt = o.Add<eng::RectTransform>();
  auto& sc = o.Add<plovik::TweenScale>();
  auto& rot = o.Add<plovik::TweenRotGO>();
  Step();
  sc.Play(glm::vec2(0.0f), glm::vec2(2, 3), 0.5f, true, false);
  rot.Play({0, 0, 0}, {0, 90, 0}, 0.5f, false);
  Run(60);
  EXPECT_EQ(rt.GetTransform().LocalScale(), glm::vec3(2, 3, 0));  // z becomes 0
  // A turn of 90 degrees about y carries forward from z to x.
  glm::vec3 fwd = o.GetTransform().Forward();
  EXPECT_NEAR(fwd.x, 1, 1e-4);
  EXPECT_NEAR(fwd.z, 0, 1e-4);
  EXPECT_FALSE(rot.playing);
}

TEST_F(MoreTweenTest, PulsingMenuSwingsBetweenItsAlphas) {
  eng::Object& o = world_.Create("flare");
  auto& g = o.Add<eng::CanvasGroup>();
  g.SetAlpha(0);
  g.interactable = false;
  auto& m = o.Add<plovik::CGMenu>();
  auto& p = o.Add<plovik::CGMenuPulse>();
  Step();
  p.Pulse();
  float lo = 1, hi = 0;
  // Six seconds to fade in and settle, so the climb from 0 does not count as the lowest alpha.
  Run(60 * 6);
  for (int i = 0; i < 60 * 6; ++i) {
    Step();
    lo = std::min(lo, g.Alpha());
    hi = std::max(hi, g.Alpha());
  }
  EXPECT_NEAR(lo, 0.3f, 0.05f);
  EXPECT_NEAR(hi, 0.7f, 0.05f);
  p.Stop(true);
  Run(60 * 2);
  EXPECT_EQ(g.Alpha(), 0);
  EXPECT_FALSE(m.show);
}

TEST_F(MoreTweenTest, ScalePulseBouncesAboveItsMinimum) {
  eng::Object& o = world_.Create("ring");
  auto& pulse = o.Add<plovik::UIScalePulse>();
  pulse.minScale = 1;
  pulse.currentScale = 1;
  pulse.speed = 2;
  pulse.change = 8;
  // Starts below minScale, so the first frame already throws it upward. A throw at speed 2 against
  // change 8 lasts 2 * 2 / 8 = 0.5 s, so the 240 frames hold about eight. Falling at speed 2 it
  // drops about 0.03 a frame, which keeps the lowest sample near 0.97.
  o.GetTransform().SetLocalScale(glm::vec3(0.9f));
  float lo = 10, hi = 0;
  for (int i = 0; i < 240; ++i) {
    Step();
    float s = o.GetTransform().LocalScale().x;
    lo = std::min(lo, s);
    hi = std::max(hi, s);
  }
  EXPECT_GT(hi, 1.2f);  // thrown up: about speed^2 / (2 change) = 0.25
  EXPECT_GT(lo, 0.9f);  // and thrown up again each time it drops below 1
}

}  // namespace
