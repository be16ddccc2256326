/*
 * Switches detail objects by the main camera's orthographic size, testing once per checkTime
 * rather than every tick.
 */
#include "menus/mesh_lods.h"

#include "engine/core/clock.h"
#include "engine/render/camera.h"

namespace plovik {

void MeshLODs::OnCreate() {
  // Squared once here, so later edits to d have no effect.
  sqrD.clear();
  for (float v : d) sqrD.push_back(v * v);
}

void MeshLODs::Tick() {
  elapsedTime += eng::Clock::Get().SmoothDeltaTime();
  if (elapsedTime <= checkTime) return;
  elapsedTime = 0;
  Check();
}

void MeshLODs::Check() {
  const eng::Camera* cam = eng::Camera::Main();
  if (!cam) return;
  const float size = cam->orthographicSize;
  for (std::size_t i = 0; i < g.size() && i < sqrD.size(); ++i) {
    if (!g[i]) continue;
    // A threshold of 50 shows the object at size 40 (2500 > 1600) and hides it at 50.
    const bool show = sqrD[i] > size * size;
    if (g[i]->ActiveSelf() != show) g[i]->SetActive(show);
  }
}

}  // namespace plovik
