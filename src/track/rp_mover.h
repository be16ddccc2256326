#pragma once
// The move handle of a rail point.

#include "engine/core/object.h"

#include <glm/glm.hpp>

namespace eng {
class BoxCollider;
}

namespace plovik {

class RailPoint;

class RPMover : public eng::Component {
 public:
  eng::Ref<eng::BoxCollider> bc;
  eng::Ref<RailPoint> prp;

  void MoveRailPoint(glm::vec2 screenPoint);
  void Show();
  void Hide();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void Tick() override;
};

}  // namespace plovik
