#pragma once
// Power-ups that act on every train at once.

#include "engine/core/object.h"

namespace plovik {

class PowerUpManager : public eng::Component {
 public:
  /// Every train that is not boarding brakes hard.
  void EBrakeAllTrains();
};

}  // namespace plovik
