/*
 * Stands a turn handle on one of the four sides of a rail point and rotates the point towards the
 * finger. Show picks the side through GetDirection, and Tick and RotateRailPoint then both work
 * from the stored side. Tick itself does not pick again, so the handle keeps its side while the
 * point turns.
 */
#include "track/rp_rotator.h"

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "track/play_polygon.h"
#include "track/rail_point.h"

#include <algorithm>

namespace plovik {

namespace {
float HandleScale() {
  eng::Camera* cam = eng::Camera::Main();
  float size = cam ? cam->orthographicSize : 50;
  return std::clamp(size / 50 + 0.3f, 1.0f, 5.0f);
}

// The numbering must match the order of the options in GetDirection, or the line would point to
// another side than the handle.
glm::vec3 SideAxis(const eng::Transform& t, int dir) {
  switch (dir) {
    case 0:
      return t.Forward();
    case 1:
      return t.Right();
    case 2:
      return -t.Forward();
    default:
      return -t.Right();
  }
}
}  // namespace

void RPRotator::OnCreate() {
  if (!bc) bc = GetObject().Get<eng::BoxCollider>();
}

void RPRotator::OnStart() {
  if (!prp) prp = GetObject().GetInParent<RailPoint>();
}

void RPRotator::GetDirection() {
  if (!prp) return;
  const eng::Transform& t = prp->GetTransform();
  glm::vec3 p = t.Position();
  glm::vec3 options[4] = {p + t.Forward(), p + t.Right(), p - t.Forward(), p - t.Right()};
  int best = 0;
  // Picks the side lying furthest towards negative z. With forward along +z the offsets are 1, 0,
  // -1 and 0, so side 2 wins and the yaw is 90. On a tie the lower index stays.
  for (int i = 1; i < 4; ++i)
    if (options[i].z < options[best].z) best = i;
  dir = best;
  static constexpr float kYaw[4] = {270, 0, 90, 180};
  GetTransform().SetLocalEulerAngles({-90, kYaw[best], 0});
}

void RPRotator::Tick() {
  if (!prp) return;
  float scale = HandleScale();
  GetTransform().SetLocalScale(glm::vec3(scale));
  if (eng::Object* line = prp->rmLine.Get()) {
    glm::vec3 axis = SideAxis(prp->GetTransform(), dir);
    line->GetTransform().SetForward(axis);
    // The line's centre lies 4.5 units out at scale 1 and 9 at scale 2, so it grows with the
    // handle.
    line->GetTransform().SetPosition(prp->GetTransform().Position() + axis * 9.0f * scale / 2.0f -
                                     glm::vec3(0, 0.1f, 0));
    line->GetTransform().SetLocalScale(glm::vec3(0.5f * scale));
  }
}

void RPRotator::RotateRailPoint(glm::vec2 screenPoint) {
  if (!prp || !PlayPolygon::pp) return;
  glm::vec3 target = PlayPolygon::pp->ProjectScreenPointToSurface(screenPoint);
  prp->Rotate(target - prp->GetTransform().Position(), dir);
}

void RPRotator::Show() {
  if (!prp) prp = GetObject().GetInParent<RailPoint>();
  GetObject().SetActive(true);
  if (bc) bc->SetEnabled(true);
  if (prp && prp->rmLine) prp->rmLine->SetActive(true);
  GetDirection();
}

void RPRotator::Hide() {
  if (bc) bc->SetEnabled(false);
  if (prp && prp->rmLine) prp->rmLine->SetActive(false);
  GetObject().SetActive(false);
}

}  // namespace plovik
