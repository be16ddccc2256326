#pragma once
// Hand over to the signal tool: a bonus, a tap hint, done at once.

#include "tutorial/t_win_condition.h"

#include <string>
#include <vector>

namespace eng {
class BoxCollider;
class Button;
class Image;

}  // namespace eng

namespace plovik {

class TWC_ToggleToSignal : public TWinCondition {
 public:
  eng::Ref<eng::Button> signalButton;
  eng::Ref<eng::Button> railButton;
  /// Optional.
  eng::Ref<eng::Image> highlight;

  static constexpr float kBonus = 5000;
  static constexpr float kZoom = 135;
  void Activate() override;
  void Deactivate() override;
  bool Complete() override;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
};

}  // namespace plovik
