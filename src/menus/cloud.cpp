/*
 * Drifts a cloud with the wind while the level is played, hides it in build mode and brings it in
 * again on the upwind side. The wind direction and the bounds both come from PlayPolygon. Tick
 * checks that it exists before PastDownwindEdge uses it unchecked.
 */
#include "menus/cloud.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "shell/game_manager.h"
#include "track/play_polygon.h"

#include <cmath>

namespace plovik {

namespace {
constexpr float kHeightAboveArea = 5;
}

void Cloud::OnCreate() {
  mr = GetObject().Get<eng::MeshRenderer>();
  MoveToEntry();
}

void Cloud::Tick() {
  if (!GameManager::gm || !PlayPolygon::pp) return;
  const auto mode = GameManager::gm->gameMode;
  if (mode == GameManager::GameMode::build) {
    if (mr && mr->Enabled()) mr->SetEnabled(false);
    return;
  }
  if (mode != GameManager::GameMode::play) return;
  if (mr && !mr->Enabled()) mr->SetEnabled(true);
  const float dt = eng::Clock::Get().SmoothDeltaTime();
  auto& t = GetTransform();
  t.SetPosition(t.Position() + PlayPolygon::pp->windDir * dt * kWindFactor);
  if (!PastDownwindEdge()) return;
  // The wait grows only beyond the edge. After five seconds the cloud still drifts on until no
  // camera sees it, so the jump back is not visible.
  newPosDelay += dt;
  if (newPosDelay > kReturnDelay && !SeenByAnyCamera()) MoveToEntry();
}

bool Cloud::PastDownwindEdge() const {
  const auto& pp = *PlayPolygon::pp;
  const glm::vec3 w = pp.windDir;
  const glm::vec3 p = GetTransform().Position();
  // Only the sides the wind blows towards count. With wind along +x, a cloud left of minExt.x is
  // still arriving, and without wind no side counts.
  return (w.x > 0 && p.x > pp.maxExt.x) || (w.x < 0 && p.x < pp.minExt.x) || (w.z > 0 && p.z > pp.maxExt.z) ||
         (w.z < 0 && p.z < pp.minExt.z);
}

bool Cloud::SeenByAnyCamera() const {
  if (!mr || !mr->IsActiveAndEnabled()) return false;
  for (eng::Camera* cam : eng::Camera::AllInDepthOrder())
    if (mr->IsVisibleFrom(*cam)) return true;
  return false;
}

void Cloud::MoveToEntry() {
  newPosDelay = 0;
  if (!PlayPolygon::pp) return;
  const auto& pp = *PlayPolygon::pp;
  const glm::vec3 w = pp.windDir;
  glm::vec3 p(0.0f, pp.center.y + kHeightAboveArea, 0.0f);
  // The stronger wind axis picks the entry edge and the other coordinate is random: wind (1, 0,
  // -0.5) enters at minExt.x with a random z.
  if (std::abs(w.x) > std::abs(w.z)) {
    p.x = w.x > 0 ? pp.minExt.x : pp.maxExt.x;
    p.z = eng::Random::Range(pp.minExt.z, pp.maxExt.z);
  } else {
    p.x = eng::Random::Range(pp.minExt.x, pp.maxExt.x);
    p.z = w.z > 0 ? pp.minExt.z : pp.maxExt.z;
  }
  GetTransform().SetPosition(p);
}

}  // namespace plovik
