/*
 * Runs one placement of the ad service from start to result. Start_ settles the ids and the
 * callback, Poll_ refreshes avaiable, ShowOrPass_ shows the ad or passes the request to AdManager,
 * and HandleShowResult_ closes the turn.
 */
#include "ads/placement_provider.h"

#include "ads/ad_manager.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"

namespace plovik {

namespace {

// The placement service is initialised once per run, by whichever of its two
// providers starts first.
void InitialisePlacementAds(const std::string& gameId) {
  static bool initialised = false;
  auto& ads = eng::Services::Get().placementAds;
  // An attempt that stops here leaves the flag unset, so the other provider can still initialise
  // the service.
  if (initialised || !ads || !ads->Available() || gameId.empty()) return;
  ads->Initialize(gameId);
  initialised = true;
}

}  // namespace

bool PlacementProvider::Start_(const std::string& defaultPlacement) {
  if (RunningPlatform_() != eng::RuntimePlatform::Android) {
    eng::Destroy(GetObject());
    return false;
  }
  Register_();
  // An id already set on the provider wins over the shared one. Both ids must be settled before
  // the service is initialised below.
  if (AdManager::am && gameID.empty()) gameID = AdManager::am->serviceGameId;
  if (placementID.empty()) placementID = defaultPlacement;
  eng::Ref<PlacementProvider> self(this);
  // The callback tests its Ref first, so a result that arrives after the provider is gone is
  // dropped.
  so.resultCallback = [self](eng::PlacementAds::ShowResult r) {
    if (self) self->HandleShowResult_(r);
  };
  InitialisePlacementAds(gameID);
  GetNew();
  return true;
}

void PlacementProvider::OnDestroyed() { Unregister_(); }

void PlacementProvider::Poll_(const char* readyLog) {
  avaiablityCheckDelay += eng::Clock::Get().UnscaledDeltaTime();
  if (avaiablityCheckDelay <= kPollSeconds) return;
  avaiablityCheckDelay = 0;
  auto& ads = eng::Services::Get().placementAds;
  const bool ready = ads && !placementID.empty() && ads->IsReady(placementID);
  if (ready && !avaiable) eng::LogLine(readyLog);
  avaiable = ready;
}

void PlacementProvider::ShowOrPass_(const char* showLog, bool rewardedRequest) {
  auto& ads = eng::Services::Get().placementAds;
  // avaiable may be up to a poll interval old, so readiness is asked again before showing.
  if (ads && !placementID.empty() && ads->IsReady(placementID)) {
    eng::LogLine(showLog);
    ads->Show(placementID, so.resultCallback);
    showing = true;
    avaiable = false;
    return;
  }
  avaiable = false;
  if (AdManager::am) AdManager::am->ShowInterstitial(rewardedRequest);
}

void PlacementProvider::HandleShowResult_(eng::PlacementAds::ShowResult result) {
  switch (result) {
    case eng::PlacementAds::ShowResult::Failed:
      eng::LogLine("The ad failed to be shown.");
      break;
    case eng::PlacementAds::ShowResult::Skipped:
      eng::LogLine("The ad was skipped before reaching the end.");
      break;
    case eng::PlacementAds::ShowResult::Finished:
      Finished_();
      break;
  }
  // Cleared for every result, and after Finished_, which therefore still runs with showing set.
  showing = false;
}

void PlacementProvider::Kill() {
  Unregister_();
  eng::Destroy(GetObject());
}

}  // namespace plovik
