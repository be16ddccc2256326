#include "toolkit/tween_fwdgo.h"

#include "engine/core/transform.h"
#include "toolkit/tween_ease.h"

#include <algorithm>

namespace plovik {

void TweenFWDGO::OnCreate() {
  if (!parentTransform) parentTransform = &GetObject();
}

// A Play before the first frame is cancelled here; owners play after it.
void TweenFWDGO::OnStart() { time = 2; }

void TweenFWDGO::Play(glm::vec3 sF, glm::vec3 gF, float s) {
  time = 0;
  startFWD = sF;
  goalFWD = gF;
  speed = s;
}

void TweenFWDGO::Stop() { time = 2; }

void TweenFWDGO::Tick() {
  if (time >= 1 || !parentTransform) {
    playing = false;
    return;
  }
  time += TweenStep(false, speed);
  t = TweenEase(time);
  parentTransform->GetTransform().SetForward(glm::mix(startFWD, goalFWD, std::clamp(t, 0.0f, 1.0f)));
  playing = true;
}

}  // namespace plovik
