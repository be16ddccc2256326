#pragma once
// Makes a pencil line quiver by turning it a little at random intervals.

#include "engine/core/object.h"

#include <glm/glm.hpp>

namespace plovik {

class LinePaintRotator : public eng::Component {
 public:
  /// The forward direction at rest.
  glm::vec3 org{0.0f, 0.0f, 1.0f};
  /// Seconds between turns.
  float delayTime = 0.5f;
  float elapsedTime = 0;

 protected:
  void OnStart() override;
  void OnEnabled() override;
  void Tick() override;

 private:
  bool started_ = false;
};

}  // namespace plovik
