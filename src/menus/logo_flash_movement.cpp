/*
 * Lets kStart seconds pass, then pushes the object along world x; the last step may end slightly
 * beyond kEndX.
 */
#include "menus/logo_flash_movement.h"

#include "engine/core/clock.h"

namespace plovik {

void LogoFlashMovement::Tick() {
  const float dt = eng::Clock::Get().SmoothDeltaTime();
  delay += dt;
  if (delay <= kStart) return;
  eng::Transform& t = GetTransform();
  glm::vec3 p = t.Position();
  if (p.x >= kEndX) return;
  p.x += kSpeed * dt;
  t.SetPosition(p);
}

}  // namespace plovik
