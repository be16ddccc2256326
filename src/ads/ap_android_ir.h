#pragma once
// Rewarded videos of the mobile-ads service. Exists only on Android.

#include "ads/ad_provider.h"

#include <atomic>
#include <memory>
#include <string>

namespace plovik {

class AP_Android_IR : public AdProvider {
 public:
  struct AdHandle {};
  struct AdRequest {};
  /// The rewarded-video ad unit; empty means no request.
  std::string adUnitId;
  std::shared_ptr<AdHandle> rIstAd;
  std::shared_ptr<AdRequest> rIstRequest;
  std::atomic<float> refreshDelay = 0;
  /// A reward arrived and has not yet been applied.
  std::atomic<bool> doReward = false;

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
  static constexpr float kStartSpread = 20;

 protected:
  void OnCreate() override;
  void Tick() override;
  void OnDestroyed() override;
};

}  // namespace plovik
