#pragma once
// One arrow of the route guide: a filled image stretched on screen between
// two scene objects; it fills in and then wiggles.

#include "engine/core/object.h"

#include <glm/glm.hpp>

namespace eng {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace eng

namespace plovik {

class TGArrow : public eng::Component {
 public:
  eng::Ref<eng::Object> start;
  eng::Ref<eng::Object> goal;
  /// Screen points of the two ends.
  glm::vec3 startPoint{0.0f};
  glm::vec3 goalPoint{0.0f};
  /// Drawn length in canvas units.
  float dist = 0;
  eng::Ref<eng::RectTransform> rt;
  eng::Ref<eng::CanvasGroup> cg;
  eng::Ref<eng::Image> i;
  float fillAnimDelay = 0;
  /// Fill per second.
  float fillSpeed = 1;
  bool fillAnim = false;
  float animDelay = 0;
  float animTrigger = 0.33f;

  void ShowConnection(eng::Object& start, eng::Object& goal, glm::vec4 c);
  void SetFillAnim(float fillDelay, float speed);
  void Hide();
  /// Length allowance of an arrow starting at a train, by zoom.
  float CamScale() const;

  /// Shorter arrows hide themselves.
  static constexpr float kMinLength = 50;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void Place(float scale);
  void Wiggle(float dt);
  void StepFill(float dt);
};

}  // namespace plovik
