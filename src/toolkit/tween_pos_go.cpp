#include "toolkit/tween_pos_go.h"

#include "engine/core/transform.h"
#include "toolkit/tween_ease.h"

#include <algorithm>

namespace plovik {

void TweenPosGO::OnCreate() {
  if (!parentTransform) parentTransform = &GetObject();
}

void TweenPosGO::OnStart() {
  if (!playedEarly_) time = 2;
}

void TweenPosGO::Play(glm::vec3 sP, glm::vec3 gP, float s, bool local) {
  playedEarly_ = true;
  // A retarget needs a path left to run: at its end (or after Stop) the
  // division below has nothing to divide by, so start afresh.
  bool retarget = playing && parentTransform && time < 1 && 1 - t > kEndEpsilon;
  l = local;
  speed = s;
  goalPos = gP;
  if (!retarget) {
    time = 0;
    startPos = sP;
    playing = true;
    return;
  }
  glm::vec3 current = parentTransform->GetTransform().Position();
  float d = glm::length(gP - current);
  if (time != 0) d /= 1 - t;
  startPos = gP - eng::SafeNormalize(gP - current) * d;
}

void TweenPosGO::Stop() { time = 2; }

void TweenPosGO::Tick() {
  if (time >= 1) {
    playing = false;
    return;
  }
  time += TweenStep(false, speed);
  t = TweenEase(time);
  if (parentTransform) {
    glm::vec3 p = glm::mix(startPos, goalPos, std::clamp(t, 0.0f, 1.0f));
    if (l)
      parentTransform->GetTransform().SetLocalPosition(p);
    else
      parentTransform->GetTransform().SetPosition(p);
  }
  playing = true;
}

}  // namespace plovik
