#pragma once
// Scales box colliders with the camera's zoom, so small things stay tappable.

#include "engine/core/object.h"

#include <glm/glm.hpp>
#include <vector>

namespace eng {
class BoxCollider;
}

namespace plovik {

class ColiderScaler : public eng::Component {
 public:
  float referenceScale = 60;
  float minScale = 1;
  float maxScale = 2;
  float buildDivider = 1;
  bool addChildren = true;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  std::vector<eng::Ref<eng::BoxCollider>> bc;
  std::vector<glm::vec3> startSize;
  std::vector<glm::vec3> startCenter;
  float checkDelay = 0;
  float prevOrthSize = 0;
};

}  // namespace plovik
