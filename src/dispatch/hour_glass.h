#pragma once
// An hourglass icon that keeps turning over while its panel shows.

#include "engine/core/object.h"

namespace eng {
class CanvasGroup;
class RectTransform;
}  // namespace eng

namespace plovik {

class HourGlass : public eng::Component {
 public:
  /// The panel whose visibility gates the animation; may be empty.
  eng::Ref<eng::CanvasGroup> pcg;
  /// Empty means this object's rectangle.
  eng::Ref<eng::RectTransform> hourGlass;
  float turnSpeed = 1;
  /// Degrees turned in the current turn.
  float turnedAngle = 0;
  float delayTime = 0;
  /// Seconds between turns.
  float turnDelay = 0.5f;
  bool turn = false;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void Turn(float dt);
};

}  // namespace plovik
