/*
 * Blinks the warning by toggling its canvas group while the shed holds exactly three trips in play
 * mode, and hides it once that count changes. The group's interactable flag doubles as the record
 * of whether the warning is showing.
 */
#include "dispatch/ta_collapse_indicator.h"

#include "dispatch/train_announcer2.h"
#include "engine/core/clock.h"
#include "engine/ui/canvas.h"
#include "shell/game_manager.h"
#include "trains/loco_shed.h"
#include "trains/scheduler.h"

#include <algorithm>

namespace plovik {

void TACollapseIndicator::OnCreate() {
  eng::Object* parent = GetObject().Parent();
  eng::Object* grand = parent ? parent->Parent() : nullptr;
  ta = grand ? grand->Get<TrainAnnouncer2>() : nullptr;
  cg = GetObject().Get<eng::CanvasGroup>();
  SetVisible(false);
}

void TACollapseIndicator::SetVisible(bool on) {
  if (!cg) return;
  cg->SetAlpha(on ? 1.0f : 0.0f);
  cg->interactable = on;
  cg->blocksRaycasts = on;
}

void TACollapseIndicator::Tick() {
  if (!GameManager::gm || GameManager::gm->gameMode != GameManager::GameMode::play) return;
  const LocoShed* shed = ta ? ta->parentS.Get() : nullptr;
  if (shed && shed->weavers.size() == 3) {
    const float avg = Scheduler::s ? Scheduler::s->avgSpawnTime : 1.0f;
    // Seconds per blink phase shrink with the countdown: 6 s left at an average of 12 gives 0.5 s.
    // The clamp keeps a phase between 0.1 s and 1 s.
    blinkSpeed = std::clamp(shed->collapseCountdown / avg, 0.1f, 1.0f);
    blinkTime += eng::Clock::Get().SmoothDeltaTime();
    if (blinkTime > blinkSpeed) {
      blinkTime = 0;
      SetVisible(!(cg && cg->interactable));
    }
  } else if (cg && cg->interactable) {
    SetVisible(false);
  }
}

}  // namespace plovik
