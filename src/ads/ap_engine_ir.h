#pragma once
// Rewarded interstitials of the placement ad service. Exists only on Android.

#include "ads/ad_provider.h"

#include <functional>
#include <string>

namespace plovik {

class AP_Engine_IR : public AdProvider {
 public:
  float avaiablityCheckDelay = 0;
  std::string placementID;
  std::string gameID;
  struct ShowOptions {
    std::function<void(eng::PlacementAds::ShowResult)> resultCallback;
  };
  ShowOptions so;

  void Show(bool rewarded) override;
  void Hide() override {}
  void Kill() override;
  void Position(glm::vec2) override {}
  void Position(VertPos, HorPos) override {}
  void GetNew() override {}
  bool AvaiableForRequest(bool interstitial, bool rewarded) override;

  static constexpr float kPollSeconds = 10;
  static constexpr float kStartSpread = 20;

 protected:
  void OnCreate() override;
  void Tick() override;
  void OnDestroyed() override;

 private:
  void HandleShowResult_(eng::PlacementAds::ShowResult result);
};

}  // namespace plovik
