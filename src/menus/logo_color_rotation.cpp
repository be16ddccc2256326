/*
 * Each tick slides the object along its right axis and turns it, until its x Euler angle reaches
 * kStopAngle.
 */
#include "menus/logo_color_rotation.h"

#include "engine/core/clock.h"

namespace plovik {

void LogoColorRotation::Tick() {
  eng::Transform& t = GetTransform();
  if (t.EulerAngles().x >= kStopAngle) return;
  const float dt = eng::Clock::Get().SmoothDeltaTime();
  t.SetPosition(t.Position() + t.Right() * (kSlide * dt));
  t.Rotate({0.0f, kTurn * dt, 0.0f});
}

}  // namespace plovik
