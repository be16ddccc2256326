/*
 * Forces the win from Tick once the delay has passed. Money, switches and signals are set once,
 * while the rating, the speed bar and the announcer are served again on later Ticks as long as the
 * step is active.
 */
#include "tutorial/twc_win.h"

#include "engine/core/clock.h"
#include "shell/accounting.h"
#include "shell/game_manager.h"
#include "shell/speed_rater.h"
#include "shell/star_rating.h"
#include "track/signal.h"
#include "track/switch.h"
#include "tutorial/gentleman_announcer.h"

namespace plovik {

void TWC_Win::OnCreate() {}

void TWC_Win::Activate() { active = true; }

void TWC_Win::Tick() {
  if (!active || GamePaused()) return;
  // The Tick that brings the sum to 1.5 still returns, so the win begins one Tick later.
  if (delayTime < kDelay) {
    delayTime += eng::Clock::Get().SmoothDeltaTime();
    return;
  }
  // Stays pending until both managers exist, then runs a single time.
  if (!initDone && GameManager::gm && Accounting::acc) {
    initDone = true;
    Accounting::acc->currentMoney = static_cast<float>(GameManager::gm->goalMoney);
    Accounting::acc->AddBonus(1);
    for (auto& s : GameManager::gm->switches)
      if (s) s->SetActivity(true);
    for (auto& s : GameManager::gm->signals)
      if (s) s->ToggleBC(true);
  }
  if (StarRating::sr && StarRating::sr->starRating < 3) StarRating::sr->AddRating(1);
  if (SpeedRater::sr) SpeedRater::sr->currentBonusPosition = kBarValue;
  if (GentlemanAnnouncer::ge) GentlemanAnnouncer::ge->TutorialWin();
}

bool TWC_Win::Complete() { return false; }

void TWC_Win::Deactivate() { active = false; }

}  // namespace plovik
