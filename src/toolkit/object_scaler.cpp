/*
 * Ties the object's scale to the camera's orthographic size: with the default limits, size 90
 * gives 90 / 60 = 1.5.
 */
#include "toolkit/object_scaler.h"

#include "engine/render/camera.h"

#include <algorithm>

namespace plovik {

void ObjectScaler::Tick() {
  eng::Camera* cam = eng::Camera::Main();
  if (!cam) return;
  currentScale = std::clamp(cam->orthographicSize / referenceScale, minScale, maxScale);
  GetTransform().SetLocalScale(glm::vec3(currentScale));
}

}  // namespace plovik
