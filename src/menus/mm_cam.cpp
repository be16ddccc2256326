/*
 * Whenever the rotation tween is idle, picks a new yaw near the starting angles and plays towards
 * it.
 */
#include "menus/mm_cam.h"

#include "engine/core/random.h"
#include "toolkit/tween_rot_go.h"

#include <glm/geometric.hpp>

namespace plovik {

void MMCam::OnCreate() {
  if (!rot) rot = GetObject().Get<TweenRotGO>();
  baseRot = GetTransform().EulerAngles();
}

void MMCam::Tick() {
  if (!rot || rot->playing) return;
  const glm::vec3 now = GetTransform().EulerAngles();
  glm::vec3 goal = baseRot + glm::vec3(0.0f, eng::Random::Range(-1.0f, 1.0f), 0.0f);
  // Goals under one degree away are redrawn from a wider range, at most five times; then the last
  // draw stands.
  for (int i = 0; i < 5 && glm::length(goal - now) < 1.0f; ++i)
    goal = baseRot + glm::vec3(0.0f, eng::Random::Range(-2.0f, 2.0f), 0.0f);
  rot->Play(now, goal, 4.0f * glm::length(goal - now), false);
}

}  // namespace plovik
