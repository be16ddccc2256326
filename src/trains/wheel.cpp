/*
 * Derives the rolling circumference from the mesh once, then turns the wheel each frame by the
 * angle that matches the distance covered.
 */
#include "trains/wheel.h"

#include "engine/core/clock.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "trains/coach.h"
#include "trains/loco.h"

#include <glm/gtc/constants.hpp>

namespace plovik {

void Wheel::OnCreate() {
  pc = GetObject().GetInParent<Coach>();
  float m = 0;
  if (auto* r = GetObject().Get<eng::MeshRenderer>(); r && r->mesh) {
    const auto& v = r->mesh->Data().positions;
    for (std::size_t i = 0; i < v.size(); ++i) {
      const glm::vec3 d = v[i] - v[(i + 1) % v.size()];
      m = std::max(m, glm::dot(d, d));
    }
  }
  // Takes the longest step between consecutive vertices as the diagonal of a square around the
  // wheel: a squared length of 8 means sides of 2 and a radius of 1.
  wheelRadius = 0.5f * std::sqrt(0.5f * m);
  perimeter = 2 * glm::pi<float>() * wheelRadius;
}

void Wheel::Tick() {
  // Without a mesh the perimeter is 0 and would divide by zero below.
  if (!pc || !pc->loco || pc->loco->currentSpeed <= 0.1f || perimeter <= 0) return;
  const float deg = -360 * pc->loco->currentSpeed / perimeter * eng::Clock::Get().SmoothDeltaTime();
  GetTransform().Rotate({0, 0, deg});
}

}  // namespace plovik
