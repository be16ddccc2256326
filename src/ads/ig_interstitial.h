#pragma once
// The pre-play window: shown when the level leaves build mode for play, plays
// a ready network interstitial first, then starts play.

#include "engine/core/object.h"

namespace eng {
class CanvasGroup;
}

namespace plovik {

class IGInterstitial : public eng::Component {
 public:
  static eng::Ref<IGInterstitial> i;

  eng::Ref<eng::CanvasGroup> cg;
  bool showInitWindow = false;
  /// Unscaled seconds since the ad of this window was started.
  float showTime = 0;
  /// Scaled seconds since the window opened; 999 once an ad was started.
  float showDelay = 0;
  bool wasShowing = false;

  void TogglePlayMode();
  bool IsShowing();

  static constexpr float kOpenSeconds = 1.5f;
  static constexpr float kDecideUntil = 10;
  static constexpr float kMaxAdSeconds = 4;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void Close_();
  void SetPanel_(bool open);
};

}  // namespace plovik
