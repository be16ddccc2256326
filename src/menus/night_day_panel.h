#pragma once
// The short notice at dusk and at dawn.

#include "engine/core/object.h"

namespace eng {
class Animator;
class CanvasGroup;
}  // namespace eng

namespace plovik {

class NightDayPanel : public eng::Component {
 public:
  static eng::Ref<NightDayPanel> ndp;
  eng::Ref<eng::Animator> a;
  eng::Ref<eng::CanvasGroup> cg;
  /// Scaled seconds shown so far.
  float hideDelay = 0;

  void SetDayNight();
  void SetNightDay();

  static constexpr float kShownAlpha = 0.6f;
  static constexpr float kShowSeconds = 3;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void Fire(const char* trigger);
};

}  // namespace plovik
