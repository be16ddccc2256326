#pragma once
// An arrow icon that keeps filling and emptying while its panel shows.

#include "engine/core/object.h"

namespace eng {
class CanvasGroup;
class Image;
}  // namespace eng

namespace plovik {

class ArrowFill : public eng::Component {
 public:
  /// The panel whose visibility gates the animation; required.
  eng::Ref<eng::CanvasGroup> pcg;
  /// Empty means this object's image.
  eng::Ref<eng::Image> arrow;
  /// Fill per second.
  float fillSpeed = 1;
  float delayTime = 0;
  /// Seconds the full arrow is held.
  float refillDelay = 0.5f;
  bool fill = false;

 protected:
  void OnCreate() override;
  void Tick() override;
};

}  // namespace plovik
