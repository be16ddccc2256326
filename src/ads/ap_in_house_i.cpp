#include "ads/ap_in_house_i.h"

#include "ads/ad_drawer.h"
#include "ads/ad_manager.h"
#include "ads/in_house_ad.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "shell/game_manager.h"

namespace plovik {

eng::Ref<AP_InHouse_I> AP_InHouse_I::ih;

namespace {
constexpr int kRedraws = 10;
}

void AP_InHouse_I::OnCreate() {
  ih = this;
  local = true;
  avaiable = true;
  factor = 10;
  rtp = RunningPlatform_();
  interstitial = true;
  rewarded = false;
  rewardedOption = true;
  Register_();
  ad = GetObject().Get<AdDrawer>();
  if (ad) {
    ad->i = this;
    ad->SetEnabled(false);
  }
}

void AP_InHouse_I::OnDestroyed() {
  Unregister_();
  if (ih.Get() == this) ih.Reset();
}

InHouseAd* AP_InHouse_I::Current() {
  if (currentID < 0 || currentID >= static_cast<int>(ads.size())) return nullptr;
  return ads[static_cast<std::size_t>(currentID)].Get();
}

bool AP_InHouse_I::AvaiableForRequest(bool wantInterstitial, bool wantRewarded) {
  return avaiable && factor > 0 && interstitial == wantInterstitial && (!wantRewarded || rewarded || rewardedOption);
}

void AP_InHouse_I::GetNew() {
  if (ads.empty()) return;
  currentID = eng::Random::Range(0, static_cast<int>(ads.size()));
}

void AP_InHouse_I::Show(bool wantRewarded) {
  eng::PruneDead(ads);
  if (ads.empty()) {
    // Asked before its first frame noticed it has nothing: let another serve.
    avaiable = false;
    if (AdManager::am) AdManager::am->ShowInterstitial(wantRewarded);
    return;
  }
  showing = true;
  if (rewardedOption) rewarded = wantRewarded;
  if (ads.size() >= 2) {
    const int previous = currentID;
    for (int k = 0; k < kRedraws && currentID == previous; ++k) GetNew();
  }
  if (currentID >= static_cast<int>(ads.size())) currentID = 0;
  if (InHouseAd* a = Current()) a->Show();
  showTime = 0;
  log = "Show";
  if (ad) ad->SetEnabled(true);
}

void AP_InHouse_I::Tick() {
  eng::PruneDead(ads);
  avaiable = !ads.empty();
  if (!showing) return;
  eng::Clock::Get().SetTimeScale(0);
  showTime += eng::Clock::Get().UnscaledDeltaTime();
  InHouseAd* a = Current();
  if (!a || showTime > a->showTime) {
    Hide();
    showTime = 0;
  }
}

void AP_InHouse_I::Hide() {
  if (!rewarded) eng::Clock::Get().SetTimeScale(1);
  showing = false;
  if (InHouseAd* a = Current()) a->Hide();
  GetNew();
  log = "Hide";
  if (ad) ad->SetEnabled(false);
  // The reward goes to the running level only; a level left meanwhile gets nothing.
  if (rewarded && showTime >= kRewardSeconds && GameManager::gm) GameManager::gm->IgnoreLoose();
  rewarded = false;
}

void AP_InHouse_I::Kill() {
  for (std::size_t k = ads.size(); k-- > 0;)
    if (ads[k]) eng::Destroy(ads[k]->GetObject());
  ads.clear();
  Unregister_();
  eng::Destroy(GetObject());
}

}  // namespace plovik
