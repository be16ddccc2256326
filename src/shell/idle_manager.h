#pragma once
// The start panel of a level in idle mode: starts the built-in layout's
// drawing once the host has finished, offers a skip while it runs, then shows
// the Play/Build choice.

#include "engine/core/object.h"

namespace eng {
class Button;
class CanvasGroup;
}  // namespace eng

namespace plovik {

class CGMenu;

class IdleManager : public eng::Component {
 public:
  static eng::Ref<IdleManager> im;

  bool startAnim = false;
  /// 0 waiting to load, 1 load running, 2 menu shown.
  int animStep = 0;
  eng::Ref<CGMenu> cgmPlay;
  eng::Ref<CGMenu> cgmSkip;
  eng::Ref<eng::Button> playButton;
  eng::Ref<eng::CanvasGroup> cg;
  float initDelay = 0;

  void StartLoading();
  void SkipAnim();
  void Show();
  void SetInteractable();
  void Play();
  void Build();

  /// Seconds after the host and the overlay are gone before the drawing starts.
  static constexpr float kLoadDelay = 1;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void FadeOut(float dt);
  void RunStartSequence();
  /// The Play/Build menu with its rate prompt; the skip panel goes.
  void ShowMenu();
};

}  // namespace plovik
