#pragma once
// Plain interstitials of the placement ad service; one watched to its end
// revives the next lost level. Exists only on Android.

#include "ads/placement_provider.h"

namespace plovik {

class AP_Engine_I : public PlacementProvider {
 public:
  bool doReward = false;

  void Show(bool rewarded) override;
  bool AvaiableForRequest(bool interstitial, bool rewarded) override;

 protected:
  void OnCreate() override;
  void Tick() override;
  void Finished_() override;
};

}  // namespace plovik
