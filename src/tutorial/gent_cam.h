#pragma once
// Fits the host's camera to the interface scaling.

#include "engine/core/object.h"

namespace plovik {

class GentCam : public eng::Component {
 protected:
  void OnCreate() override;
};

}  // namespace plovik
