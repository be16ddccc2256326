/*
 * Places an interface element at the screen point of a world object. SetUpFollow gathers the
 * references and places once; Tick then calls CalcNewPos while something has moved or the element
 * is still easing towards its target. CalcNewPos projects the object, applies the offset and, for
 * an element kept on screen, the ray, clamping, corner and control steps in that order. The prev
 * fields and lastPosition carry what Tick compares against.
 */
#include "toolkit/follow_object.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "shell/game_manager.h"
#include "toolkit/igui.h"

#include <algorithm>

namespace plovik {

namespace {

// The fixed corners of the play-mode interface, in canvas units.
constexpr float kBottomLeftHeight = 160;
constexpr float kBottomLeftWidth = 150;
constexpr float kBottomLeftLift = 150;
constexpr float kBottomLeftCeiling = 710;
constexpr float kTopLeftEdge = 700;
constexpr float kTopLeftWidth = 310;
constexpr float kTopRightMargin = 60;
constexpr float kCornerSlack = 1.01f;
/// Above this share of the canvas height a clamped element moves sideways.
constexpr float kTopShare = 0.66f;

float Excess(float v, float hi) { return v < 0 ? v : v > hi ? v - hi : 0; }

float CanvasScale() { return IGUI::igui && IGUI::igui->c ? IGUI::igui->c->ScaleFactor() : 1.0f; }

}  // namespace

void FollowObject::FindOwnParts() {
  if (!controlTransform) controlTransform = GetObject().Get<eng::RectTransform>();
  if (!parentCG) parentCG = GetObject().Get<eng::CanvasGroup>();
}

void FollowObject::OnStart() { FindOwnParts(); }

glm::vec2 FollowObject::CanvasSize() const {
  if (!myCanvas) return glm::vec2(0.0f);
  if (auto* canvas = myCanvas->GetObject().Get<eng::Canvas>()) return canvas->SizeInUnits();
  return myCanvas->Size();
}

bool FollowObject::HasReferences() const {
  return attach && followTransform && mainCamera && myCanvas && controlTransform;
}

void FollowObject::SetUpFollow(eng::Ref<eng::Object> followObject, bool sos, bool dO, bool rot, bool ra) {
  FindOwnParts();
  positionOnRay = ra;
  stayOnScreen = sos;
  rotateInDirection = rot;
  dynamicOffset = dO;
  attach = followObject;
  prevAttachPos = prevCamPos = glm::vec3(0.0f);
  if (!followObject) {
    // Emptying these references makes HasReferences fail, which stops both Tick and CalcNewPos.
    mainCamera.Reset();
    followTransform.Reset();
    myCanvas.Reset();
    return;
  }
  followTransform = followObject;
  mainCamera = eng::Camera::Main();
  if (IGUI::igui && IGUI::igui->rt) {
    myCanvas = IGUI::igui->rt;
  } else if (eng::Object* canvas = GetWorld().FindObject("Canvas")) {
    myCanvas = canvas->Get<eng::RectTransform>();
  }
  CalcNewPos(true);
}

void FollowObject::Tick() {
  if (!HasReferences()) return;
  if (parentCG && !parentCG->interactable) return;
  eng::Camera& cam = *mainCamera;
  glm::vec2 size = controlTransform->sizeDelta;
  // Placements go half-way, so a still target needs several: 100 units off leaves 50, 25, 12.5,
  // 6.25, 3.1 and then 1.6, whose square is below kSettledSqr. Without the drift test the element
  // would stop short.
  glm::vec2 drift = controlTransform->AnchoredPosition() - lastPosition;
  bool unchanged = cam.GetTransform().Position() == prevCamPos &&
                   followTransform->GetTransform().Position() == prevAttachPos &&
                   cam.orthographicSize == prevOrthSize && onScreenOffset == prevOnScreenOffset &&
                   glm::dot(size, size) == prevSizeDelta && glm::dot(drift, drift) < kSettledSqr;
  if (unchanged) return;
  CalcNewPos(false);
  prevCamPos = cam.GetTransform().Position();
  prevOrthSize = cam.orthographicSize;
  prevSizeDelta = glm::dot(size, size);
}

glm::vec2 FollowObject::KeepOutOfCorners(glm::vec2 p, glm::vec2 half, glm::vec2 canvas) const {
  float w2 = controlTransform->sizeDelta.x / 2;
  // With half (50, 20), a centre at (100, 50) has its lower edge at 30 and lies within 50.5 + 150
  // of the left, so it is lifted to 20 + 150 = 170.
  if (p.y - half.y < kBottomLeftHeight && p.x <= half.x * kCornerSlack + kBottomLeftWidth)
    p.y = std::clamp(p.y, half.y + kBottomLeftLift, kBottomLeftCeiling);
  // This test uses the unscaled width.
  if (p.y + half.y > kTopLeftEdge && p.x <= w2 * kCornerSlack + kTopLeftWidth)
    p.y = std::clamp(p.y, 0.0f, kTopLeftEdge - half.y);
  float right = canvas.x - kTopRightMargin, top = canvas.y - kTopRightMargin;
  if (p.x + half.x * kCornerSlack >= right && p.y + half.y * kCornerSlack >= top)
    p.x = std::clamp(p.x, 0.0f, right - half.x);
  // The slack keeps this test true after p.x has been moved above: with right 1000 and half.x 50,
  // p.x becomes 950, and 950 + 50.5 still reaches 1000. An element in this corner is therefore
  // brought in on both axes.
  if (p.y + half.y * kCornerSlack >= top && p.x + half.x * kCornerSlack >= right)
    p.y = std::clamp(p.y, 0.0f, top - half.y);
  return p;
}

glm::vec2 FollowObject::KeepClearOfControls(glm::vec2 p, glm::vec2 half, glm::vec2 canvas) const {
  const float scale = CanvasScale();
  for (const auto& control : keepClearOf) {
    if (!control || !control->GetObject().ActiveInHierarchy()) continue;
    // The control's bounds in canvas units (its corners are screen pixels
    // from the lower left), grown by the element's half size: the element's
    // centre stays outside them.
    glm::vec2 corners[4];
    control->ScreenCorners(corners);
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (glm::vec2 c : corners) {
      const glm::vec2 u = c / scale;
      lo = glm::min(lo, u);
      hi = glm::max(hi, u);
    }
    if (!(hi.x > lo.x && hi.y > lo.y)) continue;
    // A control spanning 100 to 200 and an element with half width 30 give a barred range of 62 to
    // 238. The test below is strict, so an element put exactly on 62 counts as clear.
    lo -= half + kControlClearance;
    hi += half + kControlClearance;
    if (!(p.x > lo.x && p.x < hi.x && p.y > lo.y && p.y < hi.y)) continue;
    // Along the border the element stands at; in a corner, or away from the
    // borders, whichever way is shortest.
    constexpr float kAtBorder = 1;
    const bool atTopOrBottom = p.y <= half.y + kAtBorder || p.y >= canvas.y - half.y - kAtBorder;
    const bool atSide = p.x <= half.x + kAtBorder || p.x >= canvas.x - half.x - kAtBorder;
    // At the bottom alone this gives sideways true and upOrDown false, so the element slides along
    // that border; in a corner or in the open both are true.
    const bool sideways = !atSide || atTopOrBottom, upOrDown = !atTopOrBottom || atSide;
    const glm::vec2 candidates[4] = {{lo.x, p.y}, {hi.x, p.y}, {p.x, lo.y}, {p.x, hi.y}};
    const auto fits = [&](glm::vec2 q) {
      return q.x >= half.x - kAtBorder && q.x <= canvas.x - half.x + kAtBorder && q.y >= half.y - kAtBorder &&
             q.y <= canvas.y - half.y + kAtBorder;
    };
    const auto nearest = [&](bool along) {
      const glm::vec2* best = nullptr;
      for (int k = 0; k < 4; ++k) {
        const bool horizontal = k < 2;
        if (along && !(horizontal ? sideways : upOrDown)) continue;
        if (!fits(candidates[k])) continue;
        if (!best || glm::distance(candidates[k], p) < glm::distance(*best, p)) best = &candidates[k];
      }
      return best;
    };
    const glm::vec2* best = nearest(true);
    // If no candidate along the border fits on the canvas, the other directions are tried too;
    // with none fitting, p stays as it is.
    if (!best) best = nearest(false);
    if (best) p = *best;
  }
  return p;
}

void FollowObject::CalcNewPos(bool calcAnyway) {
  if (!HasReferences()) return;
  eng::Camera& cam = *mainCamera;
  eng::RectTransform& self = *controlTransform;
  glm::vec3 target = followTransform->GetTransform().Position() + offset;
  glm::vec3 camPos = cam.GetTransform().Position();
  if (!calcAnyway && !stayOnScreen) {
    glm::vec3 toObject = eng::SafeNormalize(followTransform->GetTransform().Position() - camPos);
    // Behind or exactly beside the camera the element is put off the canvas. lastPosition is not
    // updated here, so Tick normally sees a large drift and keeps testing until the object is in
    // front again.
    if (!(glm::dot(cam.GetTransform().Forward(), toObject) > std::numeric_limits<float>::denorm_min())) {
      self.SetAnchoredPosition({-1000, -1000});
      return;
    }
  }
  glm::vec2 canvas = CanvasSize();
  glm::vec3 screen = cam.WorldToScreenPoint(target);
  nakedPoint = glm::vec2(screen) / CanvasScale();
  bool onCanvas = nakedPoint.x > 0 && nakedPoint.x < canvas.x && nakedPoint.y > 0 && nakedPoint.y < canvas.y;
  glm::vec2 size = self.sizeDelta;
  glm::vec2 scale = glm::vec2(self.GetTransform().LocalScale());
  glm::vec2 half = size / 2.0f * scale;
  if (dynamicOffset) {
    glm::vec2 centrePixels = glm::vec2(eng::Camera::ScreenSize()) / 2.0f;
    glm::vec2 dir = glm::vec2(eng::SafeNormalize(glm::vec3(centrePixels - nakedPoint, 0.0f)));
    // Replaces any offset set from outside. Its length is two thirds of the size diagonal: 60 by
    // 80 gives 100 / 1.5, about 67.
    onScreenOffset = dir * (glm::length(size) / 1.5f);
  }
  glm::vec2 p = nakedPoint + onScreenOffset;
  if (stayOnScreen) {
    glm::vec2 c = canvas / 2.0f;
    if (positionOnRay) {
      // Slides x along the line from the canvas centre to the border; y is left to the clamp
      // below. On a 1000 by 600 canvas, (900, 800) has dy 200, so x becomes 900 - 400 * 200 / 500
      // = 740. A nonzero dy puts p.y outside the canvas, so the divisor is not 0.
      if (float dy = Excess(p.y, canvas.y); dy != 0) p.x -= (p.x - c.x) * dy / (p.y - c.y);
      if (float dx = Excess(p.x, canvas.x); dx != 0) p.y -= (p.y - c.y) * dx / (p.x - c.x);
      if (rotateInDirection) {
        glm::vec3 up = eng::SafeNormalize(glm::vec3(p - c, 0.0f));
        if (up != glm::vec3(0.0f)) self.GetTransform().SetRotation(eng::FromToRotation({0, 1, 0}, up));
        if (onCanvas) p -= glm::vec2(up) * (glm::length(size) * 0.5f);
      }
    }
    if (topOffscreenToSide) preClampPos = p;
    // The inner max keeps the bounds in order for an element taller than the canvas, as std::clamp
    // requires; it then rests at half.y.
    float clampedY = std::clamp(p.y, half.y, std::max(half.y, canvas.y - half.y));
    bool yChanged = clampedY != p.y;
    p.x = std::clamp(p.x, half.x, std::max(half.x, canvas.x - half.x));
    p.y = clampedY;
    if (topOffscreenToSide && yChanged && p.y > kTopShare * canvas.y) {
      // The distance lost to the clamp is spent sideways, towards the middle: on a 1000 by 600
      // canvas with half.y 50, (300, 700) is clamped to (300, 550) and moves on to (450, 550).
      float d = glm::distance(p, preClampPos);
      p.x += p.x <= canvas.x / 2 ? d : -d;
    }
    if (GameManager::gm && GameManager::gm->gameMode == GameManager::GameMode::play) {
      p = KeepOutOfCorners(p, half, canvas);
      const glm::vec2 cleared = KeepClearOfControls(p, half, canvas);
      // Moved aside, a turning element points from where it now stands.
      if (cleared != p && positionOnRay && rotateInDirection) {
        const glm::vec3 up = eng::SafeNormalize(glm::vec3(nakedPoint - cleared, 0.0f));
        if (up != glm::vec3(0.0f)) self.GetTransform().SetRotation(eng::FromToRotation({0, 1, 0}, up));
      }
      p = cleared;
    }
  }
  self.SetAnchoredPosition((p + self.AnchoredPosition()) / 2.0f);
  prevOnScreenOffset = onScreenOffset;
  prevAttachPos = followTransform->GetTransform().Position();
  // The full target, not the half-way point just set; Tick measures the remaining drift from it.
  lastPosition = p;
}

}  // namespace plovik
