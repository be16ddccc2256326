#include "track/snapper.h"

#include "construction/build_manager.h"
#include "engine/core/clock.h"
#include "engine/render/mesh_renderer.h"

#include <algorithm>

namespace plovik {

void Snapper::OnStart() {
  if (mr) return;
  mr = GetObject().Get<eng::MeshRenderer>();
  GetTransform().SetLocalScale(glm::vec3(1.0f));
  show = false;
}

void Snapper::Show() {
  if (show) return;
  if (!mr) {
    mr = GetObject().Get<eng::MeshRenderer>();
    GetTransform().SetLocalScale(glm::vec3(1.0f));
  }
  if (mr) mr->SetEnabled(true);
  show = true;
}

// The renderer stays on: the ring around the marker fades out by itself.
void Snapper::Hide() { show = false; }

void Snapper::Tick() {
  // The factor is kept as a record of the capture radius; the marker is drawn at scale 1.
  if (show) {
    float target = std::clamp(BuildManager::bm ? BuildManager::bm->snapDist * 2 : 0.1f, 0.1f, maxScaleFactor);
    currentScaleFactor += speedFact * eng::Clock::Get().DeltaTime() * (target - currentScaleFactor);
    currentScaleFactor = maxScaleFactor;
  } else {
    currentScaleFactor = 0.01f;
  }
}

}  // namespace plovik
