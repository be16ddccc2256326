#pragma once
// The play-mode menu: next train, next station, next point of interest and
// fast forward. Its rectangle parents the sheds' dispatch panels.

#include "engine/core/object.h"

namespace eng {
class RectTransform;
class CanvasGroup;
}  // namespace eng

namespace plovik {

class InGameMenu : public eng::Component {
 public:
  static eng::Ref<InGameMenu> igm;
  static eng::Ref<InGameMenu> dynIgm;

  /// This copy lives in the dynamic in-game canvas.
  bool dyn = false;
  eng::Ref<eng::RectTransform> rt;
  eng::Ref<eng::CanvasGroup> cg;
  int currentTrainID = 0;
  int currentPlatformID = 0;
  bool fastForward = false;
  /// Nothing lowers it.
  float slowDownCooldown = 60;
  float slowDownTime = 0;
  bool slowDown = false;

  static constexpr float kFade = 2;
  static constexpr float kFastScale = 2.5f;

  void JumpToNextTrain();
  void JumpToNextStation();
  void ShowNextPOI();
  void FastForward();
  void BackToNormal();
  void SlowDown();

 protected:
  void OnCreate() override;
  void Tick() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  void FadeIn_(float dt);
  void FadeOut_(float dt);
  void Ramp_();
  /// Fast-forward scale carried across the level state's reset to 1; 0 when none.
  float held_ = 0;
};

}  // namespace plovik
