#pragma once
// Test rig: makes an idle follower follow this object and registers a rectangle.

#include "engine/core/object.h"

namespace eng {
class RectTransform;
}

namespace plovik {

class FollowObject;

class DEBUG_UiFollowGO : public eng::Component {
 public:
  eng::Ref<FollowObject> fo;
  eng::Ref<eng::RectTransform> otherRect;

 protected:
  void Tick() override;
};

}  // namespace plovik
