#pragma once
// In-house banners at the bottom of the screen. Registered and fed with
// adverts, but the ad manager hides any banner that shows.

#include "ads/ad_provider.h"

#include <glm/glm.hpp>

#include <vector>

namespace plovik {

class InHouseAd;
class AdDrawer;

class AP_InHouse_B : public AdProvider {
 public:
  static eng::Ref<AP_InHouse_B> ih;

  std::vector<eng::Ref<InHouseAd>> ads;
  eng::Ref<AdDrawer> ad;
  int currentID = 0;
  /// Top-left corner in window pixels (y down).
  glm::vec2 displayPos{0.0f};
  float width = 0;
  float height = 0;
  /// Smoothed seconds the banner has been shown.
  float showTime = 0;

  void Show(bool rewarded) override;
  void Hide() override;
  void Kill() override;
  void Position(glm::vec2 pos) override;
  void Position(VertPos vp, HorPos hp) override;
  void GetNew() override;
  bool AvaiableForRequest(bool interstitial, bool rewarded) override;
  InHouseAd* Current();

  static constexpr float kBannerSeconds = 20;

 protected:
  void OnCreate() override;
  void Tick() override;
  void OnDestroyed() override;
};

/// The window size in pixels (the canvas design size when no window exists).
glm::vec2 AdScreenSize();

}  // namespace plovik
