/*
 * Runs the window between build mode and play. TogglePlayMode opens the panel and resets the
 * timers; Tick waits, then starts an available interstitial or closes, and afterwards watches the
 * current provider until the ad ends or its time is up. Close_ hands over to play mode.
 */
#include "ads/ig_interstitial.h"

#include "ads/ad_manager.h"
#include "ads/ad_provider.h"
#include "engine/core/clock.h"
#include "engine/ui/canvas.h"
#include "shell/game_manager.h"
#include "tutorial/tutorial_manager.h"

namespace plovik {

eng::Ref<IGInterstitial> IGInterstitial::i;

void IGInterstitial::OnCreate() {
  i = this;
  cg = GetObject().Get<eng::CanvasGroup>();
}

void IGInterstitial::SetPanel_(bool open) {
  if (!cg) return;
  cg->SetAlpha(open ? 1.0f : 0.0f);
  cg->blocksRaycasts = open;
  cg->interactable = open;
}

namespace {

bool TutorialRuns() { return static_cast<bool>(TutorialManager::tm); }

}  // namespace

void IGInterstitial::TogglePlayMode() {
  const bool inPlay = GameManager::gm && GameManager::gm->gameMode == GameManager::GameMode::play;
  // During a tutorial, or when play is already on, the call switches to idle and no window opens.
  if (TutorialRuns() || inPlay) {
    if (GameManager::gm) GameManager::gm->ToggleGameMode(GameManager::GameMode::idle);
    return;
  }
  showInitWindow = true;
  showTime = 0;
  showDelay = 0;
  wasShowing = false;
  SetPanel_(true);
}

bool IGInterstitial::IsShowing() { return cg && cg->interactable; }

void IGInterstitial::Tick() {
  if (!showInitWindow) return;
  showDelay += eng::Clock::Get().DeltaTime();
  if (showDelay <= kOpenSeconds) return;
  if (showDelay < kDecideUntil) {
    if (AdManager::am && AdManager::am->InterstitialAvaiable(false)) {
      // 999 lies beyond kDecideUntil, so later frames skip this branch and the ad is requested
      // once per window.
      showDelay = 999;
      AdManager::am->ShowInterstitial();
    } else {
      Close_();
      return;
    }
  }
  showTime += eng::Clock::Get().UnscaledDeltaTime();
  eng::Ref<AdProvider> current = AdManager::am ? AdManager::am->currentProvider : eng::Ref<AdProvider>();
  // The ad may take some frames to appear; only once it has been seen can its absence mean that it
  // ended.
  if (current && current->showing) wasShowing = true;
  const bool adEnded = wasShowing && !(current && current->showing);
  if (adEnded || showTime > kMaxAdSeconds) Close_();
}

void IGInterstitial::Close_() {
  showTime = 0;
  showInitWindow = false;
  SetPanel_(false);
  if (GameManager::gm) GameManager::gm->ToggleGameMode(GameManager::GameMode::play);
}

}  // namespace plovik
