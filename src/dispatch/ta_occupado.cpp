/*
 * Warns beside the dispatch panel when a train occupies the shed's exit. Tick runs Check at
 * intervals and keeps its answer in shedBlocked, while the fade towards that answer advances on
 * every frame. With the panel closed or the game not in play, the warning vanishes at once instead
 * of fading. The canvas group's interactable flag marks it as at least partly visible.
 */
#include "dispatch/ta_occupado.h"

#include "dispatch/train_announcer2.h"
#include "engine/core/clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "shell/game_manager.h"
#include "track/drive_segment.h"
#include "track/rail_point.h"
#include "track/rail_segment.h"
#include "track/rp_connector.h"
#include "trains/loco.h"
#include "trains/loco_shed.h"
#include "trains/train_manager.h"

namespace plovik {

namespace {

constexpr float kMiddle = 500;

}  // namespace

void TAOccupado::OnCreate() {
  eng::Object* parent = GetObject().Parent();
  ta = parent ? parent->GetInParent<TrainAnnouncer2>() : nullptr;
  cg = GetObject().Get<eng::CanvasGroup>();
  colRt = GetObject().Get<eng::RectTransform>();
}

void TAOccupado::HideNow() {
  if (!cg || !cg->interactable) return;
  cg->SetAlpha(0);
  cg->interactable = false;
  cg->blocksRaycasts = false;
}

void TAOccupado::Tick() {
  const bool play = GameManager::gm && GameManager::gm->gameMode == GameManager::GameMode::play;
  if (!play || !ta || ta->panelState == TrainAnnouncer2::PanelState::None) {
    HideNow();
    return;
  }
  const float dt = eng::Clock::Get().SmoothDeltaTime();
  colDelay += dt;
  if (colDelay > kCheckInterval) {
    colDelay = 0;
    Check();
  }
  if (shedBlocked) {
    FadeIn(dt);
  } else {
    FadeOut(dt);
  }
}

// Walks every connector of the shed's first rail point down to its drive segments and compares
// identities. A null segment or a shed without an exit point gives false.
bool TAOccupado::BelongsToExit(const DriveSegment* ds) const {
  const LocoShed* shed = ta->parentS.Get();
  if (!ds || !shed || shed->prp.empty() || !shed->prp.front()) return false;
  for (const auto& con : shed->prp.front()->connectors) {
    if (!con) continue;
    for (const auto& rs : con->railSegments) {
      if (!rs) continue;
      for (const auto& d : rs->driveSegments)
        if (d.Get() == ds) return true;
    }
  }
  return false;
}

void TAOccupado::Check() {
  shedBlocked = false;
  const LocoShed* shed = ta->parentS.Get();
  if (!TrainManager::tm || !shed || shed->prp.empty() || !shed->prp.front()) return;
  const glm::vec3 exit = shed->prp.front()->GetTransform().Position();
  // Squared, so that the loop compares distances without taking a root.
  const float limit = kBlockDistance * kBlockDistance;
  for (const auto& l : TrainManager::tm->locos) {
    if (!l || l->uncollidable || l->driveSegments.empty()) continue;
    const glm::vec3 d = l->TF().Position() - exit;
    if (glm::dot(d, d) >= limit) continue;
    // Being near is not enough, as a train may just pass by. It must be on its final segment with
    // its last drive segment at the exit, or still have fewer coaches than noCoaches with its
    // first drive segment there. The distance test comes first and spares far trains the segment
    // walk.
    const bool arriving = l->finalSegment && BelongsToExit(l->driveSegments.back().Get());
    const bool leaving =
        static_cast<int>(l->coaches.size()) < l->noCoaches && BelongsToExit(l->driveSegments.front().Get());
    if (arriving || leaving) {
      shedBlocked = true;
      return;
    }
  }
}

void TAOccupado::FadeOut(float dt) {
  showing = false;
  if (!cg || !cg->interactable) return;
  cg->SetAlpha(cg->Alpha() - dt);
  if (cg->Alpha() <= 0) {
    cg->interactable = false;
    cg->blocksRaycasts = false;
  }
}

void TAOccupado::FadeIn(float dt) {
  showing = true;
  if (cg && cg->Alpha() < 1) {
    if (!cg->interactable) {
      cg->interactable = true;
      cg->blocksRaycasts = true;
    }
    // Fades in within about half a second, twice as fast as it fades out.
    cg->SetAlpha(cg->Alpha() + 2 * dt);
  }
  Place();
}

void TAOccupado::Place() {
  if (!colRt || !ta->rt || !ta->parentS) return;
  const float panelY = ta->rt->AnchoredPosition().y;
  // With three trips TACountdown also shows, 20 units from the panel, so the warning moves out to
  // 70.
  const float gap = ta->parentS->weavers.size() == 3 ? 70.0f : 20.0f;
  if (panelY > kMiddle) {
    colRt->anchorMin = colRt->anchorMax = glm::vec2(0.5f, 0);
    colRt->SetAnchoredPosition({0, -gap});
  } else if (panelY < kMiddle) {
    colRt->anchorMin = colRt->anchorMax = glm::vec2(0.5f, 1);
    colRt->SetAnchoredPosition({0, gap});
  }
}

}  // namespace plovik
