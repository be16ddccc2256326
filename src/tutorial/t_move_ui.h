#pragma once
// The finger hint: drags from a start marker to a goal marker, or taps on one.

#include "engine/core/object.h"

#include <glm/glm.hpp>

namespace eng {
class Image;
class RectTransform;
}  // namespace eng

namespace plovik {

class TweenPos;

class T_Move_UI : public eng::Component {
 public:
  static eng::Ref<T_Move_UI> m;

  /// Start and goal markers, filled from 0 to 1.
  eng::Ref<eng::Image> start;
  eng::Ref<eng::Image> end;
  /// Its parent rectangle is what moves.
  eng::Ref<eng::Image> finger;
  /// Shown while the finger is down.
  eng::Ref<eng::Image> tap;
  eng::Ref<eng::Object> startGO;
  eng::Ref<eng::Object> goalGO;
  bool playing = false;
  /// 0 start marker, 1 goal marker, 2 finger in, 3 press, 4 lift.
  int currentStep = 0;

  /// Points the hint from beginning to ending (the same object: a tap).
  void SetUpMove(eng::Object* beginning, eng::Object* ending);
  void Play();
  void Pause();
  void Stop();

  /// Marker fill per unscaled second.
  static constexpr float kFillSpeed = 2;
  /// Parts of the screen beyond which the finger comes from another side.
  static constexpr float kEdge = 0.7f;
  static constexpr float kMoveTime = 1;
  static constexpr float kTapTime = 0.1f;

 protected:
  void OnCreate() override;
  void Tick() override;
  void OnDestroyed() override;

 private:
  void Reset();
  void Mirror_();
  void ImagesOff_();
  bool Moved_();
  glm::vec2 Offset_(const eng::RectTransform& marker) const;
  void StepMarker_(eng::Image& img, glm::vec2 pos, int next);
  void StepFinger_();
  void StepPress_();
  void StepLift_();

  eng::Ref<eng::RectTransform> startT;
  eng::Ref<eng::RectTransform> endT;
  eng::Ref<eng::RectTransform> fT;
  glm::vec2 startPos{0.0f};
  glm::vec2 goalPos{0.0f};
  bool uiAnim = false;
  eng::Ref<TweenPos> fTw;
  glm::vec3 initPosS{0.0f};
  glm::vec3 initPosG{0.0f};
  bool justTapping = false;
  bool mirror = false;
  bool resetRequired = false;
};

}  // namespace plovik
