/*
 * Play stores a path and rewinds the progress; each Tick advances it and writes the eased point to
 * the rectangle. The tick after the goal is reached only clears playing.
 */
#include "toolkit/tween_pos.h"

#include "engine/core/clock.h"
#include "engine/ui/rect_transform.h"
#include "toolkit/tween_ease.h"

#include <algorithm>

namespace plovik {

void TweenPos::OnCreate() {
  if (!parentTransform) parentTransform = GetObject().GetInParent<eng::RectTransform>();
}

void TweenPos::Play(glm::vec2 sP, glm::vec2 gP, float s, bool uscaled) { Play(sP, gP, s, uscaled, false); }

void TweenPos::Play(glm::vec2 sP, glm::vec2 gP, float s, bool uscaled, bool isGlobal) {
  time = 0;
  startPos = sP;
  goalPos = gP;
  speed = s;
  unscaled = uscaled;
  global = isGlobal;
  playing = true;
}

// The rectangle stays where it is, and playing remains true until the next Tick.
void TweenPos::Stop() { time = 2; }

void TweenPos::Tick() {
  if (time >= 1 || !parentTransform) {
    playing = false;
    return;
  }
  time += TweenStep(unscaled, speed);
  t = TweenEase(time);
  // The last step can carry time past 1, where the easing exceeds 1; the clamp ends exactly on
  // goalPos.
  glm::vec2 p = glm::mix(startPos, goalPos, std::clamp(t, 0.0f, 1.0f));
  if (global)
    parentTransform->GetTransform().SetPosition({p, 0.0f});
  else
    parentTransform->SetAnchoredPosition(p);
  playing = true;
}

}  // namespace plovik
