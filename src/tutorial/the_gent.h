#pragma once
// The gentleman host: drops in with his bubble, talks, laughs, flies and
// drops out.

#include "engine/core/object.h"

namespace eng {
class Animator;
class CanvasGroup;
}  // namespace eng

namespace plovik {

class TheGent : public eng::Component {
 public:
  static eng::Ref<TheGent> g;

  /// Body: states "In_Default", "Out_Drop"; triggers "IN_drop", "OUT_drop".
  eng::Ref<eng::Animator> main;
  /// Integer "state": 0 still, 1 laughing, 2 talking.
  eng::Ref<eng::Animator> beard;
  /// Triggers "stretchF", "turnF".
  eng::Ref<eng::Animator> fly;
  /// In, and the bubble fully shown.
  bool visible = false;
  eng::Ref<eng::CanvasGroup> bubble;
  /// Optional: the whole host view.
  eng::Ref<eng::CanvasGroup> majorCV;
  bool appearing = false;
  bool disappearing = false;
  /// Unscaled seconds of laughing left.
  float laughTime = 0;
  /// Unscaled seconds of the drop-in so far.
  float dropInDelay = 0;
  /// Unscaled seconds since he became invisible during a drop-out.
  float dropOutTime = 0;

  static constexpr float kDropIn = 2.3f;
  /// Bubble alpha per second.
  static constexpr float kBubbleFade = 3;
  static constexpr float kDropOut = 0.7f;

  void Appear();
  void Disappear();
  void Laugh(float duration);
  void Fly();

  bool Laughing() const { return laughing; }
  bool Talking() const { return talking; }

 protected:
  void OnCreate() override;
  void Tick() override;
  void OnDisabled() override;

 private:
  void StepAppearing_(float dt);
  void StepDisappearing_(float dt);
  void StepLaugh_(float dt);
  void StepTalk_();
  void BecomeVisible_();
  bool laughing = false;
  bool talking = false;
};

}  // namespace plovik
