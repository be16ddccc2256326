#pragma once
// A shadow band drifting up the pause screen.

#include "engine/core/object.h"

namespace eng {
class RectTransform;
}

namespace plovik {

class PauseMenuShadow : public eng::Component {
 public:
  eng::Ref<eng::RectTransform> rt;

 protected:
  void OnCreate() override;
  void Tick() override;
};

}  // namespace plovik
