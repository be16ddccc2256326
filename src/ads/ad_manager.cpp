/*
 * Holds the list that providers add themselves to, and chooses among them. ShowInterstitial asks
 * GetProvider for a candidate, stops game time and calls its Show; a provider with nothing loaded
 * clears its avaiable flag and calls ShowInterstitial again, so the choice moves on to another.
 * Providers also ask HasInterstitial before they load. Events of the mobile-ads service come in
 * through RouteAdEvent and reach providers by way of the static am, which is set only while a
 * manager is alive.
 */
#include "ads/ad_manager.h"

#include "ads/ad_provider.h"
#include "ads/ap_android_i.h"
#include "ads/ap_android_ir.h"
#include "ads/app_settings.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "engine/platform/services.h"
#include "shell/major_tom.h"

#include <algorithm>
#include <cctype>

namespace plovik {

eng::Ref<AdManager> AdManager::am;

namespace {

std::string Lower(std::string s) {
  // The unsigned char parameter matters: std::tolower is undefined for negative char values.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

const char* ReachabilityName(eng::Reachability r) {
  switch (r) {
    case eng::Reachability::None:
      return "NotReachable";
    case eng::Reachability::Carrier:
      return "ReachableViaCarrierDataNetwork";
    case eng::Reachability::Lan:
      return "ReachableViaLocalAreaNetwork";
  }
  return "NotReachable";
}

eng::Reachability Network() {
  if (const auto& sys = eng::Services::Get().system) return sys->Network();
  return eng::Reachability::None;
}

// The mobile-ads service has one listener; its events go to the provider of
// their kind of ad.
void RouteAdEvent(const eng::MobileAds::Event& e) {
  // An event that arrives when no manager exists is dropped.
  if (!AdManager::am) return;
  for (const auto& p : AdManager::am->provider) {
    if (!p) continue;
    // Any kind other than Interstitial is offered to the rewarded provider; the casts skip
    // providers of other services.
    if (e.kind == eng::MobileAds::Kind::Interstitial) {
      if (auto* a = dynamic_cast<AP_Android_I*>(p.Get())) a->HandleAdEvent(e);
    } else if (auto* a = dynamic_cast<AP_Android_IR*>(p.Get())) {
      a->HandleAdEvent(e);
    }
  }
}

}  // namespace

// Overwrites all six identifiers, so values set on the fields beforehand last only if
// readAppSettings is false.
void AdManager::ReadAppSettings_() {
  networkAppId = AppSetting("ads/networkAppId");
  interstitialUnitId = AppSetting("ads/interstitialUnitId");
  rewardedUnitId = AppSetting("ads/rewardedUnitId");
  serviceGameId = AppSetting("ads/serviceGameId");
  servicePlacementInterstitial = AppSetting("ads/servicePlacementInterstitial");
  servicePlacementRewarded = AppSetting("ads/servicePlacementRewarded");
}

void AdManager::OnCreate() {
  // A second manager removes itself before it touches the listener or the settings. OnDestroyed
  // makes the same comparison, so its end does not disconnect the first one.
  if (am && am.Get() != this) {
    GetWorld().DestroyImmediate(GetObject());
    return;
  }
  am = this;
  tempProvider.clear();
  // Must come before Initialize, which needs networkAppId.
  if (readAppSettings) ReadAppSettings_();
  if (auto& ads = eng::Services::Get().mobileAds) {
    ads->SetListener(RouteAdEvent);
    if (!networkAppId.empty()) ads->Initialize(networkAppId);
  }
}

void AdManager::OnDestroyed() {
  if (am.Get() == this) {
    if (auto& ads = eng::Services::Get().mobileAds) ads->SetListener(nullptr);
    am.Reset();
  }
}

// Returns a snapshot of raw pointers for use within the current call; do not store it, as it does
// not follow providers that are destroyed later.
std::vector<AdProvider*> AdManager::Live_() {
  std::vector<AdProvider*> out;
  for (const auto& p : provider)
    if (p) out.push_back(p.Get());
  return out;
}

void AdManager::Tick() {
  if (IsBannerShowing())
    for (AdProvider* p : Live_())
      if (!p->interstitial) p->Hide();
  // Scaled time stands still at time scale 0, so the seconds an ad holds the game stopped do not
  // count towards the gap.
  interstitialShowDelay += eng::Clock::Get().DeltaTime();
}

void AdManager::ShowInterstitial() { ShowInterstitial(false); }

void AdManager::ShowInterstitial(bool rewarded) {
  currentProvider = GetProvider(true, rewarded);
  // With no provider, neither the gap counter nor the time scale is touched.
  if (!currentProvider) return;
  interstitialShowDelay = 0;
  eng::Clock::Get().SetTimeScale(0);
  // Show may fall over into another ShowInterstitial, which replaces
  // currentProvider; keep our own reference for the call.
  eng::Ref<AdProvider> chosen = currentProvider;
  chosen->Show(rewarded);
}

bool AdManager::InterstitialAvaiable(bool includedLocal) {
  // The counter starts at 30, so a first ad need not wait; after a show, 14.9 is refused and
  // exactly 15 passes.
  if (interstitialShowDelay < kInterstitialGap) return false;
  for (AdProvider* p : Live_())
    if (p->interstitial && p->avaiable && (!p->local || includedLocal)) return true;
  return false;
}

bool AdManager::InterstitialAvaiable() {
  if (interstitialShowDelay < kInterstitialGap) return false;
  // Unlike the overload with a parameter, this one also refuses while no level is unlocked, and it
  // always counts local providers.
  if (MajorTom::mt && MajorTom::mt->unlockedLevels <= 0) return false;
  for (AdProvider* p : Live_())
    if (p->interstitial && p->avaiable) return true;
  return false;
}

// Does not look at the gap, so a rewarded ad can be offered right after another ad. Providers that
// can serve both kinds count through rewardedOption.
bool AdManager::RewardedInterstitialAvaiable(bool includeLocal) {
  for (AdProvider* p : Live_())
    if (p->interstitial && p->avaiable && (p->rewarded || p->rewardedOption) && (!p->local || includeLocal))
      return true;
  return false;
}

bool AdManager::InterstitialAvaiableForLvlChange() {
  for (AdProvider* p : Live_())
    if (p->interstitial && p->avaiable && !p->rewarded) return true;
  return false;
}

// Tells a provider whether to hold back a new load: GetNew gives up on true. On a local network it
// is false at once, so loading is not limited there; otherwise true means that two queries are
// running or a network ad of this kind is ready.
bool AdManager::HasInterstitial(bool rewarded) {
  if (Network() == eng::Reachability::Lan) return false;
  int running = 0;
  for (AdProvider* p : Live_())
    if (!p->local && p->querying && (p->rewarded == rewarded || p->rewardedOption == rewarded)) ++running;
  eng::LogLine("AdManager: " + std::to_string(running) +
               (rewarded ? " Rewarded Queries Running." : " Normal Queries Running. "));
  // Returns true although nothing may be ready yet, which caps the parallel requests.
  if (running >= 2) {
    eng::LogLine("Waiting");
    return true;
  }
  int ready = 0;
  for (AdProvider* p : Live_()) {
    if (p->local || !p->AvaiableForRequest(true, rewarded)) continue;
    eng::LogLine("AdManager: " + p->GetObject().Name() + " avaiable");
    ++ready;
  }
  eng::LogLine("AdManager: " + std::to_string(ready) +
               (rewarded ? " rewarded interstitials avaiable" : " unrewarded interstitials avaiable"));
  return ready > 0;
}

eng::Ref<AdProvider> AdManager::GetProvider(bool interstitial) { return GetProvider(interstitial, false); }

// Narrows the choice in steps: providers that accept the request, then network ones over local
// ones, then a preferred name, then a weighted draw, and last an even draw. Returns an empty
// reference if no provider accepts.
eng::Ref<AdProvider> AdManager::GetProvider(bool interstitial, bool rewarded) {
  eng::LogLine(std::string("Internet ") + ReachabilityName(Network()));
  if (rewarded) eng::LogLine("Searching for Rewarded Interstitials");
  // A local list: a provider's Show may call back into this choice.
  std::vector<eng::Ref<AdProvider>> candidates;
  for (AdProvider* p : Live_()) {
    if (!p->AvaiableForRequest(interstitial, rewarded)) continue;
    candidates.emplace_back(p);
    eng::LogLine("Provider Avaiable: " + p->GetObject().Name());
  }
  // Copied before the local providers are removed, so tempProvider can hold more entries than the
  // final choice had.
  tempProvider = candidates;
  if (candidates.empty()) return {};

  const bool anyNetwork =
      std::any_of(candidates.begin(), candidates.end(), [](const eng::Ref<AdProvider>& p) { return !p->local; });
  if (anyNetwork) {
    // Walking backwards keeps k valid, since an erase shifts only entries already visited.
    for (int k = static_cast<int>(candidates.size()) - 1; k >= 0; --k) {
      if (!candidates[static_cast<std::size_t>(k)]->local) continue;
      eng::LogLine("Local Provider " + candidates[static_cast<std::size_t>(k)]->GetObject().Name() + " removed");
      candidates.erase(candidates.begin() + k);
    }
  }
  // The name is the outer loop, so an object with "android" in its name beats one with "engine"
  // even if it registered later. A match returns here, before any weight is used.
  for (const char* preferred : {"android", "engine"})
    for (const auto& p : candidates)
      if (Lower(p->GetObject().Name()).find(preferred) != std::string::npos) return p;

  int sum = 0;
  for (const auto& p : candidates) sum += p->factor;
  if (sum > 0) {
    // With factors 10 and 10, r = 7 takes the first candidate, while r = 15 exceeds both and
    // leaves the choice to the even draw below.
    const int r = eng::Random::Range(0, sum);
    // Each weight is compared with r on its own, not accumulated.
    for (const auto& p : candidates) {
      if (p->factor < r) continue;
      eng::LogLine("Selected Provider: " + p->GetObject().Name());
      return p;
    }
  }
  const auto& pick = candidates[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(candidates.size())))];
  eng::LogLine("Selected Provider: " + pick->GetObject().Name());
  return pick;
}

bool AdManager::IsBannerShowing() {
  for (AdProvider* p : Live_())
    if (!p->interstitial && p->showing) return true;
  return false;
}

bool AdManager::BannerShouldShow() { return false; }

}  // namespace plovik
