#pragma once
// The notice shown while the game stands (nearly) still.

#include "engine/core/object.h"

namespace eng {
class CanvasGroup;
class RectTransform;
}  // namespace eng

namespace plovik {

class T_Pause : public eng::Component {
 public:
  static constexpr float kShownAlpha = 0.75f;
  static constexpr float kTimeScaleLimit = 0.5f;
  /// Raised by this much while the host talks.
  static constexpr float kTalkOffset = 160;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  eng::Ref<eng::CanvasGroup> cg;
  eng::Ref<eng::RectTransform> rt;
};

}  // namespace plovik
