/*
 * Serves plain requests from the placement service and keeps the bonus for a finished ad.
 * Finished_ raises doReward, and Tick spends it once a level is lost.
 */
#include "ads/ap_engine_i.h"

#include "ads/ad_manager.h"
#include "engine/platform/log.h"
#include "shell/game_manager.h"

namespace plovik {

void AP_Engine_I::OnCreate() {
  // The flags below are set only if Start_ succeeds.
  if (!Start_(AdManager::am ? AdManager::am->servicePlacementInterstitial : std::string())) return;
  interstitial = true;
  rewarded = false;
  rewardedOption = true;
  factor = 10;
  eng::LogLine("Creating Engine IA");
}

bool AP_Engine_I::AvaiableForRequest(bool wantInterstitial, bool wantRewarded) {
  return avaiable && factor > 0 && interstitial == wantInterstitial && !wantRewarded;
}

void AP_Engine_I::Tick() {
  Poll_("Engine IA avaiable");
  // The bonus stays pending across frames until the running game reports a loss.
  if (doReward && GameManager::gm && GameManager::gm->lost) {
    doReward = false;
    GameManager::gm->IgnoreLoose();
  }
}

void AP_Engine_I::Show(bool) { ShowOrPass_("Showing Engine Interstitial", false); }

void AP_Engine_I::Finished_() {
  eng::LogLine("Engine I: PowerUpManager called");
  doReward = true;
}

}  // namespace plovik
