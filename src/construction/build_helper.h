#pragma once
// The build cursor that follows the drawing finger.

#include "engine/core/handle.h"
#include "engine/core/object.h"

#include <glm/glm.hpp>

namespace plovik {

class BuildHelper : public eng::Component {
 public:
  static eng::Ref<BuildHelper> bh;

  eng::Ref<eng::Object> all;
  eng::Ref<eng::Object> arrow;
  eng::Ref<eng::Object> circle;
  eng::Ref<eng::Object> goalCircle;
  eng::Ref<eng::Object> line;  ///< nothing uses it
  glm::vec3 touchPos{0.0f};    ///< nothing uses it
  /// Height of the cursor above the points it marks.
  float heightOffset = 25;

  /// Puts the cursor under a screen point (window pixels).
  void SetPosition(glm::vec2 screenPos);

 protected:
  void OnCreate() override;
  void Tick() override;
};

}  // namespace plovik
