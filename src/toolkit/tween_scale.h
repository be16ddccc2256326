#pragma once
// Scales a rectangle between two sizes (x and y; z becomes 0).

#include "engine/core/object.h"

#include <glm/glm.hpp>

namespace eng {
class RectTransform;
}

namespace plovik {

class TweenScale : public eng::Component {
 public:
  float time = 2;
  glm::vec3 startScale{0.0f};
  glm::vec3 goalScale{0.0f};
  eng::Ref<eng::RectTransform> parentTransform;
  bool playing = false;
  float speed = 1;
  float t = 0;
  bool unscaled = false;

  void Play(glm::vec3 sS, glm::vec3 gS, float s, bool uscaled);
  /// From 2D values (z = 0); global is not used.
  void Play(glm::vec2 sP, glm::vec2 gP, float s, bool uscaled, bool global);
  void Stop();

 protected:
  void OnCreate() override;
  void Tick() override;
};

}  // namespace plovik
