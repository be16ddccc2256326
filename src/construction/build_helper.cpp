/*
 * Shows the build cursor while track is drawn in build mode and hides it otherwise.
 * BuildManager::UpdateBuild calls SetPosition with the finger's screen point in top offset mode,
 * where Tick only swaps arrow for circle and leaves the placing alone. In the other mode Tick
 * itself keeps the arrow above the end of the drawn curve.
 */
#include "construction/build_helper.h"

#include "construction/build_manager.h"
#include "engine/core/clock.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/spline/spline_component.h"
#include "shell/game_manager.h"
#include "track/play_polygon.h"
#include "track/rail_segment.h"

#include <algorithm>
#include <cmath>

namespace plovik {

eng::Ref<BuildHelper> BuildHelper::bh;

namespace {

/// Length of the circle's stretch part at scale 1.
constexpr float kStretchLength = 42.5f;

const eng::Spline* DrawnSpline() {
  BuildManager* bm = BuildManager::bm.Get();
  if (!bm || !bm->currentRailSegment || !bm->currentRailSegment->meshSpline) return nullptr;
  const eng::Spline& sp = bm->currentRailSegment->meshSpline->GetSpline();
  return sp.Count() >= 2 ? &sp : nullptr;
}

void SetShown(const eng::Ref<eng::Object>& o, bool on) {
  if (o && o->ActiveSelf() != on) o->SetActive(on);
}

}  // namespace

void BuildHelper::OnCreate() { bh = this; }

void BuildHelper::Tick() {
  BuildManager* bm = BuildManager::bm.Get();
  bool buildMode = GameManager::gm && GameManager::gm->gameMode == GameManager::GameMode::build;
  if (!buildMode) {
    if (all && all->ActiveSelf()) {
      SetShown(goalCircle, false);
      SetShown(all, false);
    }
    return;
  }
  if (!bm || !bm->building) {
    SetShown(all, false);
    return;
  }
  SetShown(all, true);
  if (bm->offsetMode == BuildManager::OffsetMode::top) {
    SetShown(arrow, false);
    SetShown(circle, true);
    return;
  }
  SetShown(arrow, true);
  SetShown(circle, false);
  const eng::Spline* sp = DrawnSpline();
  if (!sp) return;
  eng::Transform& tf = GetTransform();
  glm::vec3 r = sp->Point(1).Right();
  tf.SetPosition(sp->Point(1).position + glm::vec3(0, heightOffset, 0));
  // More than 90 degrees off, the arrow jumps to r at once, since blending two nearly opposite
  // directions would pass close to a zero vector.
  if (glm::dot(eng::SafeNormalize(tf.Forward()), eng::SafeNormalize(r)) < 0) tf.SetForward(r);
  float f = std::clamp(6 * eng::Clock::Get().DeltaTime(), 0.0f, 1.0f);
  tf.SetForward(glm::mix(tf.Forward(), r, f));
  float ortho = 0;
  if (eng::Camera* cam = eng::Camera::Main()) ortho = cam->orthographicSize;
  // Grows with the camera view within limits: a size of 180 gives 3, while 120 or less, or no
  // camera, gives 2.
  float s = std::clamp(ortho / 60, 2.0f, 6.0f);
  tf.SetLocalScale(glm::vec3(s));
}

void BuildHelper::SetPosition(glm::vec2 screenPos) {
  if (!PlayPolygon::pp) return;
  eng::Transform& tf = GetTransform();
  tf.SetPosition(PlayPolygon::pp->ProjectScreenPointToSurface(screenPos) + glm::vec3(0, heightOffset, 0));
  const eng::Spline* sp = DrawnSpline();
  if (!sp) return;
  glm::vec3 e = sp->Point(1).position + glm::vec3(0, heightOffset, 0);
  tf.SetForward(e - tf.Position());
  // Stretches the circle from the finger to the curve's end: 85 units apart gives a scale of 2.
  tf.SetLocalScale(glm::vec3(glm::distance(tf.Position(), e) / kStretchLength));
}

}  // namespace plovik
