/*
 * Serves rewarded requests from the placement service; polling and showing are left to the base
 * class, and the reward is given directly in Finished_.
 */
#include "ads/ap_engine_ir.h"

#include "ads/ad_manager.h"
#include "engine/core/random.h"
#include "engine/platform/log.h"
#include "shell/game_manager.h"

namespace plovik {

void AP_Engine_IR::OnCreate() {
  if (!Start_(AdManager::am ? AdManager::am->servicePlacementRewarded : std::string())) return;
  interstitial = true;
  rewarded = true;
  rewardedOption = false;
  factor = 10;
  // A random start of 0 to 20 keeps providers from checking in step.
  avaiablityCheckDelay = eng::Random::Range(0.0f, kStartSpread);
}

bool AP_Engine_IR::AvaiableForRequest(bool wantInterstitial, bool wantRewarded) {
  // Plain requests are refused, so a rewarded ad is not spent on them.
  return avaiable && factor > 0 && interstitial == wantInterstitial && wantRewarded;
}

void AP_Engine_IR::Tick() { Poll_("Engine IRA avaiable"); }

void AP_Engine_IR::Show(bool) { ShowOrPass_("Showing Engine Rewarded Interstitial", true); }

void AP_Engine_IR::Finished_() {
  // A level left during the ad has nothing to revive.
  if (GameManager::gm) GameManager::gm->IgnoreLoose();
  eng::LogLine("Engine R: Rewarded");
}

}  // namespace plovik
