#pragma once
// Scales its object with the main camera's zoom.

#include "engine/core/object.h"

namespace plovik {

class ObjectScaler : public eng::Component {
 public:
  /// Orthographic size at which the scale is 1.
  float referenceScale = 60;
  float minScale = 1;
  float maxScale = 2;
  float currentScale = 1;

 protected:
  void Tick() override;
};

}  // namespace plovik
