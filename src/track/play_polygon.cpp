/*
 * Measures the level's playfield once at creation and answers position queries from the result.
 * OnCreate reads the world bounds first, because the texture tiling and the build plane are both
 * derived from them. Inside tests cast a ray at the mesh collider, while screen points are
 * projected onto a flat plane at the top of the bounds.
 */
#include "track/play_polygon.h"

#include "construction/build_manager.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"

#include <algorithm>

namespace plovik {

eng::Ref<PlayPolygon> PlayPolygon::pp;

namespace {
constexpr float kRayLift = 25;
constexpr float kRayLength = 100;
}  // namespace

// A diagonal of 250 gives 10; below 100 the factor stays 4, above 400 it stays 16.
float PlayPolygon::TilingFor(float diagonal) { return std::clamp(0.04f * diagonal, 4.0f, 16.0f); }

void PlayPolygon::OnCreate() {
  pp = this;
  mc = GetObject().Get<eng::MeshCollider>();
  ReadBounds();
  ApplyTiling();
  glm::vec3 onPlane = center + glm::vec3(0, 1, 0) * (maxExt.y - center.y);
  polyPlane.normal = {0, 1, 0};
  // With the top at y = 3 the distance is -3, so dot(normal, x) + distance is 0 there.
  polyPlane.distance = -glm::dot(polyPlane.normal, onPlane);
  DrawWind();
}

void PlayPolygon::ReadBounds() {
  glm::vec3 lo(0.0f), hi(0.0f);
  auto* mr = GetObject().Get<eng::MeshRenderer>();
  if (mr && mr->WorldBounds(lo, hi)) {
    // as given
  } else if (mc && !mc->Mesh().Empty()) {
    // No renderer: the collider has the same shape.
    glm::vec3 a, b;
    mc->Mesh().Bounds(a, b);
    lo = glm::vec3(1e30f);
    hi = glm::vec3(-1e30f);
    // All eight corners are transformed, since under rotation the images of a and b alone need not
    // be the extremes.
    for (int i = 0; i < 8; ++i) {
      glm::vec3 corner((i & 1) ? b.x : a.x, (i & 2) ? b.y : a.y, (i & 4) ? b.z : a.z);
      glm::vec3 w = GetTransform().TransformPoint(corner);
      lo = glm::min(lo, w);
      hi = glm::max(hi, w);
    }
  }
  minExt = lo;
  maxExt = hi;
  center = (lo + hi) * 0.5f;
}

void PlayPolygon::ApplyTiling() {
  auto* mr = GetObject().Get<eng::MeshRenderer>();
  if (!mr) return;
  mr->SetEnabled(true);
  float k = TilingFor(glm::distance(minExt, maxExt));
  glm::vec3 s = GetTransform().LossyScale();
  mr->GetMaterial().textureScale = {k * s.x, k * s.y};
}

void PlayPolygon::DrawWind() {
  int a = eng::Random::Range(5, 15);
  int b = eng::Random::Range(5, 15);
  int s = eng::Random::Range(0, 100);
  int t = eng::Random::Range(0, 100);
  windDir = glm::vec3(s < 51 ? a : -a, 0, t < 51 ? b : -b);
}

bool PlayPolygon::IsPointInPlayArea(glm::vec3 p) const {
  if (BuildManager::bm && BuildManager::bm->automaticBuild) return true;
  if (!mc) return false;
  // Starting 25 above p and reaching 100 down, the ray finds surface up to 75 below p.
  eng::Ray ray{p + glm::vec3(0, kRayLift, 0), {0, -1, 0}};
  return mc->RayMeets(ray, kRayLength);
}

glm::vec3 PlayPolygon::ProjectScreenPointToSurface(glm::vec2 screenPoint) const {
  eng::Camera* cam = eng::Camera::Main();
  if (!cam) return {0, maxExt.y, 0};
  eng::Ray ray = cam->ScreenPointToRay(screenPoint);
  float t = 0;
  eng::RayPlane(ray, -polyPlane.normal * polyPlane.distance, polyPlane.normal, t);
  return ray.origin + ray.direction * t;
}

}  // namespace plovik
