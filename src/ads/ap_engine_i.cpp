#include "ads/ap_engine_i.h"

#include "ads/ad_manager.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "shell/game_manager.h"

namespace plovik {

namespace {

// The placement service is initialised once per run, by whichever of its two
// providers starts first.
void InitialisePlacementAds(const std::string& gameId) {
  static bool initialised = false;
  auto& ads = eng::Services::Get().placementAds;
  if (initialised || !ads || !ads->Available() || gameId.empty()) return;
  ads->Initialize(gameId);
  initialised = true;
}

}  // namespace

void InitialisePlacementAdsOnce(const std::string& gameId) { InitialisePlacementAds(gameId); }

void AP_Engine_I::OnCreate() {
  if (RunningPlatform_() != eng::RuntimePlatform::Android) {
    eng::Destroy(GetObject());
    return;
  }
  Register_();
  interstitial = true;
  rewarded = false;
  rewardedOption = true;
  factor = 10;
  if (AdManager::am) {
    if (gameID.empty()) gameID = AdManager::am->serviceGameId;
    if (placementID.empty()) placementID = AdManager::am->servicePlacementInterstitial;
  }
  eng::Ref<AP_Engine_I> self(this);
  so.resultCallback = [self](eng::PlacementAds::ShowResult r) {
    if (self) self->HandleShowResult_(r);
  };
  InitialisePlacementAds(gameID);
  GetNew();
  eng::LogLine("Creating Engine IA");
}

void AP_Engine_I::OnDestroyed() { Unregister_(); }

bool AP_Engine_I::AvaiableForRequest(bool wantInterstitial, bool wantRewarded) {
  return avaiable && factor > 0 && interstitial == wantInterstitial && !wantRewarded;
}

void AP_Engine_I::Tick() {
  avaiablityCheckDelay += eng::Clock::Get().UnscaledDeltaTime();
  if (avaiablityCheckDelay > kPollSeconds) {
    avaiablityCheckDelay = 0;
    auto& ads = eng::Services::Get().placementAds;
    const bool ready = ads && !placementID.empty() && ads->IsReady(placementID);
    if (ready && !avaiable) eng::LogLine("Engine IA avaiable");
    avaiable = ready;
  }
  if (doReward && GameManager::gm && GameManager::gm->lost) {
    doReward = false;
    GameManager::gm->IgnoreLoose();
  }
}

void AP_Engine_I::Show(bool) {
  auto& ads = eng::Services::Get().placementAds;
  if (ads && !placementID.empty() && ads->IsReady(placementID)) {
    eng::LogLine("Showing Engine Interstitial");
    ads->Show(placementID, so.resultCallback);
    showing = true;
    avaiable = false;
    return;
  }
  avaiable = false;
  if (AdManager::am) AdManager::am->ShowInterstitial(false);
}

void AP_Engine_I::HandleShowResult_(eng::PlacementAds::ShowResult result) {
  switch (result) {
    case eng::PlacementAds::ShowResult::Failed:
      eng::LogLine("The ad failed to be shown.");
      break;
    case eng::PlacementAds::ShowResult::Skipped:
      eng::LogLine("The ad was skipped before reaching the end.");
      break;
    case eng::PlacementAds::ShowResult::Finished:
      eng::LogLine("Engine I: PowerUpManager called");
      doReward = true;
      break;
  }
  showing = false;
}

void AP_Engine_I::Kill() {
  Unregister_();
  eng::Destroy(GetObject());
}

}  // namespace plovik
