/*
 * Resizes box colliders in proportion to the main camera's orthographic size, starting from the
 * sizes and centres recorded at creation, so repeated scaling does not accumulate.
 */
#include "trains/colider_scaler.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "shell/game_manager.h"

#include <algorithm>

namespace plovik {

namespace {
constexpr float kCheckInterval = 0.5f;
}

void ColiderScaler::OnCreate() {
  if (auto* own = GetObject().Get<eng::BoxCollider>()) bc.emplace_back(own);
  if (addChildren)
    for (auto* b : GetObject().GetAllInChildren<eng::BoxCollider>(true)) bc.emplace_back(b);
  for (const auto& b : bc) {
    startSize.push_back(b->Size());
    startCenter.push_back(b->Centre());
  }
  // The random start lets scalers created together do their checks in different frames.
  checkDelay = eng::Random::Range(-1.0f, 1.0f);
}

void ColiderScaler::Tick() {
  checkDelay += eng::Clock::Get().DeltaTime();
  if (checkDelay <= kCheckInterval || bc.empty()) return;
  checkDelay = 0;
  const eng::Camera* cam = eng::Camera::Main();
  if (!cam || cam->orthographicSize == prevOrthSize) return;
  prevOrthSize = cam->orthographicSize;
  float s = cam->orthographicSize / referenceScale;
  if (GameManager::gm && GameManager::gm->gameMode == GameManager::GameMode::build) s /= buildDivider;
  // With the default fields a size of 90 gives 90 / 60 = 1.5, while 150 gives 2.5 and is held to
  // 2.
  s = std::clamp(s, minScale, maxScale);
  for (std::size_t i = 0; i < bc.size(); ++i) {
    if (!bc[i] || !bc[i]->GetObject().ActiveInHierarchy()) continue;
    bc[i]->SetSize(startSize[i] * s);
    bc[i]->SetCentre(startCenter[i] * s);
  }
}

}  // namespace plovik
