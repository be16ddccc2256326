/*
 * Offsets the sun from the play area by twice its diagonal on each axis (a diagonal of 100 gives
 * -200, 200, 200) and fixes its angle even when there is no play area.
 */
#include "menus/sun.h"

#include "track/play_polygon.h"

namespace plovik {

eng::Ref<Sun> Sun::s;

void Sun::OnCreate() {
  s = this;
  if (PlayPolygon::pp) {
    const auto& pp = *PlayPolygon::pp;
    const float reach = 2 * glm::distance(pp.minExt, pp.maxExt);
    GetTransform().SetPosition(pp.GetTransform().Position() + glm::vec3(-1, 1, 1) * reach);
  }
  GetTransform().SetEulerAngles(glm::vec3(45, 135, 0));
}

}  // namespace plovik
