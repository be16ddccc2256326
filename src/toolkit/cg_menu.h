#pragma once
// A panel shown and hidden by fading its canvas group on unscaled time. The
// group takes input from the first frame of a fade-in and lets go of it when
// a fade-out reaches 0.

#include "engine/core/object.h"

namespace eng {
class CanvasGroup;
}

namespace plovik {

class CGMenu : public eng::Component {
 public:
  /// The group on this object when not set by the scene.
  eng::Ref<eng::CanvasGroup> cg;
  /// Alpha change per second.
  float speed = 1;
  /// Shown from the first frame.
  bool initialShow = false;
  /// The state the panel moves towards.
  bool show = false;

  void Show();
  void Show(float speed);
  void Hide();
  /// With instant, alpha 0 and no input at once.
  void Hide(bool instant);

  /// Frames longer than this are skipped while showing.
  static constexpr float kLongFrame = 0.1f;

 protected:
  void OnStart() override;
  void Tick() override;

 private:
  void FindGroup();
};

}  // namespace plovik
