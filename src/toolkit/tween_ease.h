#pragma once
// The easing and time step shared by every tween.

#include "engine/core/clock.h"

#include <algorithm>

namespace plovik {

/// 6t^5 - 15t^4 + 10t^3 of the raw progress; not clamped.
inline float TweenEase(float time) { return time * time * time * (time * (6 * time - 15) + 10); }

/// Progress of one frame for a tween of duration seconds: smoothed game time,
/// or unscaled time clamped to 0.001..0.1 so that it never takes fewer than
/// ten frames. A duration of 0 or less ends the tween in one step.
inline float TweenStep(bool unscaled, float duration) {
  const eng::Clock& clock = eng::Clock::Get();
  if (duration <= 0) return 1;
  if (unscaled) return std::clamp(clock.UnscaledDeltaTime() / duration, 0.001f, 0.1f);
  return clock.SmoothDeltaTime() / duration;
}

}  // namespace plovik
