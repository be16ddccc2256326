#pragma once
// Base of every ad source. Providers register with the ad manager when they
// are created and leave it when destroyed. Flags that an ad service may write
// from its own thread are atomics.

#include "engine/core/object.h"
#include "engine/platform/services.h"

#include <glm/glm.hpp>

#include <atomic>
#include <string>

namespace plovik {

class AdProvider : public eng::Component {
 public:
  enum class VertPos { top = 0, center = 1, bottom = 2 };
  /// `bottom` places at the right edge.
  enum class HorPos { left = 0, center = 1, bottom = 2 };

  std::string log;
  std::atomic<bool> showing = false;
  std::atomic<bool> avaiable = false;
  std::atomic<bool> querying = false;
  bool interstitial = false;
  bool rewarded = false;
  bool rewardedOption = false;
  /// Weight in the random choice; 0 or less withdraws the provider.
  int factor = 100;
  float queryDelay = 0;
  bool local = false;
  bool completed = false;
  eng::RuntimePlatform rtp = eng::RuntimePlatform::LinuxDesktop;

  const std::string& lastLog() const { return log; }
  bool isShowing() const { return showing; }
  bool adAvaiable() const { return avaiable; }
  bool isQuerying() const { return querying; }
  bool isInterstitial() const { return interstitial; }
  bool isRewarded() const { return rewarded; }
  bool canBeRewarded() const { return rewardedOption; }
  int showFactor() const { return factor; }
  float timeSinceQuery() const { return queryDelay; }
  bool isLocal() const { return local; }
  bool isCompleted() const { return completed; }
  eng::RuntimePlatform platform() const { return rtp; }

  virtual void Show(bool rewarded) = 0;
  virtual void Hide() = 0;
  virtual void Kill() = 0;
  virtual void Position(glm::vec2 pos) = 0;
  virtual void Position(VertPos vp, HorPos hp) = 0;
  virtual void GetNew() = 0;
  virtual bool AvaiableForRequest(bool interstitial, bool rewarded) = 0;

 protected:
  /// Adds this provider to the manager's list (once).
  void Register_();
  /// Removes this provider from the manager's list.
  void Unregister_();
  /// The running platform as the services report it.
  static eng::RuntimePlatform RunningPlatform_();
};

}  // namespace plovik
