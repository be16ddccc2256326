/*
 * Builds, checks, draws and removes one piece of rail between two connectors. CompleteBuild levels
 * the ends and arms a staged build; Tick then runs one stage per frame, or RunOutstandingStages
 * runs the rest at once, producing two drive segments, the mesh and the links to neighbours.
 * IsValid decides legality from money, terrain and the shape of the curve, and shows the verdict
 * through the material. Removal goes through RemoveSegment, which also refunds and drops bare
 * points, while OnDestroyed unhooks the segment from its connectors. Select and Deselect share the
 * build manager's current segment.
 */
#include "track/rail_segment.h"

#include "construction/build_manager.h"
#include "construction/layout_manager.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/spline/extruder.h"
#include "engine/spline/spline_component.h"
#include "shell/accounting.h"
#include "shell/game_manager.h"
#include "track/drive_segment.h"
#include "track/play_polygon.h"
#include "track/rail_container.h"
#include "track/rail_point.h"
#include "track/rp_connector.h"
#include "track/segment_panel.h"
#include "track/signal.h"
#include "track/switch.h"
#include "trains/loco_shed.h"
#include "trains/platform.h"
#include "tutorial/tutorial_manager.h"

#include <algorithm>
#include <cmath>

namespace plovik {

namespace {
constexpr float kPitchLimit = 0.2f;
constexpr float kFillRate = 4;
constexpr float kFillGuard = 4.5f;
constexpr float kRadToDeg = 57.29578f;
/// The tutorial step up to which the curvature window is widened.
constexpr int kTutorialWideSteps = 6;

bool AnimatedLoadRuns() {
  return LayoutManager::lm && LayoutManager::lm->loadingUserData && LayoutManager::lm->beautifulLoad;
}
}  // namespace

void RailSegment::OnCreate() {
  if (!meshSpline) meshSpline = GetObject().GetInChildren<eng::SplineComponent>(true);
  if (!bse) bse = GetObject().GetInChildren<eng::SplineExtruder>(true);
  if (!cm) cm = bse;
  if (!vm) vm = bse;
  if (bse && meshSpline) bse->SetSpline(meshSpline.Get());
  if (bse && BuildManager::bm) bse->SetSection(BuildManager::bm->baseRailShape);
}

void RailSegment::OnStart() {
  GetObject().SetName("RailSegment");
  if (eng::Transform* parent = RailContainer::Parent()) GetTransform().SetParent(parent, true);
  if (GameManager::gm) GameManager::gm->railSegments.emplace_back(this);
  registered_ = true;
}

void RailSegment::Tick() {
  // Stages 0 to 4 take one frame each and the sixth frame ends the build, since the default stage
  // is what clears completeBuild.
  if (completeBuild) {
    RunStage(buildStep);
    ++buildStep;
  }
  AdvanceFill();
  SyncRailMesh();
}

void RailSegment::SyncRailMesh() {
  if (!cm || cm->MeshVersion() == shownMeshVersion_) return;
  shownMeshVersion_ = cm->MeshVersion();
  auto* r = cm->GetObject().Get<eng::MeshRenderer>();
  if (!r) return;
  r->mesh = std::make_shared<eng::Mesh>(cm->CopyMesh());
  if (cm->GetMaterial()) r->SetMaterial(cm->GetMaterial());
}

void RailSegment::AdvanceFill() {
  if (!bse) return;
  // Outside an animated load a partly extruded rail jumps to full length; during one it waits as
  // it is for StartFill.
  if (bse->To() < 1 && !AnimatedLoadRuns() && !filling) bse->SetTo(1);
  if (!filling) return;
  float dt = eng::Clock::Get().DeltaTime();
  // The guard exceeds the rate so that the last step lands on 1. At 0.1 s a frame adds 0.4, but
  // just below 0.55, which reaches 0.95 at most; from 0.55 on the fill ends at once.
  if (bse->To() < 1 - kFillGuard * dt) {
    bse->SetTo(bse->To() + kFillRate * dt);
  } else {
    bse->SetTo(1);
    filling = false;
  }
}

// The order matters: the direction splines exist before connections are refreshed, and live update
// covers stages 1 to 3 before it is switched off.
void RailSegment::RunStage(int step) {
  switch (step) {
    case 0:
      if (meshSpline) meshSpline->GetSpline().SetLiveUpdate(true);
      break;
    case 1:
      BuildDirectionSplines();
      break;
    case 2:
      if (cm) cm->Rebuild();
      break;
    case 3:
      UpdateConnections();
      break;
    case 4:
      if (meshSpline) meshSpline->GetSpline().SetLiveUpdate(false);
      for (auto& d : directionSplines)
        if (d) d->GetSpline().SetLiveUpdate(false);
      break;
    default:
      completeBuild = false;
      break;
  }
}

void RailSegment::RunOutstandingStages() {
  while (completeBuild) RunStage(buildStep++);
}

void RailSegment::CompleteBuild() {
  if (meshSpline) {
    eng::Spline& sp = meshSpline->GetSpline();
    for (int i = 0; i < std::min(2, sp.Count()); ++i) {
      eng::ControlPoint& cp = sp.EditPoint(i);
      glm::vec3 e = cp.EulerAngles();
      // Read as 0..360, so a pitch of 359.9 is pulled to +0.2.
      e.x = std::clamp(e.x, -kPitchLimit, kPitchLimit);
      cp.SetEulerAngles(e);
    }
    sp.Refresh();
  }
  buildStep = 0;
  completeBuild = true;
}

void RailSegment::BuildDirectionSplines() {
  for (int i = static_cast<int>(driveSegments.size()) - 1; i >= 0; --i)
    if (driveSegments[i]) GetWorld().DestroyImmediate(driveSegments[i]->GetObject());
  driveSegments.clear();
  directionSplines.clear();
  BuildManager* bm = BuildManager::bm.Get();
  for (int i = 0; i < 2; ++i) {
    eng::Object* o = nullptr;
    if (bm && bm->baseDriveSegment) {
      o = &GetWorld().Instantiate(bm->baseDriveSegment, &GetTransform());
    } else {
      o = &GetWorld().Create("DriveSegment", &GetTransform());
    }
    DriveSegment* ds = o->Get<DriveSegment>();
    if (!ds) ds = &o->Add<DriveSegment>();
    driveSegments.emplace_back(ds);
  }
  // A second loop, so that driveSegments already holds both halves when the first BuildSpline
  // runs; i doubles as the direction.
  for (int i = 0; i < 2; ++i) {
    DriveSegment* ds = driveSegments[i].Get();
    if (!ds) continue;
    ds->GetTransform().SetParent(&GetTransform(), true);
    ds->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    ds->BuildSpline(*this, i);
  }
}

void RailSegment::UpdateConnections() {
  std::vector<eng::Ref<DriveSegment>> halves = driveSegments;
  for (auto& d : halves)
    if (d) d->RefreshConnections();
  // A segment with no connector at either end is attached to nothing and removes itself; its
  // signals are not pruned then.
  if (!startCon && !goalCon) {
    RemoveSegment();
    return;
  }
  eng::PruneDead(signals);
}

void RailSegment::UpdateSignals() {
  if (!BuildManager::bm) return;
  std::vector<eng::Ref<Signal>> list = signals;
  for (auto& s : list)
    if (s) BuildManager::bm->UpdateSignalBuild(*s, *this);
}

void RailSegment::MakeStatic(bool yes) {
  auto setGenerators = [&](bool on) {
    // A generator on the segment's own object is skipped, because deactivating it would switch off
    // the whole segment.
    if (cm && &cm->GetObject() != &GetObject()) cm->GetObject().SetActive(on);
    if (meshSpline && &meshSpline->GetObject() != &GetObject()) meshSpline->GetObject().SetActive(on);
    for (auto& d : directionSplines)
      if (d) d->GetObject().SetActive(on);
    for (auto& d : driveSegments)
      if (d) d->GetObject().SetActive(on);
  };
  if (!yes) {
    if (staticMesh) staticMesh->SetActive(false);
    setGenerators(true);
    return;
  }
  // Without a mesh there is nothing to bake and the segment is destroyed on the spot, so callers
  // must not use it afterwards.
  if (!cm || !cm->HasMesh()) {
    GetWorld().DestroyImmediate(GetObject());
    return;
  }
  if (!staticMesh) {
    eng::Object& o = GetWorld().Create("StaticSegment", GetTransform().Parent());
    o.GetTransform().SetPosition(GetTransform().Position());
    auto& r = o.Add<eng::MeshRenderer>();
    if (GameManager::gm) r.SetMaterial(GameManager::gm->railMat);
    staticMesh = &o;
    sMR = &r;
  } else {
    staticMesh->SetActive(true);
  }
  // The mesh is in world coordinates; the baked object stands at the world origin.
  staticMesh->GetTransform().SetPosition(glm::vec3(0.0f));
  sMF = std::make_shared<eng::Mesh>(cm->CopyMesh());
  if (sMR) sMR->mesh = sMF;
  setGenerators(false);
}

void RailSegment::RemoveSegment() {
  // Removing a point removes its segments and removing a segment removes bare points, so calls can
  // come back here; the flag keeps the refund to one.
  if (removing_) return;
  removing_ = true;
  BuildManager* bm = BuildManager::bm.Get();
  if (bm && bm->currentSegment.Get() == this) bm->currentSegment = nullptr;
  if (startCon) ApplyRemove(startCon.Get());
  if (goalCon) ApplyRemove(goalCon.Get());
  for (int i = static_cast<int>(signals.size()) - 1; i >= 0; --i)
    if (signals[i]) GetWorld().Destroy(signals[i]->GetObject());
  if (Accounting::acc) Accounting::acc->RefundObject(this);
  GetWorld().Destroy(GetObject());
}

void RailSegment::ApplyRemove(RPConnector* c) {
  if (!c) return;
  std::erase(c->railSegments, eng::Ref<RailSegment>(this));
  // A switch needs at least two segments on its connector: going from 3 to 2 keeps it, from 2 to 1
  // destroys it.
  if (c->railSegments.size() == 1 && c->rrSwitch) GetWorld().DestroyImmediate(c->rrSwitch->GetObject());
  RailPoint* p = c->prp.Get();
  if (!p) return;
  bool bare = true;
  for (const auto& k : p->connectors)
    if (k && !k->railSegments.empty()) bare = false;
  if (bare) p->RemoveRailPoint();
}

// Runs from OnDestroyed, so also when RemoveSegment was never called; after ApplyRemove the erase
// simply finds nothing. Unlike ApplyRemove it leaves bare points standing.
void RailSegment::Unhook(RPConnector* c) {
  if (!c) return;
  std::erase(c->railSegments, eng::Ref<RailSegment>(this));
  c->CleanList();
  if (c->prp) c->prp->Clean();
}

void RailSegment::OnDestroyed() {
  if (GetWorld().IsUnloading()) return;
  // Our halves must be gone from the registry before the neighbours refresh.
  if (GameManager::gm)
    for (auto& d : driveSegments) std::erase(GameManager::gm->driveSegments, d);
  for (auto& d : driveSegments)
    if (d) d->nextSegments.clear();
  // Signals go with the segment they stand on, whatever removes it.
  for (int i = static_cast<int>(signals.size()) - 1; i >= 0; --i)
    if (signals[i] && signals[i]->rs.Get() == this) GetWorld().Destroy(signals[i]->GetObject());
  Unhook(startCon.Get());
  Unhook(goalCon.Get());
  if (staticMesh) GetWorld().Destroy(*staticMesh);
  if (GameManager::gm) std::erase(GameManager::gm->railSegments, eng::Ref<RailSegment>(this));
}

RPConnector* RailSegment::OtherConnector(const RPConnector* current) const {
  return current == goalCon.Get() ? startCon.Get() : goalCon.Get();
}

void RailSegment::Select() {
  bool startFixed = startCon && startCon->prp && startCon->prp->staticRP;
  bool goalFixed = goalCon && goalCon->prp && goalCon->prp->staticRP;
  if (startFixed && goalFixed) return;
  BuildManager* bm = BuildManager::bm.Get();
  if (bm && bm->currentSegment) bm->currentSegment->Deselect();
  if (bm && bm->currentRP) bm->currentRP->DeSelect();
  if (bm && bm->currentSignal) bm->currentSignal->Deselect();
  // Assigned after the deselect above, which would clear it again when this segment was already
  // current.
  if (bm) bm->currentSegment = this;
  if (SegmentPanel::sp) SegmentPanel::sp->Show(*this);
  // Selection borrows the error material as its highlight.
  SetVolumeMaterial(true);
}

void RailSegment::Deselect() {
  if (BuildManager::bm && BuildManager::bm->currentSegment.Get() == this) BuildManager::bm->currentSegment = nullptr;
  SetVolumeMaterial(false);
}

void RailSegment::SetFinalMaterial() { SetVolumeMaterial(false); }

void RailSegment::SetVolumeMaterial(bool err) {
  showsError_ = err;
  if (!vm || !BuildManager::bm) return;
  const auto& mat = err ? BuildManager::bm->segmentErrorMaterial : BuildManager::bm->segmentBaseMaterial;
  vm->SetMaterial(mat);
  if (auto* r = vm->GetObject().Get<eng::MeshRenderer>(); r && mat) r->SetMaterial(mat);
}

void RailSegment::StartFill() {
  if (bse) filling = true;
}

void RailSegment::CancelAnimation() {
  if (bse) bse->SetTo(1);
  filling = false;
}

eng::SplineComponent* RailSegment::GetCorrectDirectionSpline(glm::vec3 pos) const {
  if (directionSplines.size() < 2) return directionSplines.empty() ? nullptr : directionSplines[0].Get();
  auto first = [&](int i) -> float {
    const auto& s = directionSplines[i];
    // A missing or empty spline counts as very far, so the other one wins; equal distances give
    // the second.
    if (!s || s->GetSpline().Count() == 0) return 1e30f;
    glm::vec3 d = s->GetSpline().Point(0).position - pos;
    return glm::dot(d, d);
  };
  return first(0) < first(1) ? directionSplines[0].Get() : directionSplines[1].Get();
}

DriveSegment* RailSegment::GetOutgoingSegment(const RPConnector* con) const {
  if (driveSegments.empty() || !con) return driveSegments.empty() ? nullptr : driveSegments[0].Get();
  // Compared with squared distances, so a start about 100 units away or more is passed over; if
  // none is nearer, index 0 stands.
  float best = 9999;
  int index = 0;
  glm::vec3 at = con->GetTransform().Position();
  for (int i = 0; i < static_cast<int>(driveSegments.size()); ++i) {
    DriveSegment* d = driveSegments[i].Get();
    if (!d || !d->spline || d->spline->GetSpline().Count() == 0) continue;
    glm::vec3 v = d->spline->GetSpline().Point(0).position - at;
    float dist = glm::dot(v, v);
    if (dist < best) {
      best = dist;
      index = i;
    }
  }
  return driveSegments[index].Get();
}

// --- legality ----------------------------------------------------------------

bool RailSegment::PointInStationOrShed(glm::vec3 p) const {
  if (!GameManager::gm) return false;
  for (const auto& pf : GameManager::gm->platforms)
    if (pf && pf->IsPointInPlatform(p)) return true;
  for (const auto& shed : GameManager::gm->locoSheds)
    if (shed && shed->IsPointInShed(p)) return true;
  return false;
}

void RailSegment::WidenForTutorial(float chord, float& lo, float& hi) {
  // The tutorial's early steps widen the window by twice the chord.
  if (!TutorialManager::tm || TutorialManager::tm->currentStepID > kTutorialWideSteps) return;
  // A chord of 20 moves each limit outwards by 40 degrees.
  lo -= 2 * chord;
  hi += 2 * chord;
}

bool RailSegment::IsValid() {
  if (BuildManager::bm && BuildManager::bm->automaticBuild) return true;
  if (LayoutManager::lm && LayoutManager::lm->loadingUserData) return true;
  bool valid = !(IsIllegal() || setIllegal);
  SetVolumeMaterial(!valid);
  return valid;
}

bool RailSegment::IsIllegal() const {
  if (Accounting::acc && !Accounting::acc->Affordable()) return true;
  if (PlayPolygon::pp && meshSpline && SamplesOffLimits()) return true;
  return CheckAngles();
}

bool RailSegment::CurrentColliders(std::vector<CheckedCollider>& out) {
  out.clear();
  bool built = true;
  auto add = [&](const eng::Collider* c) {
    CheckedCollider entry;
    if (c) {
      entry.id = c->Id();
      entry.transformVersion = c->GetTransform().Version();
      entry.shapeVersion = c->ShapeVersion();
      entry.layer = c->GetObject().Layer();
      // Shape version 0 marks a collider without a built shape, and one such makes the whole list
      // unfit for comparing.
      built = built && entry.shapeVersion != 0;
    }
    out.push_back(entry);
  };
  add(PlayPolygon::pp->mc.Get());
  if (GameManager::gm) {
    for (const auto& pf : GameManager::gm->platforms) add(pf ? pf->CheckCollider() : nullptr);
    for (const auto& shed : GameManager::gm->locoSheds) add(shed ? shed->CheckCollider() : nullptr);
  }
  return built;
}

bool RailSegment::CheckSamples(const std::vector<glm::vec3>& samples) const {
  // Every ray goes straight down from above a sample point, so a platform
  // or shed whose box lies beside the column over all the points meets
  // none of them: only the others are asked, point by point.
  bool finite = true;
  glm::vec2 lo(0.0f), hi(0.0f);
  // Seeded from the first sample; starting at 0 would stretch the column to the world origin.
  if (!samples.empty()) lo = hi = {samples.front().x, samples.front().z};
  for (glm::vec3 p : samples) {
    finite = finite && std::isfinite(p.x) && std::isfinite(p.z);
    lo = glm::min(lo, glm::vec2(p.x, p.z));
    hi = glm::max(hi, glm::vec2(p.x, p.z));
  }
  // With an infinite or NaN coordinate the column means nothing, so every existing collider is
  // kept for the point tests.
  auto near = [&](eng::BoxCollider* c) { return c && (!finite || c->ColumnMayMeet(lo.x, hi.x, lo.y, hi.y)); };
  std::vector<const Platform*>& platforms = nearPlatforms_;
  std::vector<const LocoShed*>& sheds = nearSheds_;
  platforms.clear();
  sheds.clear();
  if (GameManager::gm && !samples.empty()) {
    for (const auto& pf : GameManager::gm->platforms)
      if (pf && near(pf->CheckCollider())) platforms.push_back(pf.Get());
    for (const auto& shed : GameManager::gm->locoSheds)
      if (shed && near(shed->CheckCollider())) sheds.push_back(shed.Get());
  }
  for (glm::vec3 p : samples) {
    if (!PlayPolygon::pp->IsPointInPlayArea(p)) return true;
    for (const Platform* pf : platforms)
      if (pf->IsPointInPlatform(p)) return true;
    for (const LocoShed* shed : sheds)
      if (shed->IsPointInShed(p)) return true;
  }
  return false;
}

bool RailSegment::SamplesOffLimits() const {
  const eng::Spline& spline = meshSpline->GetSpline();
  auto work = [&] {
    for (glm::vec3 p : spline.SamplePoints()) {
      if (!PlayPolygon::pp->IsPointInPlayArea(p)) return true;
      if (PointInStationOrShed(p)) return true;
    }
    return false;
  };
  // While the track is laid by the game itself the tests answer otherwise.
  if (BuildManager::bm && BuildManager::bm->automaticBuild) return work();
  thread_local std::vector<CheckedCollider> now;
  SamplesVerdict& v = samplesVerdict_;
  const eng::TrackedId splineId = meshSpline->Id();
  const std::uint64_t version = spline.Version();
  // The stored verdict holds while the same spline, at the same version, faces colliders unchanged
  // in place, shape and layer.
  if (CurrentColliders(now) && v.known && v.spline == splineId && v.splineVersion == version && v.colliders == now)
    return v.offLimits;
  // The rays bring each collider up to date with its object before they
  // meet it: what is kept is what they saw.
  v.offLimits = CheckSamples(spline.SamplePoints());
  // Read again after the rays, which may have raised versions; if a collider is still unbuilt,
  // known is false and the next call tests afresh.
  v.known = CurrentColliders(v.colliders);
  v.spline = splineId;
  v.splineVersion = version;
  return v.offLimits;
}

float RailSegment::CalcDirectionAngle(glm::vec3 p1, glm::vec3 p2, bool positive) {
  float a = (std::atan2(p2.z, p2.x) - std::atan2(p1.z, p1.x)) * kRadToDeg;
  // From 170 to -170 degrees the raw difference is -340, which becomes a turn of 20.
  if (positive && a < 0) a += 360;
  return a;
}

// True means the shape is not allowed; a spline with fewer than two points counts as such.
bool RailSegment::CheckAngles() const {
  if (!meshSpline || meshSpline->GetSpline().Count() < 2) return true;
  const eng::Spline& sp = meshSpline->GetSpline();
  glm::vec3 p0 = sp.Point(0).position, p1 = sp.Point(1).position;
  glm::vec3 t0 = sp.Point(0).Right(), t1 = sp.Point(1).Right();
  float d = glm::distance(p0, p1);
  float len = sp.Length();
  float m = CalcDirectionAngle(t0, p1 - p0, true);
  // On a circular arc the heading turns by twice the angle between start heading and chord. A
  // chord at 30 degrees expects a turn of 60; one at 330, which is 30 to the other side, expects
  // 300.
  float arc = m < 180 ? 2 * m : 2 * m - 360;
  float w = CalcDirectionAngle(t0, t1, true);
  // Five degrees per unit of chord: 4 units allow 20, below 2 it stays 10, above 6.6 it stays 33.
  float tol = std::clamp(d * 5, 10.0f, 33.0f);
  float lo = arc - tol, hi = arc + tol;
  WidenForTutorial(d, lo, hi);

  if (len < 16) return true;
  if (betweenStatics && len < 32) return true;
  if (w > 150 && w < 210) return true;
  // At most 3 degrees of turn per unit of chord: a chord of 20 permits 60, and the next line
  // mirrors this for turns the other way, down to 300.
  if (w < 180 && w > 3 * d) return true;
  if (w > 180 && 360 - w > 3 * d) return true;
  // q lies 0.625 of the chord straight ahead. An end dead ahead is 0.375 d from it and passes; an
  // end straight to the side is about 1.18 d away and fails. On level ground the limit is near 72
  // degrees off the start heading.
  glm::vec3 q = p0 + t0 * (d / 1.6f);
  glm::vec3 qp = p1 - q;
  if (glm::dot(qp, qp) > d * d) return true;
  // Brings w onto the window's side of the 0/360 seam. With arc 10 and tolerance 33 the window is
  // -23 to 43, so a turn of 350 is compared as -10.
  if (lo < 0 && w > 180) {
    w -= 360;
  } else if (hi > 360 && w < lo) {
    w += 360;
  }
  // Nearly parallel ends skip the window and are judged on the next line by the chord alone: 20
  // degrees aside gives arc 40 and passes, 40 gives 80 and fails.
  if (std::abs(w) > 5 && std::abs(w) < 355) return w > hi || w < lo;
  return !(arc < 60 || arc > 300);
}

}  // namespace plovik
