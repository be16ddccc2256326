#include "trains/train_shadow.h"

#include "engine/render/mesh_renderer.h"
#include "menus/sun.h"

#include <cmath>

namespace plovik {

namespace {
constexpr float kTurnThreshold = 3;
}

void TrainShadow::OnStart() {
  if (GetTransform().Parent()) parent = GetTransform().Parent()->Owner();
  offset = GetTransform().LocalPosition();
}

void TrainShadow::Tick() {
  if (!parent) return;
  const float y = parent->GetTransform().EulerAngles().y;
  if (!init) {
    if (auto* r = GetObject().Get<eng::MeshRenderer>()) r->SetEnabled(true);
    Place();
    init = true;
  } else if (std::abs(y - prevYRotation) > kTurnThreshold) {
    Place();
  }
}

void TrainShadow::Place() {
  // Away from the level's sun; straight under the body in a scene without one.
  glm::vec3 away(0.0f);
  if (Sun::s) {
    const glm::vec3 sun = Sun::s->GetTransform().Position();
    const glm::vec3 own = GetTransform().Position();
    const glm::vec3 dir(sun.x - own.x, 0, sun.z - own.z);
    // The sun's raw quaternion x, as the shadow length has always used it.
    const float k = (90 - Sun::s->GetTransform().Rotation().x) / sDist;
    if (glm::length(dir) > 0) away = glm::normalize(dir) * k;
  }
  GetTransform().SetPosition(parent->GetTransform().Position() - away);
  GetTransform().SetLocalPosition(GetTransform().LocalPosition() + offset + glm::vec3(0, 0.5f, 0));
  prevYRotation = parent->GetTransform().EulerAngles().y;
}

}  // namespace plovik
