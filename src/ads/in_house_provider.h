#pragma once
// What the two in-house providers share: their list of adverts, the drawer,
// and the turn from one advert to the next.

#include "ads/ad_provider.h"

#include <vector>

namespace plovik {

class InHouseAd;
class AdDrawer;

class InHouseProvider : public AdProvider {
 public:
  std::vector<eng::Ref<InHouseAd>> ads;
  eng::Ref<AdDrawer> ad;
  int currentID = 0;

  void Kill() override;
  void GetNew() override;
  bool AvaiableForRequest(bool interstitial, bool rewarded) override;
  /// The advert on screen or next to show, or null.
  InHouseAd* Current();

 protected:
  /// Shows another advert than the last where there are two or more; false
  /// when there is none.
  bool ShowNext_();
  /// Hides the advert on screen and picks the next.
  void HideCurrent_();
  void OnDestroyed() override;
};

}  // namespace plovik
