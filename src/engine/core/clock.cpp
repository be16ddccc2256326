/*
 * Turns each real frame time into capped, scaled and smoothed times and running totals, held in
 * one shared Clock that BeginFrame advances.
 */
#include "engine/core/clock.h"

#include <algorithm>

namespace eng {

Clock& Clock::Get() {
  static Clock clock;
  return clock;
}

void Clock::SetTimeScale(float scale) { timeScale_ = std::max(0.0f, scale); }

void Clock::BeginFrame(double realSeconds) {
  const float real = std::clamp(static_cast<float>(realSeconds), 0.0f, kMaxFrame);
  unscaledDeltaTime_ = real;
  deltaTime_ = real * timeScale_;
  // Exponential smoothing of the real frame time, then scaled like DeltaTime.
  constexpr float kSmoothing = 0.2f;
  // Each frame closes a fifth of the gap: from 1/60 s, a 0.1 s frame moves the value to about
  // 0.033 s.
  smoothUnscaled_ += (real - smoothUnscaled_) * kSmoothing;
  smoothDeltaTime_ = smoothUnscaled_ * timeScale_;
  time_ += deltaTime_;
  unscaledTime_ += real;
  ++frameCount_;
}

void Clock::Reset() { *this = Clock(); }

}  // namespace eng
