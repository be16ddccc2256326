#pragma once
// Lets an element drift gently about its resting place.

#include "engine/core/object.h"

#include <glm/glm.hpp>

namespace eng {
class RectTransform;
}

namespace plovik {

class TweenFloat : public eng::Component {
 public:
  eng::Ref<eng::RectTransform> rt;
  /// Only z is used.
  glm::vec3 lookAt{0.0f, -1.0f, 0.0f};
  glm::vec3 lookAtOffset{0.0f};
  glm::vec3 lookAtOffsetPos{0.0f};
  glm::vec3 basePosition{0.0f};
  float lookAtOffsetSpeed = 0;
  float lookAtOffsetSqrDist = 0;
  float maxOffsetDist = 20;
  /// Weight of the drift, 0..1.
  float enableDelay = 0;

 protected:
  void OnStart() override;
  void OnEnabled() override;
  void Tick() override;

 private:
  void NewTarget();
  glm::vec3 Anchored3D() const;
  bool started_ = false;
};

}  // namespace plovik
