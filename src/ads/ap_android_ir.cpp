/*
 * Loads rewarded videos and passes an earned reward to the game. Loading follows a timer in Tick
 * and the flags set by HandleAdEvent. The reward takes two steps: the event handler only raises
 * doReward, and the next Tick applies it, which keeps game calls out of a callback that may run on
 * the service's thread.
 */
#include "ads/ap_android_ir.h"

#include "ads/ad_manager.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "shell/game_manager.h"

namespace plovik {

namespace {
constexpr auto kKind = eng::MobileAds::Kind::Rewarded;
}

void AP_Android_IR::OnCreate() {
  if (RunningPlatform_() != eng::RuntimePlatform::Android) {
    eng::Destroy(GetObject());
    return;
  }
  if (rIstAd) return;
  Register_();
  interstitial = true;
  rewarded = true;
  rewardedOption = false;
  factor = 10;
  // A unit set on the component beforehand takes precedence over the manager's.
  if (adUnitId.empty() && AdManager::am) adUnitId = AdManager::am->rewardedUnitId;
  rIstAd = std::make_shared<AdHandle>();
  rIstRequest = std::make_shared<AdRequest>();
  GetNew();
  // Has to follow GetNew, which zeroes the counter. A random start of 0 to 20 puts the first retry
  // 10 to 30 seconds away and so spreads out the requests.
  refreshDelay = eng::Random::Range(0.0f, kStartSpread);
}

void AP_Android_IR::OnDestroyed() { Unregister_(); }

bool AP_Android_IR::AvaiableForRequest(bool wantInterstitial, bool wantRewarded) {
  // Answers rewarded requests only; a plain request is refused even with a video loaded.
  return avaiable && factor > 0 && interstitial == wantInterstitial && wantRewarded;
}

void AP_Android_IR::GetNew() {
  refreshDelay = 0;
  // An unanswered request blocks further ones until Loaded or FailedToLoad clears querying.
  if ((AdManager::am && AdManager::am->HasInterstitial(true)) || querying) return;
  auto& ads = eng::Services::Get().mobileAds;
  if (!ads || !rIstAd || adUnitId.empty()) return;
  querying = true;
  ads->Request(kKind, adUnitId);
  eng::LogLine("Android RI: Requesting");
}

void AP_Android_IR::Tick() {
  if (!avaiable) {
    refreshDelay = refreshDelay + eng::Clock::Get().DeltaTime();
    if (refreshDelay > kReloadSeconds) GetNew();
  }
  // exchange reads and clears in one step, so a reward is applied once and one that arrives in
  // between is not wiped. It stands outside the avaiable test because rewards do not depend on
  // loading.
  if (doReward.exchange(false)) {
    // A reward that arrives after the level was left has nothing to revive.
    if (GameManager::gm) GameManager::gm->IgnoreLoose();
    eng::LogLine("Android RI: Rewarded");
  }
}

void AP_Android_IR::Show(bool) {
  auto& ads = eng::Services::Get().mobileAds;
  if (ads && ads->IsLoaded(kKind)) {
    ads->Show(kKind);
    showing = true;
    return;
  }
  // Taken out of the choice first, so that the manager's new search cannot return here.
  avaiable = false;
  if (AdManager::am) AdManager::am->ShowInterstitial(true);
}

void AP_Android_IR::Kill() {
  Unregister_();
  rIstAd.reset();
  eng::Destroy(GetObject());
}

void AP_Android_IR::HandleAdEvent(const eng::MobileAds::Event& e) {
  switch (e.type) {
    case eng::MobileAds::EventType::Loaded:
      avaiable = true;
      querying = false;
      eng::LogLine("Android RI:  IAd Loaded");
      break;
    case eng::MobileAds::EventType::FailedToLoad:
      avaiable = false;
      querying = false;
      eng::LogLine("Android RI: Failed -  " + e.detail);
      break;
    case eng::MobileAds::EventType::Opened:
      showing = true;
      break;
    case eng::MobileAds::EventType::Closed:
      // Starts below zero, so a reload waits about 45 scaled seconds.
      refreshDelay = kAfterCloseDelay;
      showing = false;
      avaiable = false;
      break;
    case eng::MobileAds::EventType::Rewarded:
      eng::LogLine("Android RI: Ad Rewarded Successfully");
      doReward = true;
      break;
  }
}

}  // namespace plovik
