/*
 * Compares a parsed layout with the track standing in the open level, and searches that track for
 * trips that cannot be made. The public functions read the live lists of GameManager::gm, so gm
 * must be set before a call, and they report by counts or lines of text without changing the
 * world. Distances and printed places use x and z alone. The trip search follows the links between
 * drive segments, so the caller switches to play mode before asking for it.
 */
#include "levels/level_check.h"

#include "engine/spline/spline_component.h"
#include "shell/game_manager.h"
#include "track/drive_segment.h"
#include "track/play_polygon.h"
#include "track/rail_point.h"
#include "track/rail_segment.h"
#include "track/rp_connector.h"
#include "track/signal.h"
#include "trains/loco_shed.h"
#include "trains/platform.h"
#include "trains/platform_track.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <set>
#include <utility>

namespace levelcheck {
namespace {

using plovik::DriveSegment;
using plovik::GameManager;
using plovik::LayoutText;
using plovik::LocoShed;
using plovik::Platform;
using plovik::RailPoint;
using plovik::RailSegment;

constexpr float kRecordReach = 2;  // a CON end further than this from every point makes a stray point
constexpr float kPointMoved = 1;   // records are rounded to 0.1

// Either flag makes a point fixed. Such a point is left out of the user count, and an RP record
// whose nearest point is fixed is a fault.
bool Fixed(const RailPoint& rp) { return rp.staticRP || rp.startPoint; }

glm::vec2 Flat(glm::vec3 p) { return {p.x, p.z}; }

// {:g} drops trailing zeros, so 150.0 prints as "150". ExpectedCounts also uses this text as a
// key, so a change of format changes which joins count as equal.
std::string At(glm::vec3 p) { return fmt::format("({:g}, {:g})", p.x, p.z); }

// Gives null both for no connector and for a connector without a point, so callers need a single
// test.
RailPoint* PointOf(const plovik::RPConnector* c) { return c ? c->prp.Get() : nullptr; }

std::string Describe(const RailSegment& s) {
  const RailPoint* a = PointOf(s.startCon.Get());
  const RailPoint* b = PointOf(s.goalCon.Get());
  if (!a || !b) return "a segment with a loose end";
  return "segment " + At(a->GetTransform().Position()) + "-" + At(b->GetTransform().Position());
}

// A staticRP end alone does not make a segment fixed: track laid on from such a point still counts
// as the player's.
bool FixedSegment(const RailSegment& s) {
  if (s.pft) return true;
  const RailPoint* a = PointOf(s.startCon.Get());
  const RailPoint* b = PointOf(s.goalCon.Get());
  return (a && a->startPoint) || (b && b->startPoint);
}

// With no live point this returns null and leaves dist at 1e9. On a tie the earlier point in the
// list wins, as the comparison is strict.
const RailPoint* NearestPoint(glm::vec3 p, float& dist) {
  const RailPoint* best = nullptr;
  dist = 1e9f;
  for (const auto& rp : GameManager::gm->railPoints) {
    if (!rp) continue;
    const float d = glm::distance(Flat(rp->GetTransform().Position()), Flat(p));
    if (d < dist) dist = d, best = rp.Get();
  }
  return best;
}

std::string ShedName(const LocoShed* s) { return s ? s->GetObject().Name() : "no shed"; }

/// A train on a drive segment, and whether it has passed over its stop.
struct State {
  const DriveSegment* ds;
  bool served;
  // Lets std::set hold states. The same segment can be in the set twice, once before and once
  // after the stop was served.
  auto operator<=>(const State&) const = default;
};

/// The halves a train on ds can go on to: any branch of a switch, and back
/// the way it came after turning at a buffer stop.
std::vector<const DriveSegment*> Successors(const DriveSegment& ds) {
  std::vector<const DriveSegment*> out;
  for (const auto& n : ds.nextSegments)
    if (n) out.push_back(n.Get());
  const RailPoint* end = PointOf(ds.goalCon.Get());
  // Turning round means the half of the same parent segment that starts at the connector where ds
  // ends.
  if (end && end->bufferStop && ds.parentSegment)
    for (const auto& back : ds.parentSegment->driveSegments)
      if (back && back.Get() != &ds && back->startCon == ds.goalCon) out.push_back(back.Get());
  return out;
}

// Breadth-first search over pairs of segment and served flag. A null stop asks for a direct trip,
// which counts as served from the start.
bool Drivable(const LocoShed& from, const Platform* stop, const LocoShed& to) {
  std::set<State> seen;
  std::deque<State> open;
  auto push = [&](const DriveSegment* ds, bool served) {
    if (ds->parentSegment && ds->parentSegment->pft && ds->parentSegment->pft->ptf.Get() == stop) served = true;
    // A state is queued the first time it is seen. Without this a loop of track would keep the
    // search running for ever.
    if (seen.insert({ds, served}).second) open.push_back({ds, served});
  };
  // Trains leave along the exit segment, away from the shed's inner point.
  for (const auto& inner : from.prp) {
    if (!inner) continue;
    for (const RailSegment* seg : inner->AttachedSegments())
      for (const auto& ds : seg->driveSegments)
        if (ds && PointOf(ds->startCon.Get()) == inner.Get()) push(ds.Get(), stop == nullptr);
  }
  while (!open.empty()) {
    const State s = open.front();
    open.pop_front();
    const RailPoint* end = PointOf(s.ds->goalCon.Get());
    // Reaching the goal shed before the stop is no arrival; the search then goes on from there
    // like from any other end.
    if (s.served && end && end->startPoint && end->parentShed.Get() == &to) return true;
    for (const DriveSegment* n : Successors(*s.ds)) push(n, s.served);
  }
  return false;
}

// Reads the list of the starting shed alone, so a block counts in one direction unless the other
// shed lists it too.
bool Blocked(const LocoShed& from, const LocoShed& to) {
  return std::any_of(from.blockedSheds.begin(), from.blockedSheds.end(),
                     [&](const eng::Ref<eng::Object>& o) { return o.Get() == &to.GetObject(); });
}

/// What the legality test found, in the order it looks.
std::string Why(const RailSegment& s) {
  if (plovik::PlayPolygon::pp && s.meshSpline) {
    for (glm::vec3 p : s.meshSpline->GetSpline().SamplePoints()) {
      if (!plovik::PlayPolygon::pp->IsPointInPlayArea(p)) return "leaves the play area at " + At(p);
      for (const auto& pf : GameManager::gm->platforms)
        if (pf && pf->IsPointInPlatform(p)) return "runs over platform " + pf->GetObject().Name() + " at " + At(p);
      for (const auto& shed : GameManager::gm->locoSheds)
        if (shed && shed->IsPointInShed(p)) return "runs into shed " + shed->GetObject().Name() + " at " + At(p);
    }
  }
  // Reached when no sampled point gave a reason, and also when there is no play area or no spline
  // to sample.
  return "too short, or bent more than the track allows";
}

}  // namespace

Counts CountUserTrack() {
  Counts c;
  const GameManager& gm = *GameManager::gm;
  for (const auto& rp : gm.railPoints)
    if (rp && !Fixed(*rp)) ++c.points;
  for (const auto& s : gm.railSegments)
    if (s && !FixedSegment(*s)) ++c.segments;
  for (const auto& s : gm.signals)
    if (s) ++c.signals;
  return c;
}

Counts ExpectedCounts(const LayoutText& layout) {
  Counts c;
  std::set<std::pair<std::string, std::string>> pairs;
  for (const auto& r : layout.records) {
    if (r.tag == LayoutText::Tag::RP) ++c.points;
    if (r.tag == LayoutText::Tag::SL) ++c.signals;
    if (r.tag != LayoutText::Tag::CON) continue;
    std::string a = At(LayoutText::Rounded(r.a)), b = At(LayoutText::Rounded(r.b));
    // Puts the two ends in text order, so a join written 150 to 220 and one written 220 to 150
    // give the same pair and count as one segment.
    if (b < a) std::swap(a, b);
    pairs.insert({a, b});
  }
  c.segments = static_cast<int>(pairs.size());
  return c;
}

std::vector<std::string> RecordFaults(const LayoutText& layout) {
  std::vector<std::string> faults;
  float d = 0;
  for (const auto& r : layout.records) {
    if (r.tag == LayoutText::Tag::RP) {
      const RailPoint* p = NearestPoint(r.a, d);
      if (!p || d > kPointMoved || Fixed(*p))
        faults.push_back("RP " + At(r.a) + " built no point there (a fixed point listed as RP, or moved)");
    }
    if (r.tag != LayoutText::Tag::CON) continue;
    for (glm::vec3 end : {r.a, r.b}) {
      const RailPoint* p = NearestPoint(end, d);
      // An end at 153 whose nearest point is at 150 is 3 away, over the reach of 2, and is named.
      // Where a stray point was built at the end itself, the distance is small and the point count
      // shows the fault instead.
      if (!p || d > kRecordReach)
        faults.push_back("CON " + At(r.a) + "-" + At(r.b) + " has an end " + At(end) + " at no point");
      else if (p->bufferStop)
        faults.push_back("CON " + At(r.a) + "-" + At(r.b) + " touches the buffer stop at " + At(end));
    }
  }
  return faults;
}

std::vector<std::string> IllegalSegments() {
  std::vector<std::string> faults;
  for (const auto& s : GameManager::gm->railSegments)
    if (s && !FixedSegment(*s) && s->IsIllegal()) faults.push_back(Describe(*s) + " is illegal: " + Why(*s));
  return faults;
}

std::vector<std::string> UndrivableTrips(const scenes::LevelData& level) {
  std::vector<std::string> faults;
  const GameManager& gm = *GameManager::gm;
  std::vector<const LocoShed*> sheds;
  for (const auto& s : gm.locoSheds)
    if (s) sheds.push_back(s.Get());
  // The null entry stands for a trip without a stop, which is why the platform count below is
  // compared with one more.
  std::vector<const Platform*> stops{nullptr};
  for (const auto& p : gm.platforms)
    if (p) stops.push_back(p.Get());
  if (sheds.size() != level.sheds.size()) faults.push_back("not every shed of the file was built");
  if (stops.size() != level.platforms.size() + 1) faults.push_back("not every platform of the file was built");
  for (const LocoShed* from : sheds) {
    int ends = 0;
    for (const LocoShed* to : sheds) {
      // A trip back to its own shed is left out once there are two sheds or more; with a single
      // shed it is the one trip to check.
      if ((to == from && sheds.size() >= 2) || Blocked(*from, *to)) continue;
      // Counts permitted goals before they are tried, so a shed with undrivable trips is not also
      // reported as having no goal.
      ++ends;
      for (const Platform* stop : stops)
        if (!Drivable(*from, stop, *to))
          faults.push_back(fmt::format("no train can go from {} {} to {}", ShedName(from),
                                       stop ? "over " + stop->GetObject().Name() : "straight", ShedName(to)));
    }
    if (ends == 0) faults.push_back("a trip from " + ShedName(from) + " has no shed to end at");
  }
  return faults;
}

}  // namespace levelcheck
