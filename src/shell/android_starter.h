#pragma once
// The only component of the start-up scene: loads the logo scene at once.

#include "engine/core/object.h"

namespace plovik {

class AndroidStarter : public eng::Component {
 protected:
  void OnCreate() override;
};

}  // namespace plovik
