#pragma once
// The coloured part of the logo: slides and turns until it lies flat.

#include "engine/core/object.h"

namespace plovik {

class LogoColorRotation : public eng::Component {
 public:
  static constexpr float kStopAngle = 85;
  static constexpr float kSlide = 0.025f;
  /// Degrees per second about the local y axis.
  static constexpr float kTurn = -4;

 protected:
  void Tick() override;
};

}  // namespace plovik
