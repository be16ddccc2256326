#include "shell/double_income.h"

#include "ads/ad_manager.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "shell/accounting.h"
#include "shell/game_manager.h"
#include "toolkit/cg_menu.h"
#include "toolkit/tween_scale.h"

namespace plovik {

eng::Ref<DoubleIncome> DoubleIncome::di;

namespace {
constexpr float kHighlightDelay = 0.5f;
constexpr float kHighlightScale = 4;
constexpr float kHighlightSeconds = 1;
}  // namespace

void DoubleIncome::OnCreate() {
  di = this;
  if (!cgm) cgm = GetObject().Get<CGMenu>();
  // Not yet: isTutorial = TutorialManager::tm present.
  // A tutorial never shows the offer, so it must not start as shown either.
  if (isTutorial) currentState = 0;
}

void DoubleIncome::ActivateBoost() {
  if (AdManager::am) AdManager::am->ShowInterstitial(true);
  if (Accounting::acc) Accounting::acc->ActivateDoubleIncome();
  if (cgm) cgm->show = false;
}

void DoubleIncome::Hide() {
  currentState = 0;
  activelyHidden = true;
  if (cgm) cgm->show = false;
}

void DoubleIncome::SetState(int n) { currentState = n; }

bool DoubleIncome::ShowButton() {
  if (isTutorial || activelyHidden) return false;
  const GameManager* gm = GameManager::gm.Get();
  if (!gm || gm->gameMode != GameManager::GameMode::play) {
    // An offer left up when play ends would stay usable in build or pause.
    if (currentState == 1 && cgm) cgm->show = false;
    currentState = 0;
    playTime = 0;
    timesShown = 1;
    showTime = 0;
    return false;
  }
  const float dt = eng::Clock::Get().DeltaTime();
  checkDelay += dt;
  if (!Accounting::acc || !Accounting::acc->doubleIncome) playTime += dt;
  if (playTime <= static_cast<float>(timesShown) * kOfferInterval || checkDelay <= kCheckInterval) return false;
  checkDelay = 0;
  // Without a ready network ad no advert can be watched, so no offer is made.
  const bool rewardedAdAvailable = AdManager::am && AdManager::am->RewardedInterstitialAvaiable(false);
  if (!rewardedAdAvailable) return false;
  ++timesShown;
  showTime = 0;
  return true;
}

void DoubleIncome::Tick() {
  const float dt = eng::Clock::Get().DeltaTime();
  if (ShowButton()) {
    if (currentState != 1) {
      currentState = 1;
      if (cgm) cgm->Show(1);
      highlightDelay = 0;
      delayedHighlight = true;
    }
  } else if (currentState == 1) {
    showTime += dt;
    if (showTime > kShowSeconds) {
      currentState = 0;
      if (cgm) cgm->show = false;
    }
  }
  if (!delayedHighlight) return;
  highlightDelay += dt;
  if (highlightDelay <= kHighlightDelay) return;
  delayedHighlight = false;
  if (TweenScale* ts = GetObject().GetInChildren<TweenScale>(true))
    ts->Play(glm::vec3(kHighlightScale), glm::vec3(1), kHighlightSeconds, false);
}

}  // namespace plovik
