#pragma once
// The easing and time step shared by every tween.

#include <algorithm>

namespace plovik {

/// 6t^5 - 15t^4 + 10t^3 of the raw progress; not clamped.
inline float TweenEase(float time) { return time * time * time * (time * (6 * time - 15) + 10); }

/// Progress of one unscaled frame: never more than a tenth, never less than a thousandth.
inline float UnscaledTweenStep(float unscaledDelta, float duration) {
  return std::clamp(unscaledDelta / duration, 0.001f, 0.1f);
}

}  // namespace plovik
