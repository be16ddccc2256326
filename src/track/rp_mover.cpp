/*
 * Holds a drag handle at an offset towards negative z from its rail point and turns a finger
 * position into a movement of that point. Tick derives the handle's place, its size and the
 * connecting line from the point and the camera zoom, so no layout is stored between frames. Show
 * and Hide switch the handle, its collider and the line together.
 */
#include "track/rp_mover.h"

#include "construction/build_manager.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "track/play_polygon.h"
#include "track/rail_point.h"

#include <algorithm>

namespace plovik {

namespace {
// A size of 50 gives 1.3, a size of 20 gives 0.7 and is raised to 1, and from 235 up the result
// stays at 5.
float HandleScale() {
  eng::Camera* cam = eng::Camera::Main();
  float size = cam ? cam->orthographicSize : 50;
  return std::clamp(size / 50 + 0.3f, 1.0f, 5.0f);
}
}  // namespace

void RPMover::OnCreate() {
  if (!bc) bc = GetObject().Get<eng::BoxCollider>();
}

void RPMover::OnStart() { prp = GetObject().GetInParent<RailPoint>(); }

void RPMover::Tick() {
  if (!prp) return;
  eng::Camera* cam = eng::Camera::Main();
  float size = cam ? cam->orthographicSize : 50;
  GetTransform().SetLocalScale(glm::vec3(HandleScale()));
  glm::vec3 at = prp->GetTransform().Position();
  GetTransform().SetPosition(at - glm::vec3(0, 0, 1) * size * 0.25f);
  GetTransform().SetEulerAngles({-90, 0, 0});
  if (eng::Object* line = prp->rmLine.Get()) {
    glm::vec3 here = GetTransform().Position();
    line->GetTransform().SetPosition((at + here) * 0.5f - glm::vec3(0, 0.1f, 0));
    line->GetTransform().SetForward(here - at);
    line->GetTransform().SetLocalScale(glm::vec3(glm::distance(at, here) / 20));
  }
}

void RPMover::MoveRailPoint(glm::vec2 screenPoint) {
  if (!prp || !PlayPolygon::pp) return;
  // The lift grows with the square of the screen height: 1000 pixels give 200, 2000 give 800.
  if (BuildManager::bm && BuildManager::bm->offsetMode == BuildManager::OffsetMode::top) {
    float h = static_cast<float>(eng::Camera::ScreenSize().y);
    screenPoint.y += h * h / 5000;
  }
  prp->UpdateMovement(PlayPolygon::pp->ProjectScreenPointToSurface(screenPoint));
}

void RPMover::Show() {
  if (!prp) prp = GetObject().GetInParent<RailPoint>();
  GetObject().SetActive(true);
  if (prp && prp->rmLine) prp->rmLine->SetActive(true);
  // Lays the handle out at once, so it does not appear for a frame at its old place.
  Tick();
  if (bc) bc->SetEnabled(true);
}

void RPMover::Hide() {
  if (bc) bc->SetEnabled(false);
  if (prp && prp->rmLine) prp->rmLine->SetActive(false);
  GetObject().SetActive(false);
}

}  // namespace plovik
