/*
 * Faces the object along its last step; without movement it returns early, as a zero vector gives
 * no direction.
 */
#include "trains/wheel_group.h"

namespace plovik {

void WheelGroup::Tick() {
  const glm::vec3 p = GetTransform().Position();
  if (p == prevPos) return;
  GetTransform().SetForward(p - prevPos);
  prevPos = p;
}

}  // namespace plovik
