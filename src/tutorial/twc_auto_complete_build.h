#pragma once
// Watch the built-in layout being drawn.

#include "tutorial/t_win_condition.h"

#include <string>
#include <vector>

namespace eng {
class BoxCollider;
class Button;
class Image;

}  // namespace eng

namespace plovik {

class TWC_AutoCompleteBuild : public TWinCondition {
 public:
  /// A blinking fast-forward sign.
  eng::Ref<eng::Image> fastForward;

  static constexpr float kStartDelay = 2;
  static constexpr float kBlinkPeriod = 0.5f;
  void Activate() override;
  void Deactivate() override;
  bool Complete() override;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  float delay = 0;
  float blink = 0;
  bool init = false;
};

}  // namespace plovik
