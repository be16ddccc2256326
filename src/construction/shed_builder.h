#pragma once
// Turns a shed object into a working shed and lays its fixed exit track.

#include "engine/core/handle.h"
#include "engine/core/object.h"

#include <vector>

namespace plovik {

class ShedBuilder : public eng::Component {
 public:
  /// Sheds that trips starting here never take as their end shed.
  std::vector<eng::Ref<eng::Object>> blockedSheds;

  /// Length of the exit track behind the shed, world units.
  static constexpr float kExitLength = 80;

 protected:
  void OnCreate() override;
};

}  // namespace plovik
