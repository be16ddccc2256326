/*
 * Sizes the quad from the game camera's orthographic size and corrects texture scale and offset
 * whenever the camera has moved or zoomed. Show and Hide only toggle the renderer, so tracking
 * goes on while hidden.
 */
#include "menus/night_overlay.h"

#include "dispatch/game_cam.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"

namespace plovik {

eng::Ref<NightOverlay> NightOverlay::no;

namespace {

eng::Camera* GameCamera() { return GameCam::gc && GameCam::gc->c ? GameCam::gc->c.Get() : nullptr; }

}  // namespace

void NightOverlay::OnCreate() {
  no = this;
  const glm::vec2 screen = eng::Camera::ScreenSize();
  factor = screen.y > 0 ? screen.x / screen.y : 1.0f;
  mr = GetObject().Get<eng::MeshRenderer>();
  if (!mr) return;
  mr->SetEnabled(true);
  if (mr->materials.empty()) mr->SetMaterial(std::make_shared<eng::Material>());
  m = mr->materials.front();
  m->textureOffset = glm::vec2(0.0f);
  eng::Camera* cam = GameCamera();
  if (!cam) return;
  FitToCamera(cam->orthographicSize);
  prevCamPos = cam->GetTransform().Position();
  prevOrthSize = cam->orthographicSize;
}

void NightOverlay::FitToCamera(float orthoSize) {
  // Orthographic size is half the view height: 50 with a factor of 1.5 gives a quad of 150 by 100.
  const glm::vec3 scale(2 * orthoSize * factor, 2 * orthoSize, 1);
  GetTransform().SetLocalScale(scale);
  if (m) m->textureScale = glm::vec2(scale.x, scale.y) / textureSize;
}

void NightOverlay::Tick() {
  eng::Camera* cam = GameCamera();
  if (!cam) return;
  const glm::vec3 pos = cam->GetTransform().Position();
  const float size = cam->orthographicSize;
  if (size == prevOrthSize && pos == prevCamPos) return;
  FitToCamera(size);
  const float grow = size - prevOrthSize;
  // Texture offset counts from the quad's corner, not its centre. Growing by 10 at factor 1.5
  // moves that corner by -15 and -10, which is added to the camera's own movement.
  delta = pos - prevCamPos + glm::vec3(-factor * grow, 0, -grow);
  if (m) m->textureOffset += glm::vec2(delta.x, delta.z) / textureSize;
  prevOrthSize = size;
  prevCamPos = pos;
}

void NightOverlay::Show() {
  if (mr) mr->SetEnabled(true);
}

void NightOverlay::Hide() {
  if (mr) mr->SetEnabled(false);
}

void NightOverlay::ChangeHatch(int /*id*/) {}

}  // namespace plovik
