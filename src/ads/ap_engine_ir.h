#pragma once
// Rewarded interstitials of the placement ad service. Exists only on Android.

#include "ads/placement_provider.h"

namespace plovik {

class AP_Engine_IR : public PlacementProvider {
 public:
  void Show(bool rewarded) override;
  bool AvaiableForRequest(bool interstitial, bool rewarded) override;

  static constexpr float kStartSpread = 20;

 protected:
  void OnCreate() override;
  void Tick() override;
  void Finished_() override;
};

}  // namespace plovik
