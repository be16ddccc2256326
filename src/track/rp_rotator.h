#pragma once
// The turn handle of a rail point.

#include "engine/core/object.h"

#include <glm/glm.hpp>

namespace eng {
class BoxCollider;
}

namespace plovik {

class RailPoint;

class RPRotator : public eng::Component {
 public:
  eng::Ref<RailPoint> prp;
  eng::Ref<eng::BoxCollider> bc;
  /// Side of the point the handle stands on, 0..3.
  int dir = 1;

  void RotateRailPoint(glm::vec2 screenPoint);
  void Show();
  void Hide();
  void GetDirection();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void Tick() override;
};

}  // namespace plovik
