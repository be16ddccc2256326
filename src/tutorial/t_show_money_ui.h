#pragma once
// The money hint: a note grows, flies to the money display and pays a bonus.

#include "engine/core/object.h"

#include <glm/glm.hpp>

namespace eng {
class Image;
}  // namespace eng

namespace plovik {

class TweenPos;

class T_ShowMoney_UI : public eng::Component {
 public:
  static eng::Ref<T_ShowMoney_UI> sm;

  /// The money note.
  eng::Ref<eng::Image> d;
  /// Where it flies to: the money display.
  eng::Ref<eng::Image> goal;
  bool playing = false;

  /// Starts the fly-in from the screen point of start.
  void Play(eng::Object* start);

  static constexpr float kBonus = 5000;
  static constexpr float kGrowTo = 2;
  static constexpr float kFlyTime = 0.5f;
  /// Interface distance at which the note has arrived.
  static constexpr float kArrived = 5;

 protected:
  void OnCreate() override;
  void Tick() override;
  void OnDestroyed() override;

 private:
  eng::Ref<TweenPos> tp;
  int currentStep = 3;
  glm::vec2 startPos{0.0f};
};

}  // namespace plovik
