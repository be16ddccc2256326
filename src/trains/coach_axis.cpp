/*
 * Steps one axis's parameter along the train's spline and returns the position there; while the
 * train stands or its spline is not initialised, the parameter stays and the axis's own position
 * comes back.
 */
#include "trains/coach_axis.h"

#include "engine/core/clock.h"
#include "trains/coach.h"
#include "trains/loco.h"

namespace plovik {

void CoachAxis::OnCreate() { parent = GetObject().GetInParent<Coach>(); }

Coach* CoachAxis::Car() {
  if (!parent) parent = GetObject().GetInParent<Coach>();
  return parent.Get();
}

glm::vec3 CoachAxis::CalcNextPos(float d) {
  Coach* car = Car();
  Loco* l = car ? car->loco.Get() : nullptr;
  if (!l || l->currentSpeed <= 0 || !l->trainSpline || !l->trainSpline->Initialised()) return TF().Position();
  return l->trainSpline->Advance(mCurrentTF, d * eng::Clock::Get().DeltaTime(), dir);
}

void CoachAxis::ResetValues() {
  dir = 1;
  mCurrentTF = 0;
}

}  // namespace plovik
