#pragma once
// The tutorial's win: forced 1.5 s after activation; never completes.

#include "tutorial/t_win_condition.h"

#include <string>
#include <vector>

namespace eng {
class BoxCollider;
class Button;
class Image;

}  // namespace eng

namespace plovik {

class TWC_Win : public TWinCondition {
 public:
  static constexpr float kDelay = 1.5f;
  static constexpr float kBarValue = 50;
  void Activate() override;
  void Deactivate() override;
  bool Complete() override;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  float delayTime = 0;
  bool initDone = false;
};

}  // namespace plovik
