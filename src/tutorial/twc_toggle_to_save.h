#pragma once
// Load the built-in layout through the layout menu.

#include "tutorial/t_win_condition.h"

#include <string>
#include <vector>

namespace eng {
class BoxCollider;
class Button;
class Image;

}  // namespace eng

namespace plovik {

class TWC_ToggleToSave : public TWinCondition {
 public:
  eng::Ref<eng::Button> signalButton;
  /// Opens the layout menu.
  eng::Ref<eng::Button> saveMenu;
  eng::Ref<eng::Button> performLoad;
  eng::Ref<eng::Button> saveButton;
  eng::Ref<eng::Object> highlight;

  /// Unscaled seconds of the explanation before the menu opens to taps.
  static constexpr float kTextDelay = 5;
  void Activate() override;
  void Deactivate() override;
  bool Complete() override;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void Step3_();
  void Step4_();
  float textDelay = 0;
  int currentStep = -1;
};

}  // namespace plovik
