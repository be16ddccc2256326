#pragma once
// Test rig: registers its own rectangle and follows its own object.

#include "engine/core/object.h"

namespace plovik {

class DynElPosTester : public eng::Component {
 protected:
  void OnStart() override;
};

}  // namespace plovik
