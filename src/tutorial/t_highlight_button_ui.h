#pragma once
// The button highlight: a wipe that fills over one button, again and again.

#include "engine/core/object.h"

namespace eng {
class Image;
class RectTransform;
}  // namespace eng

namespace plovik {

class T_HighlightButton_UI : public eng::Component {
 public:
  static eng::Ref<T_HighlightButton_UI> h;

  /// The highlighted button's object.
  eng::Ref<eng::Object> hGO;
  eng::Ref<eng::Image> highlight;
  bool playing = false;

  void ShowButton(eng::Object* b);
  void Play();
  /// Only after ShowButton.
  void Play(float scale);
  void Pause();
  void Stop();

  static constexpr float kFillSpeed = 2;
  /// Unscaled seconds of rest between wipes.
  static constexpr float kRest = 1;

 protected:
  void OnCreate() override;
  void Tick() override;
  void OnDestroyed() override;

 private:
  eng::Ref<eng::RectTransform> bT;
  eng::Ref<eng::RectTransform> hT;
  float hDelay = 0;
};

}  // namespace plovik
