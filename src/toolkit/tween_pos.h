#pragma once
// Moves a rectangle's anchored position (or, with global, its world position)
// between two 2D points.

#include "engine/core/object.h"

#include <glm/glm.hpp>

namespace eng {
class RectTransform;
}

namespace plovik {

class TweenPos : public eng::Component {
 public:
  /// Progress 0..1; 2 marks an idle tween.
  float time = 2;
  glm::vec2 startPos{0.0f};
  glm::vec2 goalPos{0.0f};
  /// Own rectangle, else the nearest parent's.
  eng::Ref<eng::RectTransform> parentTransform;
  bool playing = false;
  /// Duration in seconds.
  float speed = 1;
  float t = 0;
  bool unscaled = false;
  bool global = false;

  void Play(glm::vec2 sP, glm::vec2 gP, float s, bool uscaled);
  void Play(glm::vec2 sP, glm::vec2 gP, float s, bool uscaled, bool global);
  void Stop();

 protected:
  void OnCreate() override;
  void Tick() override;
};

}  // namespace plovik
