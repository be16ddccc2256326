#pragma once
// Run the level's start sequence in idle mode.

#include "tutorial/t_win_condition.h"

#include <string>
#include <vector>

namespace eng {
class BoxCollider;
class Button;
class Image;

}  // namespace eng

namespace plovik {

class TWC_IdleActivate : public TWinCondition {
 public:
  eng::Ref<eng::Button> buildButton;
  eng::Ref<eng::Button> playButton;

  void TextComplete();

  /// Unscaled seconds before the start sequence; scaled seconds it runs.
  static constexpr float kBuildDelay = 1;
  static constexpr float kStepDelay = 5;
  void Activate() override;
  void Deactivate() override;
  bool Complete() override;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  int step = 0;
  float buildDelay = 0;
  float stepDelay = 0;
};

}  // namespace plovik
