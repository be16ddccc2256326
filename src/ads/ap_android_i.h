#pragma once
// Plain interstitials of the mobile-ads service. Exists only on Android.

#include "ads/ad_provider.h"

#include <atomic>
#include <memory>

namespace plovik {

class AP_Android_I : public AdProvider {
 public:
  /// The service's interstitial object and request, as this provider keeps them.
  struct AdHandle {
    std::string adUnitId;
  };
  struct AdRequest {};
  std::shared_ptr<AdHandle> istAd;
  std::shared_ptr<AdRequest> istRequest;
  /// Scaled seconds since the last load attempt; negative after an ad closed.
  std::atomic<float> refreshDelay = 0;

  void Show(bool rewarded) override;
  void Hide() override {}
  void Kill() override;
  void Position(glm::vec2) override {}
  void Position(VertPos, HorPos) override {}
  void GetNew() override;
  bool AvaiableForRequest(bool interstitial, bool rewarded) override;
  /// An event of the mobile-ads service for this provider's kind of ad.
  void HandleAdEvent(const eng::MobileAds::Event& e);

  static constexpr float kReloadSeconds = 30;
  static constexpr float kAfterCloseDelay = -15;

 protected:
  void OnCreate() override;
  void Tick() override;
  void OnDestroyed() override;
};

}  // namespace plovik
