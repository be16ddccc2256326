/*
 * Loads one plain interstitial at a time and reports through flags whether it can be shown. Tick
 * calls GetNew when the wait is over, HandleAdEvent turns the service's answers into avaiable,
 * querying and showing, and the manager reads those flags when it picks a provider. refreshDelay
 * links the two sides: Tick counts it up and a closed ad sets it back.
 */
#include "ads/ap_android_i.h"

#include "ads/ad_manager.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"

namespace plovik {

namespace {
constexpr auto kKind = eng::MobileAds::Kind::Interstitial;
}

void AP_Android_I::OnCreate() {
  if (RunningPlatform_() != eng::RuntimePlatform::Android) {
    eng::Destroy(GetObject());
    return;
  }
  // istAd doubles as the mark that set-up has run.
  if (istAd) return;
  Register_();
  interstitial = true;
  rewarded = false;
  rewardedOption = false;
  factor = 10;
  istAd = std::make_shared<AdHandle>();
  // Must be filled in before GetNew, which sends nothing for an empty unit.
  if (AdManager::am) istAd->adUnitId = AdManager::am->interstitialUnitId;
  istRequest = std::make_shared<AdRequest>();
  GetNew();
}

void AP_Android_I::OnDestroyed() { Unregister_(); }

bool AP_Android_I::AvaiableForRequest(bool wantInterstitial, bool wantRewarded) {
  return avaiable && factor > 0 && interstitial == wantInterstitial && !wantRewarded;
}

void AP_Android_I::GetNew() {
  // Reset even if no request follows, so a refused attempt is retried after another full wait, not
  // every frame.
  refreshDelay = 0;
  if ((AdManager::am && AdManager::am->HasInterstitial(false)) || querying) return;
  auto& ads = eng::Services::Get().mobileAds;
  // No ad unit, no request.
  if (!ads || !istAd || istAd->adUnitId.empty()) return;
  querying = true;
  ads->Request(kKind, istAd->adUnitId);
  eng::LogLine("Android I: Requesting");
}

void AP_Android_I::Tick() {
  if (!avaiable) {
    refreshDelay = refreshDelay + eng::Clock::Get().DeltaTime();
    if (refreshDelay > kReloadSeconds) GetNew();
  }
}

void AP_Android_I::Show(bool) {
  auto& ads = eng::Services::Get().mobileAds;
  if (ads && ads->IsLoaded(kKind)) {
    ads->Show(kKind);
    showing = true;
    eng::LogLine("Android I: Showing");
    return;
  }
  // Cleared before asking the manager again; otherwise GetProvider could pick this provider once
  // more and the two calls would repeat without end.
  avaiable = false;
  if (AdManager::am) AdManager::am->ShowInterstitial(false);
}

void AP_Android_I::Kill() {
  Unregister_();
  istAd.reset();
  eng::Destroy(GetObject());
}

void AP_Android_I::HandleAdEvent(const eng::MobileAds::Event& e) {
  switch (e.type) {
    case eng::MobileAds::EventType::Loaded:
      avaiable = true;
      querying = false;
      eng::LogLine("Android I: Success - " + e.detail);
      break;
    case eng::MobileAds::EventType::FailedToLoad:
      avaiable = false;
      // Lets GetNew ask again. The wait runs from the request, so a failure after 5 seconds is
      // retried about 25 seconds later.
      querying = false;
      eng::LogLine("Android I: Failed -  " + e.detail);
      break;
    case eng::MobileAds::EventType::Opened:
      showing = true;
      break;
    case eng::MobileAds::EventType::Closed:
      eng::LogLine("Android I: " + e.detail);
      // From -15 the counter must pass 30, so the next load comes about 45 scaled seconds after
      // closing.
      refreshDelay = kAfterCloseDelay;
      showing = false;
      avaiable = false;
      break;
    case eng::MobileAds::EventType::Rewarded:
      break;
  }
}

}  // namespace plovik
