#pragma once
// Set the build-touch offset to drawing above the finger.

#include "tutorial/t_win_condition.h"

#include <string>
#include <vector>

namespace eng {
class BoxCollider;
class Button;
class Image;

}  // namespace eng

namespace plovik {

class TWC_Offset : public TWinCondition {
 public:
  /// Carries the button the hint taps on.
  eng::Ref<eng::Object> button;

  /// Unscaled seconds of the first explanation.
  static constexpr float kShowTime = 5;
  void Activate() override;
  void Deactivate() override;
  bool Complete() override;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  float showTimer = 0;
  float currentStep = -1;
};

}  // namespace plovik
