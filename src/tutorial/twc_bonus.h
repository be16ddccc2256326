#pragma once
// Demonstrate the traffic-flow bar and the stars.

#include "tutorial/t_win_condition.h"

#include <string>
#include <vector>

namespace eng {
class BoxCollider;
class Button;
class Image;

}  // namespace eng

namespace plovik {

class TWC_Bonus : public TWinCondition {
 public:
  /// The star display.
  eng::Ref<eng::Object> rating;
  /// The traffic-flow bar.
  eng::Ref<eng::Object> ratingBar;

  static constexpr float kStarsTime = 8;
  /// Bar points per unscaled second.
  static constexpr float kFillSpeed = 13;
  static constexpr float kEndTime = 7;
  void Activate() override;
  void Deactivate() override;
  bool Complete() override;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  float showTimer = 0;
  float currentStep = -1;
  /// The level's flow bar, or a stand-in in a level without one.
  float& Bar_();
  float bar_ = 0;
};

}  // namespace plovik
