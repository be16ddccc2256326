#pragma once
// Turns an object between two rotations given as Euler angles.

#include "engine/core/object.h"

#include <glm/glm.hpp>

namespace plovik {

class TweenRotGO : public eng::Component {
 public:
  float time = 2;
  /// Euler angles in degrees.
  glm::vec3 startRot{0.0f};
  glm::vec3 goalRot{0.0f};
  eng::Ref<eng::Object> parentTransform;
  bool playing = false;
  float speed = 1;
  float t = 0;
  /// Local rotation instead of world.
  bool l = false;

  void Play(glm::vec3 sP, glm::vec3 gP, float s, bool local);
  void Stop();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void Tick() override;
};

}  // namespace plovik
