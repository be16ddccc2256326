#pragma once
// A flat shadow under a train body, offset away from the sun.

#include "engine/core/object.h"

#include <glm/glm.hpp>

namespace plovik {

class TrainShadow : public eng::Component {
 public:
  eng::Ref<eng::Object> parent;
  glm::vec3 offset{0.0f};
  float prevYRotation = -999;
  float sDist = 66;

 protected:
  void OnStart() override;
  void Tick() override;

 private:
  void Place();

  bool init = false;
};

}  // namespace plovik
