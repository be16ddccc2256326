/*
 * Builds a one-way path along a rail segment and links it to the paths that continue it.
 * BuildSpline creates the spline for one direction and orders the two connectors to match.
 * RefreshConnections then searches the shared list in GameManager::gm, which Register fills and
 * OnDestroyed clears of this object. Candidates must be registered and built before that search,
 * since it skips those without a two-point spline.
 */
#include "track/drive_segment.h"

#include "construction/build_manager.h"
#include "engine/core/world.h"
#include "engine/spline/spline_component.h"
#include "shell/game_manager.h"
#include "track/rail_segment.h"
#include "track/rp_connector.h"

#include <algorithm>
#include <cmath>

namespace plovik {

namespace {
constexpr float kJoinDistSq = 2;
constexpr float kMaxHeadingChange = 90;

float Wrap360(float a) {
  while (a < 0) a += 360;
  while (a > 360) a -= 360;
  return a;
}
}  // namespace

void DriveSegment::Register() {
  if (!GameManager::gm) return;
  auto& list = GameManager::gm->driveSegments;
  // Register runs from several places, so the search keeps a segment from being listed twice.
  if (std::find(list.begin(), list.end(), eng::Ref<DriveSegment>(this)) == list.end()) list.emplace_back(this);
}

void DriveSegment::OnCreate() {
  if (!GameManager::gm || !BuildManager::bm) {
    // Without both managers, registration is put off until OnStart.
    lateAwake = true;
    return;
  }
  Register();
}

void DriveSegment::OnStart() {
  if (lateAwake) Register();
}

void DriveSegment::Tick() {
  if (!GameManager::gm || GameManager::gm->gameMode != GameManager::GameMode::build) return;
  if (spline && spline->GetSpline().Initialised() && !hasBeenCentred) ZeroPivot();
}

void DriveSegment::OnDestroyed() {
  if (GameManager::gm) std::erase(GameManager::gm->driveSegments, eng::Ref<DriveSegment>(this));
}

eng::ControlPoint DriveSegment::InverseCP(const eng::ControlPoint& cp) {
  eng::ControlPoint out = cp;
  // A half-turn about the vertical keeps the yaw that AngleIsOK compares sound.
  out.rotation = glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)) * cp.rotation;
  out.inHandle = -cp.inHandle;
  out.outHandle = -cp.outHandle;
  return out;
}

void DriveSegment::BuildSpline(RailSegment& rs, int d) {
  Register();
  if (spline) GetWorld().DestroyImmediate(spline->GetObject());
  eng::Object& so = GetWorld().Create(d <= 0 ? "dirSplineB" : "dirSplineA", &GetTransform());
  auto& sc = so.Add<eng::SplineComponent>();
  spline = &sc;
  parentSegment = &rs;
  dir = d;
  eng::Spline& sp = sc.GetSpline();
  if (rs.meshSpline) {
    const eng::Spline& src = rs.meshSpline->GetSpline();
    sp.CopySettingsFrom(src);
    if (src.Count() >= 2) {
      if (d <= 0) {
        // The opposite direction takes the points in reverse order, each turned round, so that
        // headings point along the travel.
        sp.Append(InverseCP(src.Point(1)));
        sp.Append(InverseCP(src.Point(0)));
      } else {
        sp.Append(src.Point(0));
        sp.Append(src.Point(1));
      }
    }
  }
  GetObject().SetName(d <= 0 ? "DriveSegmentB" : "DriveSegmentA");
  sp.Refresh();
  startCon = rs.startCon;
  goalCon = rs.goalCon;
  if (sp.Count() >= 2 && rs.goalCon) {
    glm::vec3 g = rs.goalCon->GetTransform().Position();
    glm::vec3 a = sp.Point(0).position - g;
    glm::vec3 b = sp.Point(1).position - g;
    // If the first point is the one nearer to the goal connector, the path runs from goal to start
    // and the connectors swap roles. Comparing squared distances is enough to order them.
    if (glm::dot(a, a) < glm::dot(b, b)) {
      startCon = rs.goalCon;
      goalCon = rs.startCon;
    }
  }
  rs.directionSplines.emplace_back(&sc);
}

void DriveSegment::ZeroPivot() {
  // Splines hold world coordinates already; nothing has to move.
  hasBeenCentred = true;
}

bool DriveSegment::IsntInList(const DriveSegment* ds) const {
  return std::none_of(nextSegments.begin(), nextSegments.end(),
                      [&](const eng::Ref<DriveSegment>& r) { return r.Get() == ds; });
}

// Compares the heading at this path's end with the heading at the other's start. Only yaw counts,
// so a difference in pitch does not matter. Headings of 350 and 10 differ by 340, which folds to
// 20 and passes; exactly 90 is refused.
bool DriveSegment::AngleIsOK(const DriveSegment& ds) const {
  if (!spline || !ds.spline) return false;
  const eng::Spline& a = spline->GetSpline();
  const eng::Spline& b = ds.spline->GetSpline();
  if (a.Count() == 0 || b.Count() == 0) return false;
  float ya = Wrap360(a.Point(a.Count() - 1).EulerAngles().y);
  float yb = Wrap360(b.Point(0).EulerAngles().y);
  float diff = std::abs(ya - yb);
  if (diff > 180) diff = 360 - diff;
  return diff < kMaxHeadingChange;
}

void DriveSegment::RefreshConnections() {
  // The list is rebuilt from nothing, so a path that cannot be linked ends up with no successors.
  nextSegments.clear();
  if (!spline || spline->GetSpline().Count() != 2 || !GameManager::gm) return;
  // Successors leave through the other end of the point this half arrives
  // at; nearness alone would also take in a point nudged close by.
  RPConnector* exit = goalCon ? goalCon->GetOtherCon() : nullptr;
  if (!exit) return;
  glm::vec3 last = spline->GetSpline().Point(1).position;
  for (const auto& ref : GameManager::gm->driveSegments) {
    DriveSegment* d = ref.Get();
    // Paths of the same rail segment are left out, so a path does not lead into itself or its
    // opposite direction.
    if (!d || d->parentSegment == parentSegment || !d->spline) continue;
    const eng::Spline& ds = d->spline->GetSpline();
    if (ds.Count() != 2 || d->startCon.Get() != exit) continue;
    glm::vec3 v = ds.Point(0).position - last;
    // Squared distance: the ends must lie less than about 1.41 units apart, even when the
    // connectors match.
    if (glm::dot(v, v) >= kJoinDistSq) continue;
    if (IsntInList(d) && AngleIsOK(*d)) nextSegments.emplace_back(d);
  }
}

}  // namespace plovik
