#pragma once
// A slow random sway of the menu camera.

#include "engine/core/object.h"

#include <glm/glm.hpp>

namespace plovik {

class TweenRotGO;

class MMCam : public eng::Component {
 public:
  eng::Ref<TweenRotGO> rot;
  /// Euler angles at creation, degrees.
  glm::vec3 baseRot{0.0f};

 protected:
  void OnCreate() override;
  void Tick() override;
};

}  // namespace plovik
