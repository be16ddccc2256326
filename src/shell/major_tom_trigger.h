#pragma once
// Wakes the application object only when no controller exists yet, so a copy
// of that object may sit in any scene without starting twice.

#include "engine/core/object.h"

namespace plovik {

class MajorTom_Trigger : public eng::Component {
 protected:
  void OnCreate() override;
};

}  // namespace plovik
