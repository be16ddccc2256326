#pragma once
// Slides a large shadow texture slowly over the world.

#include "engine/core/object.h"

#include <glm/glm.hpp>

namespace eng {
class MeshRenderer;
}

namespace plovik {

class WorldShadow : public eng::Component {
 public:
  eng::Ref<eng::MeshRenderer> mr;
  /// Texture units a second.
  glm::vec2 movement{0.0f};

 protected:
  void OnCreate() override;
  void Tick() override;
};

}  // namespace plovik
