#include "trains/train_shadow.h"

#include "engine/render/mesh_renderer.h"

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
  // Offset away from the level's sun (Sun.s) once the scenery has one; until
  // then the shadow sits straight under its body.
  GetTransform().SetPosition(parent->GetTransform().Position());
  GetTransform().SetLocalPosition(GetTransform().LocalPosition() + offset + glm::vec3(0, 0.5f, 0));
  prevYRotation = parent->GetTransform().EulerAngles().y;
}

}  // namespace plovik
