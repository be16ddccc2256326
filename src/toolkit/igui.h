#pragma once
// Root of a level's in-game canvas. The other elements find the canvas, its
// size and scale factor through it; the loading overlay fades it out and in
// around scene changes.

#include "engine/core/object.h"

namespace eng {
class Canvas;
class CanvasGroup;
class RectTransform;
}  // namespace eng

namespace plovik {

class IGUI : public eng::Component {
 public:
  static eng::Ref<IGUI> igui;
  /// This instance is the second root (registers as dynIgui).
  bool dyn = false;
  static eng::Ref<IGUI> dynIgui;
  eng::Ref<eng::Canvas> c;
  eng::Ref<eng::RectTransform> rt;
  eng::Ref<eng::CanvasGroup> cg;
  bool hide = true;

  /// On the main root also shows the second one.
  void Show();
  /// On the main root also hides the second one.
  void Hide();
  /// Button: build -> play when every connection is complete; in play the return prompt.
  void ToggleBuildPlay();
  /// Button.
  void Pause();
  /// Button: loads scene 14.
  void Tut_LoadNext();

  /// Canvas units per second of unscaled time.
  static constexpr float kFadeSpeed = 1;

 protected:
  void OnCreate() override;
  void Tick() override;
};

}  // namespace plovik
