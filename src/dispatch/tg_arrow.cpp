/*
 * Stretches an image between the screen positions of two scene objects and animates it.
 * ShowConnection sets the ends and SetFillAnim optionally restarts the fill; Tick then places the
 * arrow, wiggles it once it is full and advances the fill. An arrow without both ends is neither
 * placed nor wiggled.
 */
#include "dispatch/tg_arrow.h"

#include "dispatch/game_cam.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "toolkit/igui.h"

namespace plovik {

namespace {

constexpr int kTrainLayer = 11;
constexpr float kThickness = 15;

}  // namespace

void TGArrow::OnCreate() {
  rt = GetObject().Get<eng::RectTransform>();
  cg = GetObject().Get<eng::CanvasGroup>();
  i = GetObject().Get<eng::Image>();
}

void TGArrow::ShowConnection(eng::Object& s, eng::Object& g, glm::vec4 c) {
  start = &s;
  goal = &g;
  if (cg) {
    cg->SetAlpha(1);
    cg->interactable = true;
  }
  if (i) i->color = c;
  GetTransform().SetLocalScale(glm::vec3(1.0f));
}

void TGArrow::SetFillAnim(float fillDelay, float speed) {
  fillAnim = true;
  if (i) i->SetFillAmount(0);
  fillAnimDelay = fillDelay;
  fillSpeed = speed;
  // Wiggling may have left the image mirrored, so the scale is reset before it fills again.
  GetTransform().SetLocalScale(glm::vec3(1.0f));
}

void TGArrow::Hide() {
  start.Reset();
  goal.Reset();
  if (cg) {
    cg->SetAlpha(0);
    cg->interactable = false;
  }
}

float TGArrow::CamScale() const {
  if (!start || start->Layer() != kTrainLayer || !GameCam::gc || !GameCam::gc->c) return 0;
  // An orthographic size of 0 gives 50, 120 gives about 28.6 and 280 gives 0; beyond that the
  // result is negative.
  return (400 - GameCam::gc->c->orthographicSize - 120) / 280 * 50;
}

void TGArrow::Tick() {
  const float dt = eng::Clock::Get().DeltaTime();
  const float scale = IGUI::igui && IGUI::igui->c ? IGUI::igui->c->ScaleFactor() : 1.0f;
  if (start && goal && GameCam::gc && GameCam::gc->c) Place(scale);
  // Tests the ends again because Place may just have hidden the arrow and dropped them.
  if (start && goal) Wiggle(dt);
  StepFill(dt);
}

void TGArrow::Place(float scale) {
  const eng::Camera& cam = *GameCam::gc->c;
  startPoint = cam.WorldToScreenPoint(start->GetTransform().Position());
  goalPoint = cam.WorldToScreenPoint(goal->GetTransform().Position());
  const float c = CamScale();
  dist = glm::distance(startPoint, goalPoint) / scale - c;
  if (dist < kMinLength) {
    // Hide forgets both ends, so the arrow does not return when they move apart; ShowConnection
    // has to be called again.
    Hide();
    return;
  }
  const glm::vec2 s(startPoint), g(goalPoint);
  // Ends that differ only in depth coincide on screen, and normalizing a zero vector would give
  // NaN.
  const glm::vec2 dir = glm::length(g - s) > 0 ? glm::normalize(g - s) : glm::vec2(1, 0);
  if (!rt) return;
  rt->SetAnchoredPosition((s + g) * 0.5f / scale + dir * c);
  GetTransform().SetRight(glm::vec3((g - s) / scale, 0));
  rt->sizeDelta = glm::vec2(dist, kThickness);
}

void TGArrow::Wiggle(float dt) {
  if (!i || i->FillAmount() < 1) return;
  animDelay += dt;
  if (animDelay <= animTrigger) return;
  animDelay = 0;
  // A new wait of 0.2 to 0.4 s is drawn after each step, which keeps the rhythm uneven.
  animTrigger = static_cast<float>(eng::Random::Range(20, 40)) / 100;
  const glm::vec3 s = GetTransform().LocalScale();
  if (eng::Random::Range(0, 100) > 50) {
    GetTransform().SetLocalScale({-s.x, static_cast<float>(eng::Random::Range(80, 120)) / 100, s.z});
  } else {
    GetTransform().SetLocalScale({s.x, -s.y, s.z});
  }
}

void TGArrow::StepFill(float dt) {
  if (!fillAnim || !i) return;
  fillAnimDelay -= dt;
  if (fillAnimDelay > 0) return;
  i->SetFillAmount(i->FillAmount() + dt * fillSpeed);
  if (i->FillAmount() >= 1) {
    // The last step can overshoot; Wiggle waits for a fill of 1.
    i->SetFillAmount(1);
    fillAnim = false;
  }
}

}  // namespace plovik
