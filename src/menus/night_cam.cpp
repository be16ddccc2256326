#include "menus/night_cam.h"

#include "dispatch/game_cam.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "tutorial/tutorial_manager.h"

#include <cmath>

namespace plovik {

eng::Ref<NightCam> NightCam::nc;

namespace {
const glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};
}

void NightCam::OnCreate() {
  nc = this;
  c = GetObject().Get<eng::Camera>();
  if (!c) return;
  c->clearColor = kBlack;
  // The scene hands over a texture only where something draws; a new one of a
  // quarter of the screen replaces it (its users read it through this field).
  if (rt) {
    const glm::vec2 screen = eng::Camera::ScreenSize();
    const glm::ivec2 size(static_cast<int>(std::round(screen.x * kResolutionFactor)),
                          static_cast<int>(std::round(screen.y * kResolutionFactor)));
    if (rt->Size() != size) rt = std::make_shared<eng::RenderTexture>(size);
  }
  c->target = rt;
}

// The tutorial driver may be created after this camera.
void NightCam::OnStart() {
  if (TutorialManager::tm) SetEnabled(false);
}

void NightCam::Tick() {
  if (!c || !GameCam::gc || !GameCam::gc->c) return;
  c->orthographicSize = GameCam::gc->c->orthographicSize;
}

void NightCam::EnableRender() {
  if (c) c->SetEnabled(true);
}

void NightCam::DisableRender() {
  if (!c) return;
  c->SetEnabled(false);
  c->clearColor = kBlack;
}

}  // namespace plovik
