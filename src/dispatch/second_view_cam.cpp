#include "dispatch/second_view_cam.h"

#include "construction/build_manager.h"
#include "dispatch/game_cam.h"
#include "engine/render/camera.h"
#include "engine/spline/spline_component.h"
#include "shell/game_manager.h"
#include "track/rail_segment.h"

namespace plovik {

eng::Ref<SecondViewCam> SecondViewCam::svc;

namespace {

constexpr float kAbove = 100;

/// The drawn segment's spline while a segment with a free end is drawn in
/// build mode; null otherwise.
const eng::Spline* DrawnSpline() {
  if (!GameManager::gm || GameManager::gm->gameMode != GameManager::GameMode::build) return nullptr;
  const BuildManager* bm = BuildManager::bm.Get();
  if (!bm || !bm->building || !bm->currentRailSegment || !bm->currentRailSegment->meshSpline) return nullptr;
  const eng::Spline& s = bm->currentRailSegment->meshSpline->GetSpline();
  return s.Count() > 1 ? &s : nullptr;
}

}  // namespace

void SecondViewCam::OnCreate() {
  svc = this;
  c = GetObject().Get<eng::Camera>();
  if (c) c->SetEnabled(false);
}

bool SecondViewCam::IsRendering() const { return c && c->Enabled(); }

void SecondViewCam::Tick() {
  if (!c) return;
  const eng::Spline* s = DrawnSpline();
  if (!s) {
    if (c->Enabled()) c->SetEnabled(false);
    return;
  }
  if (!c->Enabled()) c->SetEnabled(true);
  GetTransform().SetPosition(s->Point(1).position + glm::vec3(0, kAbove, 0));
  if (GameCam::gc && GameCam::gc->c) {
    c->orthographicSize = GameCam::gc->c->orthographicSize * kMagnification;
    // It draws what the game camera draws: the night's mask and hatch are
    // left to the night camera, and multiplied over the picture they black it out.
    c->cullingMask = GameCam::gc->c->cullingMask;
  }
}

}  // namespace plovik
