#pragma once
// Turn a rail point to a heading near 0 degrees.

#include "tutorial/t_win_condition.h"

#include <string>
#include <vector>

namespace eng {
class BoxCollider;
class Button;
class Image;

}  // namespace eng

namespace plovik {

class RailPoint;

class TWC_Rot : public TWinCondition {
 public:
  eng::Ref<eng::Object> startArea;
  eng::Ref<eng::Object> highlight;
  eng::Ref<eng::Button> rotButton;
  eng::Ref<eng::Button> actualRotButton;

  /// Headings below this or above 360 minus this pass, in degrees.
  static constexpr float kTolerance = 5;

  /// Heading about the vertical axis, 0 to 360 degrees.
  static float Heading(const RailPoint& rp);
  void Activate() override;
  void Deactivate() override;
  bool Complete() override;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void UpdateHints_(RailPoint& sel);
  void CheckHeading_(RailPoint& sel);
  float initRot = 0;
  eng::Ref<RailPoint> rp;
  /// 0 tapping rotButton, 1 tapping actualRotButton with the path hint.
  int animState = -1;
};

}  // namespace plovik
