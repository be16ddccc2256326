#pragma once
// The pause screen: fly-in cards and a rail graphic; resume, restart, exit.

#include "engine/core/object.h"

#include <vector>

namespace eng {
class RectTransform;
class CanvasGroup;
}  // namespace eng

namespace plovik {

class TweenPos;

class PauseMenu : public eng::Component {
 public:
  std::vector<eng::Ref<eng::Object>> children;
  /// The four cards, in fly-in order.
  std::vector<eng::Ref<TweenPos>> tweenPos;
  /// The rail graphic; carries a TweenPos.
  eng::Ref<eng::Object> menu;
  eng::Ref<TweenPos> railTween;
  eng::Ref<eng::RectTransform> railTrans;
  eng::Ref<eng::CanvasGroup> cg;
  bool showing = false;

  static constexpr float kFade = 2.5f;

  void Resume();
  void Restart();
  void Exit();

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void Open_();
  void Close_();
  void FadeOut_(float dt);
};

}  // namespace plovik
