/*
 * Moves a rect up by 1.5 screen heights a second and sends it from 3 heights above its parent's
 * origin to 3 below, so a full pass of 6 heights takes about 4 seconds.
 */
#include "menus/pause_menu_shadow.h"

#include "engine/core/clock.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace plovik {

void PauseMenuShadow::OnCreate() {
  if (!rt) rt = GetObject().Get<eng::RectTransform>();
}

void PauseMenuShadow::Tick() {
  if (!rt) return;
  const float screenH = static_cast<float>(eng::Camera::ScreenSize().y);
  eng::Transform& t = rt->GetTransform();
  glm::vec3 p = t.LocalPosition();
  p.y += 1.5f * screenH * eng::Clock::Get().SmoothDeltaTime();
  if (p.y > 3.0f * screenH) p = glm::vec3(0.0f, -3.0f * screenH, 0.0f);
  t.SetLocalPosition(p);
}

}  // namespace plovik
