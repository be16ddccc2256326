/*
 * Sets local y to kRestHeight at creation, reusing the world x and z.
 */
#include "menus/paper_selector.h"

namespace plovik {

void PaperSelector::OnCreate() {
  const glm::vec3 p = GetTransform().Position();
  GetTransform().SetLocalPosition({p.x, kRestHeight, p.z});
}

}  // namespace plovik
