#pragma once
// Makes an element bounce in scale: grows, slows, shrinks, thrown up again.

#include "engine/core/object.h"

namespace eng {
class CanvasGroup;
class RectTransform;
}  // namespace eng

namespace plovik {

class UIScalePulse : public eng::Component {
 public:
  // All values come from the scene.
  eng::Ref<eng::CanvasGroup> cg;
  eng::Ref<eng::RectTransform> rt;
  float currentSpeed = 0;
  float currentScale = 1;
  float minScale = 0;
  /// Upward speed given at each bounce.
  float speed = 0;
  /// Slowing per second.
  float change = 0;
  float overallScale = 1;

 protected:
  void OnCreate() override;
  void Tick() override;
};

}  // namespace plovik
