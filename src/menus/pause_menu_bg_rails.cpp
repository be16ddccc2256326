/*
 * Gives the object a new random roll of up to 8 degrees either way on each enable, replacing its
 * previous rotation.
 */
#include "menus/pause_menu_bg_rails.h"

#include "engine/core/random.h"

#include <glm/gtc/quaternion.hpp>

namespace plovik {

void PauseMenuBGRails::OnEnabled() {
  const float tilt = eng::Random::Range(-8.0f, 8.0f);
  GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(tilt), glm::vec3(0, 0, 1)));
}

}  // namespace plovik
