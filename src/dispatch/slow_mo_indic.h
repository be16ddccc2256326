#pragma once
// The slow-down gauge of the play interface.

#include "engine/core/object.h"

namespace eng {
class Image;
}

namespace plovik {

class SlowMoIndic : public eng::Component {
 public:
  eng::Ref<eng::Image> effectIMG;

 protected:
  void Tick() override;
};

}  // namespace plovik
