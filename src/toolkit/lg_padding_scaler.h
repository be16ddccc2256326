#pragma once
// Multiplies a layout group's padding by the in-game canvas scale, once.

#include "engine/core/object.h"

namespace eng {
class LayoutGroup;
}

namespace plovik {

class LGPaddingScaler : public eng::Component {
 public:
  struct Offset {
    int left = 0, right = 0, top = 0, bottom = 0;
  };
  eng::Ref<eng::LayoutGroup> lg;
  Offset ro;

 protected:
  void OnStart() override;
};

}  // namespace plovik
