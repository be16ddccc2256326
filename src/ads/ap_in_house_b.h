#pragma once
// In-house banners at the bottom of the screen. Registered and fed with
// adverts, but the ad manager hides any banner that shows.

#include "ads/in_house_provider.h"

#include <glm/glm.hpp>

namespace plovik {

class AP_InHouse_B : public InHouseProvider {
 public:
  static eng::Ref<AP_InHouse_B> ih;

  /// Top-left corner in window pixels (y down).
  glm::vec2 displayPos{0.0f};
  float width = 0;
  float height = 0;
  /// Smoothed seconds the banner has been shown.
  float showTime = 0;

  void Show(bool rewarded) override;
  void Hide() override;
  void Position(glm::vec2 pos) override;
  void Position(VertPos vp, HorPos hp) override;

  static constexpr float kBannerSeconds = 20;

 protected:
  void OnCreate() override;
  void Tick() override;
  void OnDestroyed() override;
};

/// The window size in pixels (the canvas design size when no window exists).
glm::vec2 AdScreenSize();

}  // namespace plovik
