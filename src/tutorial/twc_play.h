#pragma once
// Enter play mode.

#include "tutorial/t_win_condition.h"

#include <string>
#include <vector>

namespace eng {
class BoxCollider;
class Button;
class Image;

}  // namespace eng

namespace plovik {

class TWC_Play : public TWinCondition {
 public:
  /// The build panel's play control.
  eng::Ref<eng::Button> playButton;
  eng::Ref<eng::Object> highlight;
  void Activate() override;
  void Deactivate() override;
  bool Complete() override;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
};

}  // namespace plovik
