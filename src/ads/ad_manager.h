#pragma once
// The one ad manager: answers whether an ad may show, throttles loads on
// mobile data, picks the provider of each show and counts the gap since the
// last one. Its identifiers come from the application settings.

#include "engine/core/object.h"

#include <string>
#include <vector>

namespace plovik {

class AdProvider;

class AdManager : public eng::Component {
 public:
  static eng::Ref<AdManager> am;

  std::vector<eng::Ref<AdProvider>> provider;
  std::vector<eng::Ref<AdProvider>> tempProvider;
  eng::Ref<AdProvider> currentProvider;
  /// Scaled seconds since the last ad was started.
  float interstitialShowDelay = 30;

  /// Identifiers of the ad services; empty means no request.
  std::string networkAppId;
  std::string interstitialUnitId;
  std::string rewardedUnitId;
  std::string serviceGameId;
  std::string servicePlacementInterstitial;
  std::string servicePlacementRewarded;
  /// Read assets/app.json at creation (scenes and tests may set the fields instead).
  bool readAppSettings = true;

  void ShowInterstitial();
  void ShowInterstitial(bool rewarded);
  bool InterstitialAvaiable(bool includedLocal);
  bool InterstitialAvaiable();
  bool RewardedInterstitialAvaiable(bool includeLocal);
  bool InterstitialAvaiableForLvlChange();
  bool HasInterstitial(bool rewarded);
  eng::Ref<AdProvider> GetProvider(bool interstitial, bool rewarded);
  eng::Ref<AdProvider> GetProvider(bool interstitial);
  bool IsBannerShowing();
  bool BannerShouldShow();

  static constexpr float kInterstitialGap = 15;

 protected:
  void OnCreate() override;
  void Tick() override;
  void OnDestroyed() override;

 private:
  void ReadAppSettings_();
  /// Live providers only, in registration order.
  std::vector<AdProvider*> Live_();
};

}  // namespace plovik
