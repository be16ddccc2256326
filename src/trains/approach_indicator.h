#pragma once
// A train's goal marker in its colour: over its stop platform until the stop
// is served, then over its exit shed. Pooled by the train registry.

#include "engine/core/object.h"

#include <glm/glm.hpp>

namespace eng {
class MeshRenderer;
}

namespace plovik {

class Loco;
class TweenPosGO;

class ApproachIndicator : public eng::Component {
 public:
  /// Marker colours (their order differs from the colour numbers).
  enum class Color { red, blue, green, yellow, turq };

  Color color = Color::red;
  eng::Ref<TweenPosGO> tpgo;
  eng::Ref<eng::MeshRenderer> mr;
  eng::Ref<Loco> l;

  void SetPlatform(Loco& loco);
  void SetGoal(Loco& loco);
  /// Flies off past the end shed, then returns to the pool.
  void Remove();
  /// Moves the game camera to the marker's train.
  void ShowAccordingTrain();
  /// Eases the marker from where it is to goal over 1 s (world space).
  void TweenTo(glm::vec3 goal);
  bool Tweening() const { return tweenPlaying_; }
  bool Removing() const { return removing; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void Tick() override;

 private:
  void Claim(Loco& loco);
  void LeaveStacks();
  void StepTween();

  bool removing = false;
  glm::vec3 tweenFrom_{0.0f};
  glm::vec3 tweenTo_{0.0f};
  float tweenT_ = 0;
  bool tweenPlaying_ = false;
};

}  // namespace plovik
