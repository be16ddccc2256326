/*
 * Shows in-house adverts full screen while game time is stopped, and pays the reward on closing.
 * Tick ends a showing when the advert's own time is up, and AdDrawer can end it earlier; both go
 * through Hide.
 */
#include "ads/ap_in_house_i.h"

#include "ads/ad_drawer.h"
#include "ads/ad_manager.h"
#include "ads/in_house_ad.h"
#include "engine/core/clock.h"
#include "shell/game_manager.h"

namespace plovik {

eng::Ref<AP_InHouse_I> AP_InHouse_I::ih;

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
  InHouseProvider::OnDestroyed();
  if (ih.Get() == this) ih.Reset();
}

void AP_InHouse_I::Show(bool wantRewarded) {
  eng::PruneDead(ads);
  if (ads.empty()) {
    // Asked before its first frame noticed it has nothing: let another serve.
    avaiable = false;
    if (AdManager::am) AdManager::am->ShowInterstitial(wantRewarded);
    return;
  }
  // Records the kind of this showing; AdDrawer and Hide depend on it.
  if (rewardedOption) rewarded = wantRewarded;
  ShowNext_();
  showTime = 0;
}

void AP_InHouse_I::Tick() {
  eng::PruneDead(ads);
  avaiable = !ads.empty();
  if (!showing) return;
  // Set again on each frame, so the game stays stopped even if other code restarts it; hence the
  // unscaled timer.
  eng::Clock::Get().SetTimeScale(0);
  showTime += eng::Clock::Get().UnscaledDeltaTime();
  InHouseAd* a = Current();
  if (!a || showTime > a->showTime) {
    // Hide reads showTime for the reward, so the reset must follow it.
    Hide();
    showTime = 0;
  }
}

void AP_InHouse_I::Hide() {
  if (!rewarded) eng::Clock::Get().SetTimeScale(1);
  HideCurrent_();
  // The reward goes to the running level only; a level left meanwhile gets nothing.
  if (rewarded && showTime >= kRewardSeconds && GameManager::gm) GameManager::gm->IgnoreLoose();
  // Cleared last, since the tests above need it.
  rewarded = false;
}

}  // namespace plovik
