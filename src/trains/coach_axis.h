#pragma once
// One axis of a car: its parameter on the train's spline.

#include "engine/core/object.h"

#include <glm/glm.hpp>

namespace plovik {

class Coach;

class CoachAxis : public eng::Component {
 public:
  /// The axis's parameter (0..1) on the train spline.
  float mCurrentTF = 0;

  eng::Transform& TF() const { return GetTransform(); }

  /// Moves the parameter by d x the scaled frame time along the train spline
  /// and returns the position there (the axis's own position when the train
  /// stands or has no spline yet).
  glm::vec3 CalcNextPos(float d);
  void ResetValues();

 protected:
  void OnCreate() override;

 private:
  Coach* Car();

  eng::Ref<Coach> parent;
  int dir = 1;
};

}  // namespace plovik
