#pragma once
// A light flash that sweeps once across the logo.

#include "engine/core/object.h"

namespace plovik {

class LogoFlashMovement : public eng::Component {
 public:
  /// Smoothed seconds since the scene started.
  float delay = 0;

  static constexpr float kStart = 1.5f;
  /// World x at which the sweep stops.
  static constexpr float kEndX = 6;
  /// World units per second.
  static constexpr float kSpeed = 17;

 protected:
  void Tick() override;
};

}  // namespace plovik
