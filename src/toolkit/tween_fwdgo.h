/*
 * Play rewinds time to 0, and Tick then writes the eased mix until time reaches 1.
 */
#pragma once
// Swings an object's forward direction between two vectors.

#include "engine/core/object.h"

#include <glm/glm.hpp>

namespace plovik {

class TweenFWDGO : public eng::Component {
 public:
  // Raw progress; 1 or more means idle.
  float time = 2;
  glm::vec3 startFWD{0.0f, 0.0f, 1.0f};
  glm::vec3 goalFWD{0.0f, 0.0f, 1.0f};
  eng::Ref<eng::Object> parentTransform;
  bool playing = false;
  // Duration in seconds, not a rate.
  float speed = 1;
  float t = 0;

  void Play(glm::vec3 sF, glm::vec3 gF, float s);
  void Stop();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void Tick() override;
};

}  // namespace plovik
