#pragma once
// The frame clock. Sampled once a frame by the application loop (or the
// driver's fixed step) and read by everything else through Clock::Get().

#include <cstdint>

namespace eng {

class Clock {
 public:
  static Clock& Get();

  /// Scaled seconds of this frame (0 while the time scale is 0).
  float DeltaTime() const { return deltaTime_; }
  /// Real seconds of this frame, capped like DeltaTime.
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  /// Scaled, smoothed over recent frames; 0 while the time scale is 0.
  float SmoothDeltaTime() const { return smoothDeltaTime_; }
  float TimeScale() const { return timeScale_; }
  /// Negative values are treated as 0.
  void SetTimeScale(float scale);
  /// Seconds of the fixed physics step (scaled).
  float FixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float step) { fixedDeltaTime_ = step; }
  /// Scaled and unscaled seconds since start.
  double Time() const { return time_; }
  double UnscaledTime() const { return unscaledTime_; }
  std::int64_t FrameCount() const { return frameCount_; }

  /// Longest frame the game ever sees, so a stall or lost focus makes no jump.
  static constexpr float kMaxFrame = 0.1f;
  /// Frame rate the loop sleeps towards, with or without vsync.
  static constexpr int kTargetFps = 60;

  /// Starts a new frame of realSeconds (capped at kMaxFrame).
  void BeginFrame(double realSeconds);
  /// Back to the state at start (tests, driver).
  void Reset();

 private:
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float smoothDeltaTime_ = 0;
  float smoothUnscaled_ = 1.0f / kTargetFps;
  float timeScale_ = 1;
  float fixedDeltaTime_ = 0.02f;
  double time_ = 0;
  double unscaledTime_ = 0;
  std::int64_t frameCount_ = 0;
};

}  // namespace eng
