#include "ads/ap_engine_ir.h"

#include "ads/ad_manager.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "shell/game_manager.h"

namespace plovik {

void InitialisePlacementAdsOnce(const std::string& gameId);

void AP_Engine_IR::OnCreate() {
  if (RunningPlatform_() != eng::RuntimePlatform::Android) {
    eng::Destroy(GetObject());
    return;
  }
  Register_();
  interstitial = true;
  rewarded = true;
  rewardedOption = false;
  factor = 10;
  if (AdManager::am) {
    if (gameID.empty()) gameID = AdManager::am->serviceGameId;
    if (placementID.empty()) placementID = AdManager::am->servicePlacementRewarded;
  }
  eng::Ref<AP_Engine_IR> self(this);
  so.resultCallback = [self](eng::PlacementAds::ShowResult r) {
    if (self) self->HandleShowResult_(r);
  };
  InitialisePlacementAdsOnce(gameID);
  avaiablityCheckDelay = eng::Random::Range(0.0f, kStartSpread);
  GetNew();
}

void AP_Engine_IR::OnDestroyed() { Unregister_(); }

bool AP_Engine_IR::AvaiableForRequest(bool wantInterstitial, bool wantRewarded) {
  return avaiable && factor > 0 && interstitial == wantInterstitial && wantRewarded;
}

void AP_Engine_IR::Tick() {
  avaiablityCheckDelay += eng::Clock::Get().UnscaledDeltaTime();
  if (avaiablityCheckDelay <= kPollSeconds) return;
  avaiablityCheckDelay = 0;
  auto& ads = eng::Services::Get().placementAds;
  const bool ready = ads && !placementID.empty() && ads->IsReady(placementID);
  if (ready && !avaiable) eng::LogLine("Engine IRA avaiable");
  avaiable = ready;
}

void AP_Engine_IR::Show(bool) {
  auto& ads = eng::Services::Get().placementAds;
  if (ads && !placementID.empty() && ads->IsReady(placementID)) {
    eng::LogLine("Showing Engine Rewarded Interstitial");
    ads->Show(placementID, so.resultCallback);
    showing = true;
    avaiable = false;
    return;
  }
  avaiable = false;
  if (AdManager::am) AdManager::am->ShowInterstitial(true);
}

void AP_Engine_IR::HandleShowResult_(eng::PlacementAds::ShowResult result) {
  switch (result) {
    case eng::PlacementAds::ShowResult::Failed:
      eng::LogLine("The ad failed to be shown.");
      break;
    case eng::PlacementAds::ShowResult::Skipped:
      eng::LogLine("The ad was skipped before reaching the end.");
      break;
    case eng::PlacementAds::ShowResult::Finished:
      // A level left during the ad has nothing to revive.
      if (GameManager::gm) GameManager::gm->IgnoreLoose();
      eng::LogLine("Engine R: Rewarded");
      break;
  }
  showing = false;
}

void AP_Engine_IR::Kill() {
  Unregister_();
  eng::Destroy(GetObject());
}

}  // namespace plovik
