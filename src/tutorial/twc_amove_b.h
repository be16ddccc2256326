#pragma once
// Move a rail point from a start area into a goal area.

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

class TWC_AmoveB : public TWinCondition {
 public:
  eng::Ref<eng::Object> startArea;
  eng::Ref<eng::Object> goalArea;
  eng::Ref<eng::Object> highlight;
  /// The rail-point menu's move button.
  eng::Ref<eng::Button> moveButton;
  /// Tapped by the hint while the point is in move mode.
  eng::Ref<eng::Button> actualMoveButton;

  /// Camera scale per unit of distance between the areas.
  static constexpr float kZoomPerDistance = 7.5f;
  void Activate() override;
  void Deactivate() override;
  bool Complete() override;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  eng::Ref<eng::BoxCollider> startBC;
  eng::Ref<eng::BoxCollider> goalBC;
  glm::vec3 initPos{0.0f};
  /// 0 tapping moveButton, 1 tapping actualMoveButton.
  int animState = -1;
  eng::Ref<RailPoint> rp;
};

}  // namespace plovik
