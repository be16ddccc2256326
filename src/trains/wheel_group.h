#pragma once
// A bogie that turns into its direction of movement.

#include "engine/core/object.h"

#include <glm/glm.hpp>

namespace plovik {

class WheelGroup : public eng::Component {
 protected:
  void Tick() override;

 private:
  glm::vec3 prevPos{0.0f};
};

}  // namespace plovik
