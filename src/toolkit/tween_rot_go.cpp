/*
 * Blends the quaternions of two Euler rotations, not the angles themselves, so whole extra turns
 * are lost. Play sets the ends and Tick writes the eased result.
 */
#include "toolkit/tween_rot_go.h"

#include "engine/core/transform.h"
#include "toolkit/tween_ease.h"

#include <algorithm>

namespace plovik {

namespace {

glm::quat Nlerp(glm::quat a, glm::quat b, float f) {
  // q and -q are the same rotation; the flip picks the shorter arc, so going from 0 to 270 degrees
  // about one axis turns 90 degrees backwards.
  if (glm::dot(a, b) < 0) b = -b;
  return glm::normalize(a * (1 - f) + b * f);
}

}  // namespace

void TweenRotGO::OnCreate() {
  if (!parentTransform) parentTransform = &GetObject();
}

// A Play before the first frame is cancelled here; owners play after it.
void TweenRotGO::OnStart() { time = 2; }

void TweenRotGO::Play(glm::vec3 sP, glm::vec3 gP, float s, bool local) {
  time = 0;
  startRot = sP;
  goalRot = gP;
  speed = s;
  l = local;
}

void TweenRotGO::Stop() { time = 2; }

void TweenRotGO::Tick() {
  if (time >= 1 || !parentTransform) {
    playing = false;
    return;
  }
  time += TweenStep(false, speed);
  t = TweenEase(time);
  glm::quat q = Nlerp(eng::QuatFromEuler(startRot), eng::QuatFromEuler(goalRot), std::clamp(t, 0.0f, 1.0f));
  if (l)
    parentTransform->GetTransform().SetLocalRotation(q);
  else
    parentTransform->GetTransform().SetRotation(q);
  playing = true;
}

}  // namespace plovik
