#pragma once
// Money talk: completed by a scene event.

#include "tutorial/t_win_condition.h"

#include <string>
#include <vector>

namespace eng {
class BoxCollider;
class Button;
class Image;

}  // namespace eng

namespace plovik {

class TWC_Money : public TWinCondition {
 public:
  /// The power-up control.
  eng::Ref<eng::Button> pu;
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
