#pragma once
// Moves an object between two 3D points; a Play while running turns it
// smoothly towards the new goal.

#include "engine/core/object.h"

#include <glm/glm.hpp>

namespace plovik {

class TweenPosGO : public eng::Component {
 public:
  /// Progress 0..1; 2 marks an idle tween.
  float time = 0;
  glm::vec3 startPos{0.0f};
  glm::vec3 goalPos{0.0f};
  /// The object whose transform is driven: this one, else the nearest parent.
  eng::Ref<eng::Object> parentTransform;
  bool playing = false;
  /// Duration in seconds.
  float speed = 1;
  float t = 0;
  /// Local position instead of world.
  bool l = false;

  void Play(glm::vec3 sP, glm::vec3 gP, float s, bool local);
  void Stop();

  /// Below this 1 - t counts as the end of the path: a Play starts afresh.
  static constexpr float kEndEpsilon = 1e-4f;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void Tick() override;

 private:
  bool playedEarly_ = false;
};

}  // namespace plovik
