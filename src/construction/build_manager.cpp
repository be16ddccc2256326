/*
 * Turns finger input and scripted points into track, rail points, switches and signals. A segment
 * passes through StartBuild, repeated UpdateBuild calls and CompleteBuild, which share currentRP,
 * currentConnector and currentRailSegment; the first update appends the two control points that
 * later updates move. Where a finished curve needs a new point in the middle of a track, the old
 * piece is removed and p1, p2 and nrp are left for RunQueue, which draws two replacement pieces
 * through the same calls, one per tick. Signals go through their own start, update and idle calls
 * around currentSignal.
 */
#include "construction/build_manager.h"

#include "construction/architect.h"
#include "construction/build_helper.h"
#include "construction/layout_manager.h"
#include "construction/save_reminder.h"
#include "engine/core/clock.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/spline/spline_component.h"
#include "engine/storage/settings_store.h"
#include "shell/accounting.h"
#include "shell/game_manager.h"
#include "shell/prefs.h"
#include "shell/statistics.h"
#include "toolkit/boom_box.h"
#include "track/drive_segment.h"
#include "track/play_polygon.h"
#include "track/rail_container.h"
#include "track/rail_point.h"
#include "track/rail_segment.h"
#include "track/rp_connector.h"
#include "track/signal.h"
#include "track/signal_panel.h"
#include "track/snapper.h"
#include "track/switch.h"
#include "trains/loco_shed.h"
#include "trains/platform.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/twc_ato_b.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace plovik {

eng::Ref<BuildManager> BuildManager::bm;

namespace {

constexpr float kRadToDeg = 57.29578f;
constexpr glm::vec3 kUp{0, 1, 0};
constexpr glm::vec3 kWorldForward{0, 0, 1};
/// Squared distance under which a finger's move only refreshes the curve.
constexpr float kSmallMove = 1;
/// Squared distance within which an end joins an existing rail point.
constexpr float kJoinDistance = 4;
/// Squared radius within which a tangential end takes a segment's end point.
constexpr float kTangentialEnd = 625;
/// Squared distance under which new track comes too close to other track.
constexpr float kTooClose = 30;
/// Squared distance within which a free end joins the side of other track.
constexpr float kTangentialJoin = 25;
// How far a new switch stands from its connector, along the connector's right axis.
constexpr float kSwitchOffset = 4;

float Squared(float x) { return x * x; }

float Dist2(glm::vec3 a, glm::vec3 b) {
  glm::vec3 d = a - b;
  return glm::dot(d, d);
}

/// Whether the curve passes closer to p than kTooClose (squared): its cheap
/// distance bound first, the nearest point only when that bound lets it.
bool TooCloseTo(const eng::Spline& sp, glm::vec3 p) {
  return Squared(sp.DistanceBound(p)) < kTooClose && Dist2(sp.PositionAt(sp.NearestT(p)), p) < kTooClose;
}

/// v turned about the vertical by degrees, clockwise seen from above.
glm::vec3 Turned(glm::vec3 v, float degrees) { return glm::angleAxis(glm::radians(degrees), kUp) * v; }

GameManager* Gm() { return GameManager::gm.Get(); }

// Null for a missing segment or one without a mesh spline. A spline without points still comes
// back, so callers check Count or Initialised before reading it.
eng::Spline* SplineOf(const RailSegment* s) {
  if (!s || !s->meshSpline) return nullptr;
  return &s->meshSpline->GetSpline();
}

glm::vec3 PosOf(const eng::Component* c) { return c->GetTransform().Position(); }

/// The connector of R that faces a start point s: [1] when strictly nearer.
int FacingIndex(const RailPoint& r, glm::vec3 s) {
  // The fallback to 0 also covers a list that is empty or holds a dead first entry, so callers
  // still have to test connectors[k] before using it.
  if (r.connectors.size() < 2 || !r.connectors[0] || !r.connectors[1]) return 0;
  return Dist2(PosOf(r.connectors[1].Get()), s) < Dist2(PosOf(r.connectors[0].Get()), s) ? 1 : 0;
}

// Track between two such points is not kept as one piece: MarkJoin flags it and completion puts a
// free point in its middle.
bool IsFixed(const RailPoint& r) { return r.startPoint || r.staticRP; }

/// Sets both handles of a control point along its right axis.
void SetPointHandles(eng::ControlPoint& p, float d) {
  glm::vec3 r = p.Right();
  p.inHandle = -d * r;
  p.outHandle = d * r;
}

/// Turns a control point's right axis; its handles keep their length and follow.
void SetPointRight(eng::ControlPoint& p, glm::vec3 right) {
  // The length comes from the out handle alone; both handles are then rebuilt with it, so an
  // uneven pair ends up even.
  float d = glm::length(p.outHandle);
  p.SetRight(eng::SafeNormalize(right));
  SetPointHandles(p, d);
}

}  // namespace

// --- lifetime ---------------------------------------------------------------

void BuildManager::OnCreate() {
  bm = this;
  raster = true;
  offsetMode = Prefs::Store().GetInt("offsetMode", 0) != 0 ? OffsetMode::top : OffsetMode::none;
  editorRasterOverride = false;  // a development switch of the level editor only
}

void BuildManager::Tick() {
  // Runs in every game mode, so a queued rebuild goes on even after build mode has been left; only
  // the pencil sound depends on the mode.
  RunQueue();
  if (Gm() && Gm()->gameMode == GameManager::GameMode::build) StopPencilSoundWhenIdle();
}

void BuildManager::StopPencilSoundWhenIdle() {
  // FreeEnd sets the count to 0 at each noticeable move of the end, so the sound stops once 0.1
  // has passed without one. The jump to -100 afterwards keeps Stop from being called again on the
  // following ticks.
  soundStopDelay += eng::Clock::Get().DeltaTime();
  if (soundStopDelay > 0.1f) {
    soundStopDelay = -100;
    if (BoomBox::bb) BoomBox::bb->Stop(BoomBox::SoundCategory::Scribble);
  }
}

bool BuildManager::TutorialRuns() const { return bool(TutorialManager::tm); }

bool BuildManager::LayoutLoading() const { return LayoutManager::lm && LayoutManager::lm->loadingUserData; }

// --- selection and housekeeping ----------------------------------------------

void BuildManager::ToggleRailPointSelection(RailPoint* rp) {
  if (!rp) return;
  if (rp != currentRP.Get()) {
    rp->Select();
    return;
  }
  // Only this branch writes currentRP here; the selecting branch above leaves everything to
  // Select.
  currentRP->DeSelect();
  currentRP = nullptr;
}

void BuildManager::DestroyCurrentRP() {
  if (!currentRP) return;
  currentRP->RemoveRailPoint();
  CleanRailpoints();
}

void BuildManager::CleanRailpoints() {
  if (!Gm()) return;
  auto& ds = Gm()->driveSegments;
  // Runs backwards so that an erase shifts only entries that were already visited.
  for (int i = static_cast<int>(ds.size()) - 1; i >= 0; --i)
    if (!ds[i]) ds.erase(ds.begin() + i);
  // Index loop: cleaning may remove points from the registry.
  auto& rps = Gm()->railPoints;
  for (std::size_t i = 0; i < rps.size(); ++i)
    if (rps[i]) rps[i]->Clean();
}

bool BuildManager::IsntInList(const DriveSegment* ds) const {
  // Without a game manager there is no list, and the segment counts as not listed.
  if (!Gm()) return true;
  for (const auto& d : Gm()->driveSegments)
    if (d.Get() == ds) return false;
  return true;
}

// --- drawing a segment --------------------------------------------------------

void BuildManager::StartBuild(glm::vec2 screenPos) {
  if (!PlayPolygon::pp) return;
  StartBuild(PlayPolygon::pp->ProjectScreenPointToSurface(screenPos));
}

// Picks the connector of currentRP on p's side as the start of a drawing. It refuses while the
// tutorial blocks building, unless the build is scripted, and at buffer stops and start points.
// The start point test comes after currentConnector is set, so that field can change even when the
// result is false.
bool BuildManager::BeginAt(glm::vec3 p) {
  if (TutorialRuns() && TutorialManager::tm->blockBuild && !autoCompleteBuild && !automaticBuild) return false;
  if (!currentRP) return false;
  currentRP->UpdateMoveLength();
  RPConnector* c = currentRP->GetCloseConnector(p);
  if (!c || !c->prp || c->prp->bufferStop) return false;
  currentConnector = c;
  auto& list = c->railSegments;
  for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i)
    if (!list[i]) list.erase(list.begin() + i);
  if (c->prp->startPoint) return false;
  c->prp->activeConnector = c;
  return true;
}

void BuildManager::StartBuild(glm::vec3 worldPos) {
  if (!BeginAt(worldPos)) return;
  RPConnector* c = currentConnector.Get();
  eng::Object& o = GetWorld().Instantiate(baseRailSegment, RailContainer::Parent());
  RailSegment* seg = o.Get<RailSegment>();
  if (!seg) {
    GetWorld().DestroyImmediate(o);
    return;
  }
  // The segment is in its connector's list from the start, before its curve has points. Dropping
  // or moving it later therefore needs DetachDrawnSegment, and counts over that list have to
  // expect the segment being drawn.
  c->railSegments.push_back(seg);
  currentRailSegment = seg;
  seg->startCon = c;
  if (eng::Spline* sp = SplineOf(seg)) sp->SetLiveUpdate(true);
  if (Accounting::acc) Accounting::acc->UpdateTransaction(seg, false);
  building = true;
}

void BuildManager::RestartBuild(glm::vec3 worldPos) { TryRestartBuild(worldPos); }

// Moves the drawing to another connector while keeping the same segment object. The emptied spline
// sends the next UpdateBuild through FirstUpdate, which lays out both points afresh. When BeginAt
// refuses, the segment is left untouched.
bool BuildManager::TryRestartBuild(glm::vec3 worldPos) {
  if (!BeginAt(worldPos)) return false;
  RailSegment* seg = currentRailSegment.Get();
  if (!seg) return false;
  RPConnector* c = currentConnector.Get();
  c->railSegments.push_back(seg);
  if (eng::Spline* sp = SplineOf(seg)) {
    sp->Clear();
    sp->SetLiveUpdate(true);
  }
  seg->startCon = c;
  if (Accounting::acc) Accounting::acc->UpdateTransaction(seg, false);
  building = true;
  return true;
}

void BuildManager::UpdateBuild(glm::vec2 screenPos) {
  if (offsetMode == OffsetMode::top) {
    if (BuildHelper::bh) BuildHelper::bh->SetPosition(screenPos);
    auto h = static_cast<float>(eng::Camera::ScreenSize().y);
    // Lifts the end of the curve above the finger by a share that grows with the window: 200
    // pixels at a height of 1000, 800 at 2000. BuildHelper has already been given the unshifted
    // point, so its circle stretches from the finger to the curve's end.
    screenPos.y += h / 5000.0f * h;  // screen y grows upwards
  }
  if (!PlayPolygon::pp) return;
  UpdateBuild(PlayPolygon::pp->ProjectScreenPointToSurface(screenPos));
}

// Gives both ends the same handle length along their present right axes, so it has to run after a
// change of direction. The drawing code passes half the distance from the connector to the finger.
void BuildManager::SetHandles(RailSegment& segment, float d) const {
  eng::Spline* sp = SplineOf(&segment);
  if (!sp || sp->Count() < 2) return;
  SetPointHandles(sp->EditPoint(0), d);
  SetPointHandles(sp->EditPoint(1), d);
}

// Takes the segment out of the lists at both of its ends. It reads startCon and goalCon from the
// segment, so it has to run before the segment is destroyed.
void BuildManager::DetachDrawnSegment(RailSegment& seg) {
  for (RPConnector* con : {seg.startCon.Get(), seg.goalCon.Get()}) {
    if (!con) continue;
    std::erase_if(con->railSegments, [&](const eng::Ref<RailSegment>& r) { return r.Get() == &seg; });
    con->CleanList();
    if (con->prp) con->prp->Clean();
  }
}

void BuildManager::DeselectOthers() {
  if (!Gm()) return;
  for (const auto& rp : Gm()->railPoints)
    if (rp && rp != currentRP.Get()) rp->DeSelect();
}

// One step of the drawing: settle which connector the curve leaves from, lay out the curve if it
// is empty, then choose how its end behaves. currentConnector is known to be set and nearest to
// the finger once the first block is passed, and the helpers called below rely on that.
void BuildManager::UpdateBuild(glm::vec3 newPoint) {
  RailSegment* seg = currentRailSegment.Get();
  if (!seg || !currentRP) return;
  eng::Spline* sp = SplineOf(seg);
  if (!sp) return;
  if (Accounting::acc) Accounting::acc->UpdateTransaction(seg, false);
  RPConnector* c = currentConnector.Get();
  RPConnector* nearer = currentRP->GetCloseConnector(newPoint);
  // The finger has crossed to the other side of the start point. The segment is unhooked, started
  // again at the other connector and updated once more with the same point; its curve is empty by
  // then, so that call builds it new.
  if (!c || nearer != c) {
    if (!nearer) return;
    DetachDrawnSegment(*seg);
    if (!TryRestartBuild(PosOf(nearer))) return;
    UpdateBuild(newPoint);
    return;
  }
  if (sp->Count() == 0) {
    FirstUpdate(*seg, newPoint);
    return;
  }
  if (sp->Count() < 2) return;
  // A finger that rests within 1 unit of the end keeps the earlier decision about joins, and the
  // flags stay as they are. Automatic builds and layout loading send exact points and must reach
  // the tests below even when the point has not changed.
  if (!automaticBuild && !LayoutLoading() && Dist2(newPoint, sp->Point(1).position) <= kSmallMove) {
    sp->Refresh();
    return;
  }
  seg->IsValid();  // colours the segment from the previous update's state
  // The tests below only ever switch these flags on, so they are cleared first; otherwise a join
  // the finger has already left would still steer CompleteSegment.
  seg->setIllegal = false;
  seg->betweenStatics = false;
  seg->tangential = false;
  // The order sets the priority: a rail point in reach wins over the side of another track, and
  // the end is free only when neither takes it.
  if (!CloseOntoRailPoint(*seg, newPoint) && !JoinTangentially(*seg, newPoint)) FreeEnd(*seg, newPoint);
  sp->Refresh();
}

void BuildManager::FirstUpdate(RailSegment& seg, glm::vec3 p) {
  eng::Spline& sp = *SplineOf(&seg);
  RPConnector* c = currentConnector.Get();
  glm::vec3 start = PosOf(c->prp.Get());
  eng::ControlPoint s{.position = start};
  eng::ControlPoint e{.position = p};
  glm::vec3 rS = eng::SafeNormalize(PosOf(c) - start);
  s.SetRight(rS);
  // The chord of an arc lies halfway between its two end tangents, so the end turns by twice the
  // angle to the chord. Straight ahead, a is 0 and turning Forward by 90 gives the start's own
  // Right; a finger 30 degrees off turns the end by 60.
  float a = CalcDirectionAngle(rS, eng::SafeNormalize(p - start));
  // The end tangent of the circular arc that leaves S along rS through E.
  e.SetRight(Turned(s.Forward(), 2 * a + 90));
  sp.Append(s);
  sp.Append(e);
  SetHandles(seg, glm::distance(PosOf(c), p) / 2);
  seg.setIllegal = false;
  if (NewTrackTooClose()) seg.setIllegal = true;
  sp.Refresh();
}

// Puts the end on the centre of r and turns it against the connector that faces the start. If that
// connector is missing, the end stays where it was. Handles are not touched, so both callers run
// SetHandles afterwards.
void BuildManager::EndOnRailPoint(RailSegment& seg, RailPoint& r) {
  eng::Spline& sp = *SplineOf(&seg);
  int k = FacingIndex(r, sp.Point(0).position);
  if (r.connectors.size() > static_cast<std::size_t>(k) && r.connectors[k]) {
    eng::ControlPoint& e = sp.EditPoint(1);
    e.SetRight(eng::SafeNormalize(-r.connectors[k]->GetTransform().Forward()));
    e.position = PosOf(&r);
  }
}

// Shared by both ways of ending on an existing point. betweenStatics makes CompleteSegment divide
// the curve with a new point instead of keeping it; setIllegal marks an end on a buffer stop.
void BuildManager::MarkJoin(RailSegment& seg, const RailPoint& r) const {
  const RPConnector* c = currentConnector.Get();
  if (c && c->prp && IsFixed(*c->prp) && IsFixed(r)) seg.betweenStatics = true;
  if (r.bufferStop) seg.setIllegal = true;
}

// Takes the end to a rail point in snapping range. The handle length is measured to the finger p,
// not to the point, so it still changes a little while the end itself stays caught.
bool BuildManager::CloseOntoRailPoint(RailSegment& seg, glm::vec3 p) {
  int k = ClosingCircle(p);
  if (k < 0 || !Gm() || k >= static_cast<int>(Gm()->railPoints.size())) return false;
  RailPoint* r = Gm()->railPoints[k].Get();
  if (!r) return false;
  MarkJoin(seg, *r);
  EndOnRailPoint(seg, *r);
  SetHandles(seg, glm::distance(PosOf(currentConnector.Get()), p) / 2);
  return true;
}

bool BuildManager::JoinTangentially(RailSegment& seg, glm::vec3 p) {
  int j = TangentialSegment(p);
  // Stays off while a layout loads, so a loaded end never splits a track it happens to touch.
  if (j < 0 || LayoutLoading() || !Gm()) return false;
  RailSegment* x = Gm()->railSegments[j].Get();
  eng::Spline* xs = SplineOf(x);
  if (!xs) return false;
  seg.tangential = true;
  DeselectOthers();
  float t = xs->NearestT(p);
  glm::vec3 q = xs->PositionAt(t);
  glm::quat o = xs->OrientationAt(t);
  RPConnector* candidate = nullptr;
  // Close to an end of the other track, its existing point is taken instead of splitting off a
  // short piece: the limit of 625 is 25 units, so p at 20 units (400) ends there. The start is
  // looked at first and wins where both ends are in range.
  if (x->startCon && Dist2(PosOf(x->startCon.Get()), p) < kTangentialEnd)
    candidate = x->startCon.Get();
  else if (x->goalCon && Dist2(PosOf(x->goalCon.Get()), p) < kTangentialEnd)
    candidate = x->goalCon.Get();
  const auto& rps = Gm()->railPoints;
  if (candidate && candidate->prp &&
      std::find(rps.begin(), rps.end(), eng::Ref<RailPoint>(candidate->prp)) != rps.end()) {
    // Ending on that segment's end point: the same marks as a captured end,
    // so that a buffer stop or a fixed-to-fixed join is judged the same way.
    MarkJoin(seg, *candidate->prp);
    EndOnRailPoint(seg, *candidate->prp);
  } else {
    eng::ControlPoint& e = SplineOf(&seg)->EditPoint(1);
    e.position = q;
    e.rotation = o;
    // The orientation on the other track runs along that track, while a control point keeps its
    // direction of travel in its right axis. Turning by 90 one way or the other lays the right
    // axis along the track and away from the start, so the new curve flows into it instead of
    // doubling back.
    bool startAhead = Dist2(PosOf(currentRP.Get()), q + e.Forward()) < Dist2(PosOf(currentRP.Get()), q);
    e.rotation = e.rotation * glm::angleAxis(glm::radians(startAhead ? 90.0f : -90.0f), kUp);
  }
  SetHandles(seg, glm::distance(PosOf(currentConnector.Get()), p) / 2);
  return true;
}

// Used when the end catches nothing. The end is moved to the finger, pulled to guide lines, and
// turned so that the curve is an arc from the start, with its direction drawn to right angles when
// it is nearly there.
void BuildManager::FreeEnd(RailSegment& seg, glm::vec3 p) {
  eng::Spline& sp = *SplineOf(&seg);
  DeselectOthers();
  glm::vec3 old = sp.Point(1).position;
  // Both tests see the curve as the previous update left it, because the new end is only set
  // further down.
  if (NewPosTooClose(old) || NewTrackTooClose()) seg.setIllegal = true;
  glm::vec3 e = p;
  if (snapping && !automaticBuild && !TutorialRuns() && Architect::a) {
    // The two axes snap separately, so one line can fix x and another z. With a reference z of 40,
    // an end at 41 moves to 40 and one at 43 stays.
    for (const auto& line : Architect::a->preLines) {
      if (!line.useForSnap) continue;
      if (std::fabs(e.z - line.referencePoint.z) < 2.5f) e.z = line.referencePoint.z;
      if (std::fabs(e.x - line.referencePoint.x) < 2.5f) e.x = line.referencePoint.x;
    }
  }
  eng::ControlPoint& s = sp.EditPoint(0);
  eng::ControlPoint& end = sp.EditPoint(1);
  end.position = e;
  float a = CalcDirectionAngle(s.Right(), eng::SafeNormalize(e - s.position));
  // Nearly straight track is made straight: 4 degrees off the chord gives 98, which the raster
  // takes to 90, the start's own direction.
  glm::vec3 rE = Turned(s.Forward(), ClampToRaster(2 * a + 90));
  float h = CalcDirectionAngle(kWorldForward, rE);
  float hr = ClampToRaster(h);
  // The same raster is applied to the compass heading. A heading of 93 becomes 90, but one of 92
  // is left, so a deviation of up to 2.5 degrees keeps the direction worked out from the start.
  if (std::fabs(h - hr) > 2.5f) rE = Turned(kWorldForward, hr);
  end.SetRight(eng::SafeNormalize(rE));
  SetHandles(seg, glm::distance(PosOf(currentConnector.Get()), p) / 2);
  // Only a move of more than half a unit counts as drawing. It restarts the idle count that
  // StopPencilSoundWhenIdle watches.
  if (!automaticBuild && !LayoutLoading() && Dist2(old, e) > 0.25f) {
    soundStopDelay = 0;
    if (BoomBox::bb && !BoomBox::bb->IsPlaying(BoomBox::SoundCategory::Scribble))
      BoomBox::bb->Play(BoomBox::SoundCategory::Scribble, p, false, 0.5f);
  }
}

// Re-shapes an existing segment by moving one of its control points, without any snapping or
// joining. Directions stay as they are, handles become half the distance between the two ends, and
// the signals follow the new curve last. Without accounting it does nothing.
void BuildManager::UpdateBuild(RailSegment& segment, glm::vec3 point, int i) {
  if (!Accounting::acc) return;
  // A rollback after deselection re-shapes without a current point: no price.
  if (currentRP) Accounting::acc->UpdateTransaction(&segment, false);
  segment.IsValid();
  segment.setIllegal = false;
  eng::Spline* sp = SplineOf(&segment);
  if (!sp || i < 0 || i >= sp->Count()) return;
  sp->EditPoint(i).position = point;
  if (sp->Count() >= 2) SetHandles(segment, glm::distance(sp->Point(0).position, sp->Point(1).position) / 2);
  segment.UpdateSignals();
}

// --- completing a segment ------------------------------------------------------

void BuildManager::CompleteBuild() {
  if (TutorialRuns()) TWC_AtoB::UpdateCurrentStep();
  if (RailSegment* seg = currentRailSegment.Get()) CompleteSegment(*seg);
  CloseBuild();
}

void BuildManager::CompleteSegment(RailSegment& drawn) {
  // The finishing steps below can destroy the segment, so the last line of the method goes through
  // this handle and not through the plain reference.
  eng::Ref<RailSegment> seg = &drawn;
  eng::Spline& sp = *SplineOf(&drawn);
  bool affordable = !Accounting::acc || Accounting::acc->Affordable();
  // Pieces of a replaced or split segment are accepted untested: the track
  // they replace is already gone, and refusing one would lose it.
  bool accepted = sp.Count() >= 1 && (queueBuild_ || drawn.IsValid()) && affordable;
  if (!accepted) {
    Refuse(drawn);
    return;
  }
  // Read before finishing, because the spline may be gone together with its segment afterwards.
  float length = sp.Length();
  if (drawn.betweenStatics)
    ReplaceBetweenStatics(drawn);
  else if (drawn.tangential)
    FinishTangential(drawn);
  else
    FinishNormally(drawn);
  if (Statistics::s) Statistics::s->AddRailLength(static_cast<int>(length));
  if (SaveReminder::sr) SaveReminder::sr->lastBuild = SaveReminder::Now();
  if (BoomBox::bb && BoomBox::bb->IsPlaying(BoomBox::SoundCategory::Scribble))
    BoomBox::bb->Stop(BoomBox::SoundCategory::Scribble);
  if (seg) seg->CompleteBuild();
}

// Removes the segment and drops its price. If its end had caught a rail point, that point is
// deselected and currentRP cleared, so CloseBuild does not select anything again.
void BuildManager::Refuse(RailSegment& seg) {
  eng::Spline& sp = *SplineOf(&seg);
  if (sp.Count() > 0) {
    int k = ClosingCircle(sp.Point(sp.Count() - 1).position);
    if (k >= 0 && Gm() && Gm()->railPoints[k]) {
      Gm()->railPoints[k]->DeSelect();
      currentRP = nullptr;
    }
  }
  if (Accounting::acc) Accounting::acc->CancelTransaction();
  eng::Destroy(seg.GetObject());
}

// Two fixed points are not linked by a single piece. A new rail point is set at the middle of the
// drawn curve, the curve itself is refunded and destroyed, and the queue later draws one piece
// from each fixed point to the middle.
void BuildManager::ReplaceBetweenStatics(RailSegment& seg) {
  eng::Spline& sp = *SplineOf(&seg);
  p1 = currentRP ? PosOf(currentRP.Get()) : sp.Point(0).position;
  p2 = sp.Point(1).position;
  eng::Object& o = GetWorld().Instantiate(baseRailPoint, RailContainer::Parent());
  o.GetTransform().SetPosition(ClampToRaster(sp.PositionAt(0.5f)));
  // The curve's orientation looks along the track, whereas a rail point carries the track along
  // its right axis, hence the quarter turn.
  o.GetTransform().SetRotation(sp.OrientationAt(0.5f) * glm::angleAxis(glm::radians(90.0f), kUp));
  nrp = o.Get<RailPoint>();
  QueueRebuild();
  if (Accounting::acc) Accounting::acc->RefundObject(&seg);
  GetWorld().DestroyImmediate(seg.GetObject());
}

// Fixes the segment's value and closes the payment: a dollarDelta of -120.7 is stored as 120. It
// comes after CreateFinishRailPoint because BuildSwitch looks at goalCon, which is set there.
void BuildManager::Book(RailSegment& seg) {
  if (Accounting::acc) {
    seg.value = -static_cast<int>(std::trunc(Accounting::acc->dollarDelta));
    Accounting::acc->CompleteTransaction();
  }
  BuildSwitch();
}

// Completes a curve that ends on the side of another track. The drawn piece gets a new end point,
// then the track under that point is removed and its two end positions are queued, so that the new
// point becomes a junction of three pieces.
void BuildManager::FinishTangential(RailSegment& drawn) {
  eng::Ref<RailSegment> seg = &drawn;
  eng::Spline& sp = *SplineOf(&drawn);
  sp.EditPoint(1).position = ClampToRaster(sp.Point(1).position);
  sp.Refresh();
  CreateFinishRailPoint(drawn);
  // RunQueue draws both replacement pieces to this point.
  nrp = currentRP;
  if (seg) Book(*seg);
  if (!nrp || !Gm()) return;
  // The track is searched again from the point's final position, since the raster may have moved
  // the end. With no hit, or where the end took an existing point, the other track stays whole.
  int j = TangentialSegment(PosOf(nrp.Get()));
  if (j < 0) return;
  RailSegment* x = Gm()->railSegments[j].Get();
  eng::Spline* xs = SplineOf(x);
  if (!xs || xs->Count() < 2) return;
  p1 = xs->Point(0).position;
  p2 = xs->Point(1).position;
  // The crossed segment's signals go to the nearer new piece once both exist.
  for (const auto& s : x->signals)
    if (s) splitSignals_.push_back(s);
  x->signals.clear();
  // Signals and segment let go of each other before the segment is destroyed. The signals wait in
  // splitSignals_ until HandOverSplitSignals finds them a new piece.
  for (const auto& s : splitSignals_) s->rs = nullptr;
  if (Accounting::acc) Accounting::acc->RefundObject(x);
  GetWorld().DestroyImmediate(x->GetObject());
  QueueRebuild();
}

void BuildManager::FinishNormally(RailSegment& drawn) {
  eng::Ref<RailSegment> seg = &drawn;
  eng::Spline& sp = *SplineOf(&drawn);
  // An end within snapping range of a rail point is left alone: shifting it could take it out of
  // the 2 units in which CreateFinishRailPoint joins an existing point.
  if (!TutorialRuns() && ClosingCircle(sp.Point(sp.Count() - 1).position) == -1) {
    eng::ControlPoint& e = sp.EditPoint(sp.Count() - 1);
    e.position = ClampToRaster(e.position);
  }
  sp.Refresh();
  // Read before the end point is made: a duplicate is destroyed there.
  glm::vec3 endPos = sp.Point(sp.Count() - 1).position;
  glm::vec3 endRight = sp.Point(sp.Count() - 1).Right();
  CreateFinishRailPoint(drawn);
  if (seg) Book(*seg);
  if (Architect::a) Architect::a->BuildDecoLines(endPos, endRight);
}

// Resets the shared drawing state. After an accepted build currentRP is the point at the far end,
// and selecting it lets the next segment go on from there.
void BuildManager::CloseBuild() {
  SetMaxScaleForSnapper();
  if (currentConnector && currentConnector->prp) currentConnector->prp->activeConnector = nullptr;
  currentRailSegment = nullptr;
  CleanRailpoints();
  if (currentRP) currentRP->Select();
  building = false;
}

// Links the end of the segment to a rail point: the first registered one less than 2 units away,
// or else a new one. That point becomes currentRP and is selected, and the segment is entered in
// the connector facing its start.
void BuildManager::CreateFinishRailPoint(RailSegment& segment) {
  eng::Spline* sp = SplineOf(&segment);
  if (!sp || sp->Count() < 2) return;
  if (currentRP) currentRP->DeSelect();
  glm::vec3 e = sp->Point(1).position;
  glm::vec3 s = sp->Point(0).position;
  if (Gm()) {
    const auto& rps = Gm()->railPoints;
    for (std::size_t i = 0; i < rps.size(); ++i) {
      RailPoint* r = rps[i].Get();
      if (!r || Dist2(PosOf(r), e) >= kJoinDistance) continue;
      currentRP = r;
      int k = FacingIndex(*r, s);
      if (DuplicateSegmentExists(segment, static_cast<int>(i), k)) {
        // The segment and its spline are gone after this, so the rest of this path uses only r.
        // Callers notice it through their own handle to the segment.
        GetWorld().DestroyImmediate(segment.GetObject());
      } else if (r->connectors.size() > static_cast<std::size_t>(k) && r->connectors[k]) {
        RPConnector* kc = r->connectors[k].Get();
        eng::ControlPoint& end = sp->EditPoint(1);
        end.position = PosOf(r);
        SetPointRight(end, -kc->GetTransform().Forward());
        segment.goalCon = kc;
        kc->railSegments.push_back(&segment);
      }
      r->Select();
      return;
    }
  }
  eng::Object& o = GetWorld().Instantiate(baseRailPoint, RailContainer::Parent());
  o.GetTransform().SetPosition(e);
  o.GetTransform().SetRight(sp->Point(1).Right());
  RailPoint* r = o.Get<RailPoint>();
  if (!r) return;
  currentRP = r;
  int k = FacingIndex(*r, s);
  if (r->connectors.size() > static_cast<std::size_t>(k) && r->connectors[k]) {
    segment.goalCon = r->connectors[k];
    r->connectors[k]->railSegments.push_back(&segment);
  }
  r->Select();
}

// Looks for another segment between the same two connectors, in either direction. The segment
// itself is skipped because it is already in the list of its start connector.
bool BuildManager::DuplicateSegmentExists(const RailSegment& segment, int rpIndex, int conIndex) const {
  if (!Gm() || rpIndex < 0 || rpIndex >= static_cast<int>(Gm()->railPoints.size())) return false;
  RailPoint* rp = Gm()->railPoints[rpIndex].Get();
  if (!rp || conIndex < 0 || conIndex >= static_cast<int>(rp->connectors.size())) return false;
  const RPConnector* d = rp->connectors[conIndex].Get();
  const RPConnector* start = segment.startCon.Get();
  if (!start || !d) return false;
  for (const auto& r : start->railSegments) {
    if (!r || r.Get() == &segment) continue;
    if ((r->startCon.Get() == start && r->goalCon.Get() == d) || (r->goalCon.Get() == start && r->startCon.Get() == d))
      return true;
  }
  return false;
}

// Gives a connector a switch once two live segments meet there. Dead entries are not counted, and
// a connector that already has a switch is passed over, so a third segment adds none.
void BuildManager::BuildSwitch() {
  RailSegment* seg = currentRailSegment.Get();
  RPConnector* goal = seg ? seg->goalCon.Get() : nullptr;
  for (RPConnector* con : {currentConnector.Get(), goal}) {
    if (!con || con->rrSwitch) continue;
    auto live = std::count_if(con->railSegments.begin(), con->railSegments.end(),
                              [](const eng::Ref<RailSegment>& r) { return static_cast<bool>(r); });
    if (live < 2) continue;
    eng::Object& o = GetWorld().Instantiate(baseRRSwitch, RailContainer::Parent());
    o.GetTransform().SetPosition(PosOf(con) + kSwitchOffset * con->GetTransform().Right());
    Switch* sw = o.Get<Switch>();
    if (!sw) continue;
    sw->pCon = con;
    con->rrSwitch = sw;
    if (con->prp) con->prp->switches.push_back(sw);
  }
}

void BuildManager::CancelBuild() {
  currentRP = nullptr;
  building = false;
  if (currentConnector && currentConnector->prp) currentConnector->prp->activeConnector = nullptr;
  if (currentRailSegment) eng::Destroy(currentRailSegment->GetObject());
  currentRailSegment = nullptr;
}

// Brings the track into a finished state before the mode changes: an unfinished segment and a
// signal not yet placed are removed with their price, and a pending rebuild is carried out at once
// instead of over the coming ticks.
void BuildManager::FinishForModeChange() {
  if (RailSegment* seg = currentRailSegment.Get()) {
    DetachDrawnSegment(*seg);
    if (Accounting::acc) Accounting::acc->CancelTransaction();
    GetWorld().DestroyImmediate(seg->GetObject());
  }
  currentRailSegment = nullptr;
  if (currentConnector && currentConnector->prp) currentConnector->prp->activeConnector = nullptr;
  building = false;
  // A signal counts as placed only once it is in its segment's list, which IdleSignalBuild does;
  // merely hovering over a track sets rs but not the list.
  if (Signal* sig = currentSignal.Get(); signalBuild && sig) {
    bool placed = sig->rs && std::find(sig->rs->signals.begin(), sig->rs->signals.end(), eng::Ref<Signal>(sig)) !=
                                 sig->rs->signals.end();
    if (!placed) {
      if (Accounting::acc) Accounting::acc->CancelTransaction();
      currentSignal = nullptr;
      GetWorld().DestroyImmediate(sig->GetObject());
    }
  }
  signalBuild = false;
  // Both pieces of a replaced or split segment must exist before the bake.
  // They join the new middle point, which takes joins once it has started.
  bool started =
      nrp && Gm() && std::find(Gm()->railPoints.begin(), Gm()->railPoints.end(), nrp) != Gm()->railPoints.end();
  // Four calls take the queue from step 0 to its end. A piece built on the way can start the queue
  // again, so the loop allows more, but stops at eight in any case.
  for (int guard = 0; started && autoCompleteBuild && guard < 8; ++guard) RunQueue();
}

// Limits each snapper to the distance of the nearest other rail point; points at 0, 10 and 40 on a
// line get 10, 10 and 30. The reset to 999 comes first because the pair loop can only lower a
// value, so a neighbour that is gone would still count.
void BuildManager::SetMaxScaleForSnapper() {
  if (!Gm()) return;
  const auto& rps = Gm()->railPoints;
  for (const auto& r : rps)
    if (r && r->snapper) r->snapper->maxScaleFactor = 999;
  for (std::size_t i = 0; i < rps.size(); ++i) {
    for (std::size_t j = i + 1; j < rps.size(); ++j) {
      if (!rps[i] || !rps[j]) continue;
      float d = glm::distance(PosOf(rps[i].Get()), PosOf(rps[j].Get()));
      if (rps[i]->snapper) rps[i]->snapper->maxScaleFactor = std::min(rps[i]->snapper->maxScaleFactor, d);
      if (rps[j]->snapper) rps[j]->snapper->maxScaleFactor = std::min(rps[j]->snapper->maxScaleFactor, d);
    }
  }
}

// --- scripted building ----------------------------------------------------------

void BuildManager::QueueRebuild() {
  // Expects p1, p2 and nrp to be set for the two pieces. Nothing is drawn here; RunQueue does it
  // step by step.
  acsStep = 0;
  autoCompleteBuild = true;
}

void BuildManager::RunQueue() {
  if (!autoCompleteBuild) return;
  // Step 0 only lets a tick pass, which gives the new point time to start. Steps 1 and 2 draw from
  // p1 and p2 to it, and step 3 closes the queue. If the point has died meanwhile, the steps still
  // advance but draw nothing.
  if (acsStep == 0) {
    acsStep = 1;
  } else if (acsStep == 1 || acsStep == 2) {
    if (nrp) {
      // Set only around this build: it makes CompleteSegment skip the validity test, though the
      // price still has to be affordable.
      queueBuild_ = true;
      StartSegmentBuild(acsStep == 1 ? p1 : p2, PosOf(nrp.Get()));
      queueBuild_ = false;
    }
    if (acsStep == 2) HandOverSplitSignals();
    acsStep += 1;
  } else {
    autoCompleteBuild = false;
  }
}

void BuildManager::HandOverSplitSignals() {
  std::vector<eng::Ref<Signal>> signals;
  // The swap empties the waiting list before anything else, so signals are handed over once and do
  // not turn up again at the next split.
  signals.swap(splitSignals_);
  if (!nrp || signals.empty()) return;
  std::vector<RailSegment*> pieces;
  for (const auto& con : nrp->connectors)
    if (con)
      for (const auto& s : con->railSegments)
        if (s) pieces.push_back(s.Get());
  for (const auto& sig : signals) {
    if (!sig) continue;
    glm::vec3 at = PosOf(sig.Get());
    RailSegment* best = nullptr;
    float bestDist = 0;
    for (RailSegment* piece : pieces) {
      eng::Spline* sp = SplineOf(piece);
      if (!sp || !sp->Initialised()) continue;
      float d = Dist2(sp->PositionAt(sp->NearestT(at)), at);
      // On equal distance the earlier piece is kept.
      if (!best || d < bestDist) best = piece, bestDist = d;
    }
    if (!best) continue;
    sig->rs = best;
    best->signals.push_back(sig);
    UpdateSignalBuild(*sig, *best);
  }
}

// Draws one piece in a single call, starting from the rail point nearest to the given position.
// The starting limit is a squared distance, so points more than about 316 units away are not
// considered.
void BuildManager::StartSegmentBuild(glm::vec3 from, glm::vec3 to) {
  if (!Gm()) return;
  RailPoint* nearest = nullptr;
  float best = 99999;
  for (const auto& r : Gm()->railPoints) {
    if (!r) continue;
    float d = Dist2(PosOf(r.Get()), from);
    if (d < best) best = d, nearest = r.Get();
  }
  if (!nearest) return;
  currentRP = nearest;
  // The queue passes a rail point's own position here, which favours neither side. The updates
  // below put the piece on the connector nearer to the target.
  StartBuild(from);
  UpdateBuild(to);
  // The first call lays out the curve with its end on the target, so this one finds the finger
  // unmoved and just refreshes, unless an automatic build or a loading layout takes it through the
  // join tests.
  UpdateBuild(to);
  CompleteBuild();
}

// Builds a fixed piece of track from a to b with static points at both ends and, if asked,
// buffers. The result is empty when the start point, its connector or the segment could not be
// made.
eng::Ref<RailSegment> BuildManager::CreateRailSegment(glm::vec3 a, glm::vec3 b, bool bufferA, bool bufferB) {
  automaticBuild = true;
  eng::Object& o = GetWorld().Instantiate(baseRailPoint, RailContainer::Parent());
  o.GetTransform().SetPosition(a);
  o.GetTransform().SetRight(a - b);
  eng::Ref<RailPoint> start = o.Get<RailPoint>();
  eng::Ref<RailSegment> result;
  if (start) {
    start->SetStatic();
    currentRP = start;
    eng::Ref<RPConnector> c = start->GetCloseConnector(b);
    if (c) {
      StartBuild(PosOf(c.Get()));
      UpdateBuild(b);
      CompleteBuild();
      // A completed build leaves the far point in currentRP; a refused one can leave the start
      // point there, which is already static.
      if (currentRP && currentRP != start.Get()) {
        currentRP->SetStatic();
        currentRP->DeSelect();
      }
      currentRP = nullptr;
      if (bufferA) start->BuildBuffer();
      if (!c->railSegments.empty()) result = c->railSegments.front();
      if (bufferB && result && result->goalCon && result->goalCon->prp) result->goalCon->prp->BuildBuffer();
    }
  }
  // Has to be reached on each path, since the flag also switches off the pencil sound and the
  // tutorial's block and forces ends onto the grid. An early return above would leave all that in
  // place.
  automaticBuild = false;
  return result;
}

// --- snapping, raster and proximity tests -------------------------------------------

int BuildManager::ClosingCircle(glm::vec3 p) {
  // Finds the rail point that would catch p, or -1. It is more than a query: it also shows or
  // hides the snappers of the points it passes and rewrites rpID and the distance fields.
  rpID = -1;
  float ortho = 0;
  if (eng::Camera* cam = eng::Camera::Main()) ortho = cam->orthographicSize;
  // The reach widens as the camera zooms out but stays within 8 to 16 units. With rpSnapDistance
  // at 6 and a camera size of 250 the factor is 2 and the reach 12; from a size of 150 down the
  // factor is 1.
  float r = std::clamp(rpSnapDistance * std::clamp((ortho - 50) / 100, 1.0f, 5.0f), 8.0f, 16.0f);
  checkDist = 0;
  testDist = snapDist = r * r;
  if (!Gm()) return rpID;
  const auto& rps = Gm()->railPoints;
  for (std::size_t i = 0; i < rps.size(); ++i) {
    RailPoint* rp = rps[i].Get();
    if (!rp) continue;
    // The point being drawn from can never catch the end of its own segment.
    if (rp == currentRP.Get()) {
      rp->HideSnapper();
      continue;
    }
    checkDist = Dist2(p, PosOf(rp));
    // The snapper appears a little before the point catches: twice the squared reach is about 1.4
    // times the distance, so a reach of 10 shows it from 14.
    if (checkDist < 2 * snapDist && snapping)
      rp->ShowSnapper();
    else
      rp->HideSnapper();
    float accepted = testDist;
    // Without snapping only an end within 2 units counts, the same distance at which
    // CreateFinishRailPoint joins a point.
    if (!snapping) accepted = testDist = 4;
    if (checkDist < accepted) rpID = static_cast<int>(i);
  }
  return rpID;
}

// Index of the first other track whose side lies within 5 units of p, or -1. The outer hundredth
// of the curve at each end is left out, because joining there is a matter for the rail points. The
// index holds only as long as the registry is unchanged.
int BuildManager::TangentialSegment(glm::vec3 p) const {
  if (!Gm()) return -1;
  const auto& segs = Gm()->railSegments;
  for (std::size_t i = 0; i < segs.size(); ++i) {
    const RailSegment* s = segs[i].Get();
    if (!s || s == currentRailSegment.Get()) continue;
    const eng::Spline* sp = SplineOf(s);
    if (!sp || !sp->Initialised() || Squared(sp->DistanceBound(p)) >= kTangentialJoin) continue;
    float t = sp->NearestT(p);
    if (t > 0.01f && t < 0.99f && Dist2(sp->PositionAt(t), p) < kTangentialJoin) return static_cast<int>(i);
  }
  return -1;
}

// Tests a single position against the other tracks. NewTrackTooClose is the counterpart: it tests
// the whole drawn curve against the rail points.
bool BuildManager::NewPosTooClose(glm::vec3 p) const {
  if (!Gm()) return false;
  for (const auto& s : Gm()->railSegments) {
    if (!s || s == currentRailSegment.Get()) continue;
    const eng::Spline* sp = SplineOf(s.Get());
    if (sp && sp->Initialised() && TooCloseTo(*sp, p)) return true;
  }
  return false;
}

bool BuildManager::NewTrackTooClose() const {
  const RailSegment* seg = currentRailSegment.Get();
  const eng::Spline* sp = SplineOf(seg);
  if (!Gm() || !sp || !sp->Initialised()) return false;
  // The curve begins at this point, so it would always count as too close.
  const RailPoint* own = seg->startCon ? seg->startCon->prp.Get() : nullptr;
  for (const auto& r : Gm()->railPoints) {
    if (!r || r.Get() == own) continue;
    if (TooCloseTo(*sp, PosOf(r.Get()))) return true;
  }
  return false;
}

// Signed angle in degrees from u to v in the ground plane, in the sense Turned uses: from +z to +x
// it is 90. It is not wrapped, so -20 may come out as 340, which makes no difference to the
// rotations it is used for.
float BuildManager::CalcDirectionAngle(glm::vec3 u, glm::vec3 v) {
  return -(std::atan2(v.z, v.x) - std::atan2(u.z, u.x)) * kRadToDeg;
}

// Pulls an angle to the nearest multiple of 90 when it is less than 10 degrees away and leaves it
// alone otherwise: 95 becomes 90, 45 stays, and -172 becomes -180. The sign is set aside at first
// and put back at the end.
float BuildManager::ClampToRaster(float angle) {
  float a = std::fabs(angle);
  float b = 0;
  while (a > 90) {
    a -= 90;
    b += 90;
  }
  if (a < 10)
    a = 0;
  else if (a > 80)
    a = 90;
  float r = b + a;
  return angle < 0 ? -r : r;
}

glm::vec3 BuildManager::ClampToRaster(glm::vec3 q) const {
  float h = PlayPolygon::pp ? PlayPolygon::pp->maxExt.y : q.y;
  glm::vec3 grid{5 * std::nearbyint(q.x / 5), h, 5 * std::nearbyint(q.z / 5)};
  glm::vec3 r = editorRasterOverride ? grid : q;
  bool builtInLoad = LayoutManager::lm && LayoutManager::lm->loadingUserData && LayoutManager::lm->currentID == -99;
  // Scripted builds always land on the 5 unit grid, where x 12 becomes 10 and 13 becomes 15. Track
  // drawn by hand is only lined up with its start below.
  if (automaticBuild || (builtInLoad && !TutorialRuns())) return grid;
  if (const eng::Spline* sp = SplineOf(currentRailSegment.Get()); sp && sp->Count() >= 2) {
    glm::vec3 s = sp->Point(0).position;
    glm::vec3 e = sp->Point(1).position;
    // If the two ends of the drawn curve differ by less than 2.4 in x or z, the point takes the
    // start's value, so track that is nearly parallel to an axis becomes exactly so. The ends
    // decide even when q is the middle of the curve.
    if (std::fabs(e.x - s.x) < 2.4f) r.x = s.x;
    if (std::fabs(e.z - s.z) < 2.4f) r.z = s.z;
  }
  r.y = h;
  return r;
}

// --- signal placement ------------------------------------------------------------------

void BuildManager::StartSignalBuild(glm::vec2 screenPos) {
  if (!PlayPolygon::pp) return;
  StartSignalBuild(PlayPolygon::pp->ProjectScreenPointToSurface(screenPos));
}

void BuildManager::StartSignalBuild(glm::vec3 worldPos) {
  // A second finger while one signal is still being placed: that one is
  // finished first, so it is never left standing on no track.
  if (signalBuild && currentSignal) IdleSignalBuild();
  signalBuild = true;
  // Dead segments are dropped before the search for the nearest track walks this list.
  if (Gm()) eng::PruneDead(Gm()->railSegments);
  eng::Object& o = GetWorld().Instantiate(baseSignal, RailContainer::Parent());
  currentSignal = o.Get<Signal>();
  // Announces the price before placement, so that IdleSignalBuild can test whether it is
  // affordable.
  if (Accounting::acc && !Accounting::acc->baseOnIncome)
    Accounting::acc->dollarDelta = -static_cast<float>(Accounting::acc->signalCost);
  signalSnapped = false;
  UpdateSignalBuild(worldPos);
}

void BuildManager::UpdateSignalBuild(glm::vec2 screenPos) {
  if (!PlayPolygon::pp) return;
  UpdateSignalBuild(PlayPolygon::pp->ProjectScreenPointToSurface(screenPos));
}

namespace {

/// Direction along a segment at t towards its start; the reversed tangent
/// where t + 0.1 runs past the end of the curve.
glm::vec3 TowardsStart(const eng::Spline& sp, float t) {
  glm::vec3 v = sp.PositionAt(t) - sp.PositionAt(t + 0.1f);
  if (glm::dot(v, v) < 1e-8f) v = -sp.TangentAt(t);
  return v;
}

}  // namespace

// Moves the signal in hand to the nearest track within 20 units, or leaves it at the finger with
// no segment. Only rs is set here; the segment's own list is filled when the signal is placed.
void BuildManager::UpdateSignalBuild(glm::vec3 newPoint) {
  Signal* sig = currentSignal.Get();
  if (!sig) return;
  if (SignalPanel::sp) SignalPanel::sp->Hide();
  RailSegment* candidate = nullptr;
  float best = 9999;
  if (Gm()) {
    for (const auto& s : Gm()->railSegments) {
      const eng::Spline* sp = SplineOf(s.Get());
      // Platform tracks never carry a signal.
      if (!sp || !sp->Initialised() || eng::Tracked::Resolve(s->pft.Id())) continue;
      // The cheap bound rules out a segment that cannot beat the best one so far, which saves the
      // costly search for its nearest point.
      if (Squared(sp->DistanceBound(newPoint)) >= best) continue;
      float d = Dist2(newPoint, sp->PositionAt(sp->NearestT(newPoint)));
      if (d < best) best = d, candidate = s.Get();
    }
  }
  eng::Transform& tf = sig->GetTransform();
  const eng::Spline* sp = SplineOf(candidate);
  float t = sp ? sp->NearestT(newPoint) : 0;
  glm::vec3 q = sp ? sp->PositionAt(t) : newPoint;
  if (sp && glm::distance(newPoint, q) < 20) {
    currentSignalTF = t;
    tf.SetPosition(q);
    tf.SetRight(TowardsStart(*sp, t));
    glm::vec3 up = eng::SafeNormalize(tf.Up());
    // Setting the right axis can tip the signal over. A squared distance above 1 between the unit
    // vectors means more than 60 degrees off the vertical, and then the opposite axis is used.
    if (Dist2(kUp, up) > 1) tf.SetRight(-tf.Right());
    sig->rs = candidate;
    signalSnapped = true;
  } else {
    tf.SetPosition(newPoint);
    sig->rs = nullptr;
    signalSnapped = false;
  }
  // Keeps only the turn about the vertical, so the signal stands upright even on sloping track.
  tf.SetEulerAngles({0, tf.EulerAngles().y, 0});
}

// Puts an existing signal back on a given segment at the point nearest to where it stands. It does
// not change the signal's rs or the segment's list; HandOverSplitSignals sets both beforehand.
void BuildManager::UpdateSignalBuild(Signal& s, RailSegment& r) {
  if (SignalPanel::sp) SignalPanel::sp->Hide();
  const eng::Spline* sp = SplineOf(&r);
  if (!sp || !sp->Initialised()) return;
  currentSignalTF = sp->NearestT(PosOf(&s));
  s.GetTransform().SetPosition(sp->PositionAt(currentSignalTF));
  s.GetTransform().SetRight(TowardsStart(*sp, currentSignalTF));
}

void BuildManager::IdleSignalBuild() {
  Signal* sig = currentSignal.Get();
  if (!sig) return;
  bool affordable = !Accounting::acc || Accounting::acc->Affordable();
  // A signal stays only when it is on a track and can be paid for; otherwise it is destroyed and
  // the price dropped.
  if (sig->rs && affordable) {
    auto& list = sig->rs->signals;
    // Keeps a signal that is already listed from being entered twice.
    if (std::find(list.begin(), list.end(), eng::Ref<Signal>(sig)) == list.end()) {
      list.push_back(sig);
      SelectSignal({0, 0}, sig);
    }
    if (Accounting::acc) Accounting::acc->CompleteTransaction();
    if (SaveReminder::sr) SaveReminder::sr->lastBuild = SaveReminder::Now();
    if (!automaticBuild && !LayoutLoading() && BoomBox::bb && eng::Camera::Main())
      BoomBox::bb->Play(BoomBox::SoundCategory::Scribble, eng::Camera::Main()->GetTransform().Position(), false, 0.5f);
  } else {
    eng::Destroy(sig->GetObject());
    if (Accounting::acc) Accounting::acc->CancelTransaction();
  }
  signalBuild = false;
}

// Clears the other selections before taking the new signal, so a null signal simply deselects
// everything and opens no panel.
void BuildManager::SelectSignal(glm::vec2 /*screenPos*/, Signal* signal) {
  if (currentSegment) currentSegment->Deselect();
  if (currentRP) currentRP->DeSelect();
  if (currentSignal) currentSignal->Deselect();
  currentSignal = signal;
  if (signal && SignalPanel::sp) SignalPanel::sp->Show(signal->GetObject());
}

void BuildManager::RemoveSignalBuild() {
  if (SignalPanel::sp) SignalPanel::sp->Hide();
  if (Signal* sig = currentSignal.Get()) {
    // The entry is removed while the signal still exists, so the segment keeps no dead reference.
    if (sig->rs) std::erase_if(sig->rs->signals, [&](const eng::Ref<Signal>& s) { return s.Get() == sig; });
    eng::Destroy(sig->GetObject());
  }
  signalBuild = false;
  currentSignal = nullptr;
}

// --- automatic signals and the build-to-play check --------------------------------------

bool BuildManager::CheckAllConnections() const { return true; }

// Places signals around each switch, then merges those that ended up too close together. Placing a
// signal selects it and opens the panel, so the panel is hidden at the end.
void BuildManager::AutoBuildSignals() {
  if (!Gm()) return;
  // Index loop: placing signals never adds switches, but keep to live entries.
  for (std::size_t i = 0; i < Gm()->switches.size(); ++i)
    if (Switch* s = Gm()->switches[i].Get()) BuildSignal(*s);
  CleanAutoBuildSignals();
  if (SignalPanel::sp) SignalPanel::sp->Hide();
}

void BuildManager::BuildSignal(Switch& s) {
  RPConnector* con = s.pCon.Get();
  if (!con) return;
  std::vector<glm::vec3> spots = GetSignalBuildPositions(con, 20);
  // The far side of the same rail point gets signals too; a missing connector simply yields no
  // spots.
  std::vector<glm::vec3> other = GetSignalBuildPositions(con->GetOtherCon(), 20);
  spots.insert(spots.end(), other.begin(), other.end());
  for (glm::vec3 p : spots) {
    // Goes through the same calls as a finger would, so price and distance to the track are judged
    // as for a signal placed by hand.
    StartSignalBuild(p);
    UpdateSignalBuild(p);
    IdleSignalBuild();
  }
}

std::vector<glm::vec3> BuildManager::GetSignalBuildPositions(RPConnector* con, float dist) const {
  std::vector<glm::vec3> out;
  if (!con) return out;
  std::vector<RailSegment*> segs;
  for (const auto& r : con->railSegments)
    if (r) segs.push_back(r.Get());
  if (segs.empty()) return out;
  // Where track branches, the signals stand further off: 20 becomes 50 for each branch.
  float d = segs.size() == 1 ? dist : dist * 2.5f;
  for (RailSegment* seg : segs) {
    if (StaticSegments(*seg) || PlatformSegments(*seg) || TriangleSegment(*seg)) continue;
    const eng::Spline* sp = SplineOf(seg);
    if (!sp || !sp->Initialised()) continue;
    float t = sp->TAtDistance(d);
    // The distance is measured from the start of the curve, so a segment that arrives at con with
    // its goal end is mirrored: 0.2 becomes 0.8. The limits below keep signals off the ends of
    // short segments.
    if (seg->startCon.Get() != con) t = 1 - t;
    t = std::clamp(t, 0.05f, 0.95f);
    out.push_back(sp->PositionAt(t) + glm::vec3(0, 2, 0));
  }
  return out;
}

// True only when both ends sit on fixed points; an end without a connector or point does not count
// as fixed.
bool BuildManager::StaticSegments(const RailSegment& rs) const {
  auto fixed = [](const RPConnector* c) { return c && c->prp && IsFixed(*c->prp); };
  return fixed(rs.startCon.Get()) && fixed(rs.goalCon.Get());
}

// One end at a platform's rail point is enough.
bool BuildManager::PlatformSegments(const RailSegment& rs) const {
  if (!Gm()) return false;
  for (const auto& pf : Gm()->platforms) {
    if (!pf) continue;
    for (const auto& rp : pf->rps) {
      if (!rp) continue;
      if ((rs.startCon && rs.startCon->prp == rp.Get()) || (rs.goalCon && rs.goalCon->prp == rp.Get())) return true;
    }
  }
  return false;
}

// A short link, under 100 units, with branching track at both ends, where GetSignalBuildPositions
// places no signal.
bool BuildManager::TriangleSegment(const RailSegment& railSegment) const {
  auto branched = [](const RPConnector* c) {
    if (!c) return false;
    return std::count_if(c->railSegments.begin(), c->railSegments.end(),
                         [](const eng::Ref<RailSegment>& r) { return static_cast<bool>(r); }) >= 2;
  };
  const eng::Spline* sp = SplineOf(&railSegment);
  return branched(railSegment.startCon.Get()) && branched(railSegment.goalCon.Get()) && sp && sp->Length() < 100;
}

// Signals without a segment never match, so two loose ones are not taken for a pair.
bool BuildManager::SegmentsMatch(int a, int b) const {
  if (!Gm()) return false;
  const auto& sig = Gm()->signals;
  if (a < 0 || b < 0 || a >= static_cast<int>(sig.size()) || b >= static_cast<int>(sig.size())) return false;
  if (!sig[a] || !sig[b] || !sig[a]->rs) return false;
  return sig[a]->rs.Get() == sig[b]->rs.Get();
}

// Replaces two signals on the same segment that stand less than 100 units apart by one between
// them. The result can again be close to a third, so the search starts over after each merge until
// no pair is left.
void BuildManager::CleanAutoBuildSignals() {
  if (!Gm()) return;
  auto& sig = Gm()->signals;
  int merges = 0;
  bool restart = true;
  while (restart) {
    restart = false;
    for (int i = static_cast<int>(sig.size()) - 1; i >= 0 && !restart; --i) {
      for (int j = static_cast<int>(sig.size()) - 1; j >= 0; --j) {
        if (i == j || !SegmentsMatch(i, j)) continue;
        glm::vec3 pi = PosOf(sig[i].Get()), pj = PosOf(sig[j].Get());
        if (Dist2(pi, pj) >= 10000) continue;
        const eng::Spline* sp = SplineOf(sig[i]->rs.Get());
        glm::vec3 m = (pi + pj) / 2.0f;
        // The middle of the straight line can lie beside a curved track, so it is moved onto the
        // curve.
        glm::vec3 at = sp && sp->Initialised() ? sp->PositionAt(sp->NearestT(m)) : m;
        // Held as handles because placing the new signal can change the list, after which i and j
        // no longer name the same entries.
        eng::Ref<Signal> a = sig[i], b = sig[j];
        StartSignalBuild(at);
        UpdateSignalBuild(at);
        IdleSignalBuild();
        if (a) GetWorld().DestroyImmediate(a->GetObject());
        if (b) GetWorld().DestroyImmediate(b->GetObject());
        eng::PruneDead(sig);
        // Bounds the restarts: the pass ends at the 101st merge.
        if (++merges > 100) return;
        restart = true;
        break;
      }
    }
  }
  for (const auto& s : Gm()->railSegments)
    if (s) eng::PruneDead(s->signals);
}

namespace {

/// Moves `item` from `from` to `to` when it is unreached and not yet reached.
template <class T>
void MoveReached(T* item, std::vector<eng::Ref<T>>& from, std::vector<eng::Ref<T>>& to) {
  const auto is = [item](const eng::Ref<T>& r) { return r.Get() == item; };
  const auto at = std::find_if(from.begin(), from.end(), is);
  // A null item would compare equal to a dead reference, so it is rejected before anything is
  // moved. An item in neither list is ignored, and a repeated call changes nothing.
  if (!item || at == from.end() || std::any_of(to.begin(), to.end(), is)) return;
  from.erase(at);
  to.emplace_back(item);
}

}  // namespace

// Begins with copies of the full lists as unreachable, the base shed not being taken out. Later
// calls move entries across one by one, and the game manager's own lists stay as they are. Without
// a game manager all lists are empty.
BuildManager::ConnectionInfo::ConnectionInfo(LocoShed* shed) : baseShed(shed) {
  if (!GameManager::gm) return;
  unreachableSheds = GameManager::gm->locoSheds;
  unreachablePlatforms = GameManager::gm->platforms;
}

void BuildManager::ConnectionInfo::SetShedReachable(LocoShed* shed) {
  MoveReached(shed, unreachableSheds, reachableSheds);
}

void BuildManager::ConnectionInfo::SetPlatformReachable(Platform* platform) {
  MoveReached(platform, unreachablePlatforms, reachablePlatforms);
}

}  // namespace plovik
