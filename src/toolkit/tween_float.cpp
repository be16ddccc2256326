/*
 * Moves a point between random targets and places the rectangle at basePosition plus that point.
 * Tick advances the point with smoothed game time, while NewTarget starts each leg at the lowest
 * speed. After an activation enableDelay rises from 0 to 1 and blends the drift in.
 */
#include "toolkit/tween_float.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace plovik {

namespace {
// Squared distance: a target counts as reached within about 1.41 units.
constexpr float kArrivedSqr = 2;
constexpr float kMinSpeed = 0.1f;
constexpr float kMaxSpeed = 4;
/// Seconds of unscaled time to ease into the drift after an activation.
constexpr float kEaseIn = 6;
}  // namespace

glm::vec3 TweenFloat::Anchored3D() const { return {rt->AnchoredPosition(), rt->GetTransform().LocalPosition().z}; }

void TweenFloat::NewTarget() {
  lookAtOffset = {eng::Random::Range(-maxOffsetDist, maxOffsetDist), eng::Random::Range(-maxOffsetDist, maxOffsetDist),
                  lookAt.z};
  lookAtOffsetSpeed = kMinSpeed;
  glm::vec3 d = lookAtOffset - lookAtOffsetPos;
  lookAtOffsetSqrDist = glm::dot(d, d);
}

void TweenFloat::OnStart() {
  if (!rt) rt = GetObject().GetInParent<eng::RectTransform>();
  if (!rt) {
    eng::Destroy(*this);
    return;
  }
  basePosition = Anchored3D();
  enableDelay = 1;
  started_ = true;
}

// Both the base and the drift take the current position, so a moved element
// doubles its position; scenes put it at (0, 0) in a holder.
void TweenFloat::OnEnabled() {
  if (!started_ || !rt) return;
  basePosition = Anchored3D();
  lookAtOffsetPos = basePosition;
  NewTarget();
  enableDelay = 0;
}

void TweenFloat::Tick() {
  if (!rt) return;
  float dt = eng::Clock::Get().SmoothDeltaTime();
  glm::vec3 d = lookAtOffset - lookAtOffsetPos;
  // A leg also ends when braking has brought the speed back to the minimum, so the point can turn
  // before it reaches its target.
  if (glm::dot(d, d) < kArrivedSqr || lookAtOffsetSpeed <= kMinSpeed) NewTarget();
  d = lookAtOffset - lookAtOffsetPos;
  // The halving applies to the squared distance: on a leg of 10 units, braking starts once less
  // than about 7.07 remain.
  lookAtOffsetSpeed += glm::dot(d, d) >= lookAtOffsetSqrDist * 0.5f ? dt : -dt;
  lookAtOffsetSpeed = std::clamp(lookAtOffsetSpeed, kMinSpeed, kMaxSpeed);
  lookAtOffsetPos += eng::SafeNormalize(d) * (2 * dt * lookAtOffsetSpeed);

  if (enableDelay < 1) enableDelay = std::min(1.0f, enableDelay + eng::Clock::Get().UnscaledDeltaTime() / kEaseIn);
  // The second term reads back the position written last frame, so the weight works on what is
  // left of the gap.
  glm::vec3 p = (basePosition + lookAtOffsetPos) * enableDelay + Anchored3D() * (1 - enableDelay);
  rt->SetAnchoredPosition(glm::vec2(p));
  // Read again after the anchored position is set, so that only z changes here.
  glm::vec3 lp = rt->GetTransform().LocalPosition();
  rt->GetTransform().SetLocalPosition({lp.x, lp.y, p.z});
}

}  // namespace plovik
