/*
 * Play stores two sizes and rewinds time; Tick advances it by game or unscaled time and writes the
 * eased size.
 */
#include "toolkit/tween_scale.h"

#include "engine/ui/rect_transform.h"
#include "toolkit/tween_ease.h"

#include <algorithm>

namespace plovik {

void TweenScale::OnCreate() {
  if (!parentTransform) parentTransform = GetObject().GetInParent<eng::RectTransform>();
}

void TweenScale::Play(glm::vec3 sS, glm::vec3 gS, float s, bool uscaled) {
  // A Play during a running tween jumps to sS; it does not continue from the current size.
  time = 0;
  startScale = sS;
  goalScale = gS;
  speed = s;
  unscaled = uscaled;
  playing = true;
}

void TweenScale::Play(glm::vec2 sP, glm::vec2 gP, float s, bool uscaled, bool /*global*/) {
  Play(glm::vec3(sP, 0.0f), glm::vec3(gP, 0.0f), s, uscaled);
}

void TweenScale::Stop() { time = 2; }

void TweenScale::Tick() {
  if (time >= 1 || !parentTransform) {
    playing = false;
    return;
  }
  time += TweenStep(unscaled, speed);
  t = TweenEase(time);
  // Clamped because the last step can overshoot: at time 1.1 the easing gives about 1.01.
  glm::vec2 s = glm::mix(glm::vec2(startScale), glm::vec2(goalScale), std::clamp(t, 0.0f, 1.0f));
  parentTransform->GetTransform().SetLocalScale({s, 0.0f});
  playing = true;
}

}  // namespace plovik
