/*
 * Declares the step that enables topButton and completes on the player's balance.
 */
#pragma once
// Wait for the money to pass 600.

#include "tutorial/t_win_condition.h"

#include <string>
#include <vector>

namespace eng {
class BoxCollider;
class Button;
class Image;

}  // namespace eng

namespace plovik {

class TWC_Money2 : public TWinCondition {
 public:
  // Enabled at activation and left enabled by Deactivate.
  eng::Ref<eng::Button> topButton;
  eng::Ref<eng::Object> highlight;

  // Exclusive limit: exactly 600 keeps waiting, 601 completes.
  static constexpr float kMoney = 600;
  void Activate() override;
  void Deactivate() override;
  bool Complete() override;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
};

}  // namespace plovik
