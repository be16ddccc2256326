/*
 * Moves the scale like a ball thrown upwards: change keeps lowering the speed, and a scale below
 * minScale resets it to the launch speed. A group at alpha 0 freezes the motion.
 */
#include "toolkit/ui_scale_pulse.h"

#include "engine/core/clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace plovik {

void UIScalePulse::OnCreate() {
  if (!rt) rt = GetObject().Get<eng::RectTransform>();
  if (!cg) cg = GetObject().Get<eng::CanvasGroup>();
}

void UIScalePulse::Tick() {
  if (cg && cg->Alpha() <= 0) return;
  float dt = eng::Clock::Get().DeltaTime();
  if (GetTransform().LocalScale().x < minScale) currentSpeed = speed;
  currentSpeed -= change * dt * overallScale;
  currentScale += currentSpeed * dt * overallScale;
  GetTransform().SetLocalScale(glm::vec3(currentScale));
}

}  // namespace plovik
