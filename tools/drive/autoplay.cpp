#include "drive/autoplay.h"

#include "dispatch/ta_button.h"
#include "dispatch/train_announcer.h"
#include "dispatch/train_announcer2.h"
#include "dispatch/train_panel.h"
#include "drive/driver.h"
#include "drive/game_hooks.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/platform/app.h"
#include "engine/spline/spline.h"
#include "engine/spline/spline_component.h"
#include "shell/accounting.h"
#include "shell/game_manager.h"
#include "shell/major_tom.h"
#include "shell/star_rating.h"
#include "track/drive_segment.h"
#include "track/rail_point.h"
#include "track/rail_segment.h"
#include "track/rp_connector.h"
#include "track/switch.h"
#include "trains/coach.h"
#include "trains/coach_axis.h"
#include "trains/loco.h"
#include "trains/loco_shed.h"
#include "trains/platform.h"
#include "trains/platform_track.h"
#include "trains/scheduler.h"
#include "trains/train_manager.h"
#include "trains/train_weaver.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <ostream>
#include <queue>
#include <set>

namespace drive {
namespace {

using plovik::DriveSegment;
using plovik::GameManager;
using plovik::LocoShed;
using plovik::Platform;
using plovik::RailPoint;
using plovik::RailSegment;
using plovik::RPConnector;
using plovik::Switch;
using plovik::TrainManager;
using plovik::TrainWeaver;
using State = plovik::Loco::DrivingState;

constexpr double kTouchGap = 1.0 / 3.0;  // at most three touches a second
constexpr double kLook = 0.1;            // game seconds between two looks
constexpr double kDefaultMinutes = 30;
constexpr double kStartLimit = 60;  // seconds to get from the welcome into play
constexpr double kSendLimit = 4;    // seconds a dispatch may take before it is given up
constexpr double kAfterEnd = 4;     // seconds watched after the level ends (win screen, stars)
constexpr float kMargin = 1.5f;     // seconds kept between two trains on one track
constexpr float kNever = 1e9f;      // a stretch held until further notice
constexpr float kStartLag = 3.0f;   // seconds a train loses getting up to speed from rest
constexpr float kSlowDown = 0.92f;  // leaving times are reckoned at this share of top speed
constexpr float kClearance = 6;     // world units beyond a car's length kept clear of a switch thrown
// Route costs, in world units, of a track another train will pass the same
// way, the other way, or stand on until it is sent on.
constexpr float kFollowCost = 200;
constexpr float kMeetCost = 600;
constexpr float kStandingCost = 1000;
constexpr float kUrgent = 8;         // seconds: a switch needed this soon is thrown first
constexpr float kNearStart = 120;    // world units: switches this near a start are set before it goes
constexpr float kCoveredReach = 80;  // world units: a covered switch this near makes a train find another way
constexpr float kPlanReach = 340;    // world units a train's plan spans: its look ahead and its length
constexpr float kExitSpeedUp = 3;    // a train into its shed runs this much faster
constexpr float kVanish = 30;        // world units short of a shed's end where its cars are gone
constexpr float kDepartUrgency = 1.5f;
constexpr float kClearUrgency = 50;     // a served train standing in a priority trip's way
constexpr float kClearAhead = 20;       // seconds ahead from which such a train's way may still meet others
constexpr float kClockScale = 35;       // seconds: the longest a collapse clock runs between a queue of one and two
constexpr float kBookStep = 0.5f;       // seconds: how finely a later start is searched
constexpr float kBookHorizon = 20;      // seconds: the latest start booked ahead
constexpr float kTraceUrgency = 2.5f;   // held-up candidates this urgent are traced
constexpr float kTurnCost = 150;        // world units a turn at a buffer stop is reckoned as
constexpr float kTurnTime = 7;          // seconds from running in to a buffer stop to moving off again
constexpr double kGiveUpExit = 10;      // seconds a served train waits for a way to its own exit
constexpr float kPriorityFreeze = 6;    // seconds before a priority trip leaves by itself when its way is fixed
constexpr int kPriorityTries = 4;       // ways tried for a priority trip that meets other trains
constexpr float kPriorityAvoid = 3000;  // world units added to a rail where a priority trip's way meets a train
constexpr float kFoulWidth = 6.5f;      // world units between two rails' centre lines where their cars touch
constexpr float kFoulPad = 4;           // world units a car reaches beyond its axle
constexpr float kFoulStep = 2;          // world units between two samples of a rail

float Length(const DriveSegment& ds) { return ds.spline ? ds.spline->GetSpline().Length() : 0.0f; }

RailPoint* GoalPoint(const DriveSegment& ds) { return ds.goalCon ? ds.goalCon->prp.Get() : nullptr; }

bool IsStopTrack(const DriveSegment& ds, const Platform* stop) {
  return stop && ds.parentSegment && ds.parentSegment->pft && ds.parentSegment->pft->ptf.Get() == stop;
}

DriveSegment* Sibling(const DriveSegment& ds) {
  if (!ds.parentSegment) return nullptr;
  for (const auto& d : ds.parentSegment->driveSegments)
    if (d && d.Get() != &ds) return d.Get();
  return nullptr;
}

LocoShed* ShedOfExit(const RailPoint* rp) {
  if (!rp || !GameManager::gm) return nullptr;
  for (const auto& s : GameManager::gm->locoSheds)
    if (s && s->RailPointInShed(rp)) return s.Get();
  return nullptr;
}

/// One drive segment of a route, with the switch position it needs.
struct Hop {
  DriveSegment* ds = nullptr;
  Switch* sw = nullptr;  ///< thrown to k before the train enters ds; null when none
  int k = 0;
  bool stop = false;  ///< the train stops at the end of ds
  bool turn = false;  ///< entered by turning at a buffer stop
};
using Route = std::vector<Hop>;

/// A stretch of a drive segment, by distance from its start, where its cars
/// would touch cars on another rail.
struct Foul {
  int zone = 0;
  float from = 0;
  float to = 0;
};
using FoulMap = std::map<const DriveSegment*, std::vector<Foul>>;

/// What the player knows of the layout while it plays one level.
struct Board {
  /// Switches the player cannot reach now: the interface lies over them.
  std::set<const Switch*> stuck;
  /// Where cars on two rails would touch, found once play starts.
  FoulMap fouls;

  const std::vector<Foul>& FoulsOf(const DriveSegment* ds) const {
    static const std::vector<Foul> none;
    const auto it = fouls.find(ds);
    return it == fouls.end() ? none : it->second;
  }
};

/// Where the train's plan may go from the end of L, as the train itself picks
/// it: a fork follows its switch, anything else the first segment.
std::vector<Hop> Successors(const Board& board, const DriveSegment& L) {
  std::vector<Hop> out;
  if (L.nextSegments.empty() || !L.goalCon) return out;
  RPConnector* C = L.goalCon->GetOtherCon();
  if (!C) return out;
  Switch* sw = nullptr;
  if (L.nextSegments.size() >= 2) {
    const DriveSegment* first = L.nextSegments[0].Get();
    sw = first && first->startCon ? first->startCon->rrSwitch.Get() : nullptr;
  }
  const int n = static_cast<int>(C->railSegments.size());
  auto add = [&](int k, Switch* s) {
    if (k < 0 || k >= n || !C->railSegments[k]) return;
    if (DriveSegment* cand = C->railSegments[k]->GetOutgoingSegment(C)) out.push_back({cand, s, k});
  };
  if (!sw) {
    add(0, nullptr);
    return out;
  }
  if (sw->showMapping.size() < 2 || board.stuck.count(sw)) {
    add(sw->currentSegmentID, sw);  // a switch that cannot be thrown
    return out;
  }
  for (int k : sw->showMapping) {
    if (k < 0 || k >= n || !C->railSegments[k]) continue;
    const RailSegment* rs = C->railSegments[k].Get();
    const bool onward = std::any_of(L.nextSegments.begin(), L.nextSegments.end(),
                                    [&](const eng::Ref<DriveSegment>& d) { return d && d->parentSegment.Get() == rs; });
    if (onward) add(k, sw);
  }
  return out;
}

struct Goal {
  const Platform* stop = nullptr;  ///< null once served, or for a through trip
  const LocoShed* end = nullptr;   ///< null: any exit
};

/// Extra route cost by rail and travel direction.
using Dear = std::map<std::pair<const RailSegment*, int>, float>;

/// The cheapest route from `from` (where the train is) over the stop to its
/// exit; empty when there is none. `taken` makes other trains' tracks dear.
Route FindRoute(const Board& board, DriveSegment* from, const Goal& goal, const Dear& taken) {
  if (!from) return {};
  struct Node {
    Hop hop;
    int phase = 0;  // 0 before the stop, 1 after
    int parent = -1;
    float cost = 0;
  };
  std::vector<Node> nodes;
  std::map<std::pair<const DriveSegment*, int>, float> best;
  using Item = std::pair<float, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  auto push = [&](Hop h, int phase, int parent, float cost) {
    if (phase == 0 && IsStopTrack(*h.ds, goal.stop)) {
      h.stop = true;
      phase = 1;
    }
    const auto key = std::make_pair(static_cast<const DriveSegment*>(h.ds), phase);
    if (auto it = best.find(key); it != best.end() && it->second <= cost) return;
    best[key] = cost;
    nodes.push_back({h, phase, parent, cost});
    open.emplace(cost, static_cast<int>(nodes.size()) - 1);
  };
  push({from}, goal.stop ? 0 : 1, -1, 0);
  // A train's plan never holds one rail twice: from its last car to the end
  // of its look ahead, a rail on the route may not come round again (a loop
  // longer than that may).
  auto usedOnPath = [&](int at, const RailSegment* rs) {
    float back = 0;
    for (int i = at; i >= 0 && back < kPlanReach; i = nodes[i].parent) {
      if (nodes[i].hop.ds->parentSegment.Get() == rs) return true;
      if (nodes[i].hop.turn) break;
      back += Length(*nodes[i].hop.ds);
    }
    return false;
  };
  while (!open.empty()) {
    const auto [cost, i] = open.top();
    open.pop();
    const Node node = nodes[i];
    if (cost > best[{node.hop.ds, node.phase}]) continue;
    const RailPoint* end = GoalPoint(*node.hop.ds);
    if (i != 0 && ShedOfExit(end)) {
      if (node.phase == 1 && (!goal.end || goal.end->RailPointInShed(end))) {
        Route r;
        for (int k = i; k >= 0; k = nodes[k].parent) r.push_back(nodes[k].hop);
        std::reverse(r.begin(), r.end());
        return r;
      }
      continue;  // into the wrong shed
    }
    if (end && end->bufferStop) {
      // A train turns at any buffer stop, on a tap once it stands; turning
      // where it stops costs nothing more.
      if (DriveSegment* back = Sibling(*node.hop.ds)) {
        Hop h{back};
        h.turn = true;
        push(h, node.phase, i, cost + (node.hop.stop ? 1 : kTurnCost));
      }
      continue;
    }
    for (const Hop& next : Successors(board, *node.hop.ds)) {
      if (!next.ds || !next.ds->parentSegment || usedOnPath(i, next.ds->parentSegment.Get())) continue;
      const auto dear = taken.find({next.ds->parentSegment.Get(), next.ds->dir});
      const float extra = dear == taken.end() ? 0.0f : dear->second;
      push(next, node.phase, i, cost + Length(*next.ds) + extra);
    }
  }
  return {};
}

std::string RouteText(const Route& r) {
  std::string out;
  for (const Hop& h : r) {
    const glm::vec3 p = h.ds->goalCon ? h.ds->goalCon->GetTransform().Position() : glm::vec3(0);
    out += fmt::format("{}({:.0f},{:.0f}){}{} ", h.turn ? "turn " : "", p.x, p.z, h.sw ? "*" + std::to_string(h.k) : "",
                       h.stop ? " stop" : "");
  }
  return out;
}

/// The time one train holds one rail, or a place where it fouls another
/// rail, seconds from now.
struct Claim {
  const RailSegment* rail = nullptr;
  int zone = -1;  ///< set for a claim on a place where two rails foul each other
  int dir = 0;
  float enter = 0;
  float enterLate = 0;  ///< the latest it comes on, when it is still getting up to speed
  float leave = 0;
  float pass = 0;  ///< seconds its whole length takes to pass a point
};

struct Motion {
  float front = 0;   ///< distance of the front from the start of the first hop
  float length = 0;  ///< the train's length
  float delay = 0;   ///< seconds before it moves
  float lag = 0;     ///< seconds lost getting up to speed
  float speed = 25;
  bool holding = false;  ///< standing at its stop until the player sends it on
};

/// Where three or more rails meet, trains on different rails foul each other.
bool IsJunction(const RailPoint* rp) {
  if (!rp) return false;
  std::size_t rails = 0;
  for (const auto& c : rp->connectors)
    if (c) rails += c->railSegments.size();
  return rails >= 3;
}

std::vector<glm::vec3> Samples(const DriveSegment& ds) {
  std::vector<glm::vec3> out;
  if (!ds.spline) return out;
  const eng::Spline& sp = ds.spline->GetSpline();
  const float length = sp.Length();
  for (float d = 0; d < length + kFoulStep; d += kFoulStep)
    out.push_back(sp.PositionAt(sp.TAtDistance(std::min(d, length))));
  return out;
}

/// The stretches of `ds` that come within touching distance of `other`.
std::vector<Foul> FoulsAgainst(const DriveSegment& ds, const std::vector<glm::vec3>& other, int zone) {
  std::vector<Foul> out;
  const std::vector<glm::vec3> mine = Samples(ds);
  const float length = Length(ds);
  for (std::size_t i = 0; i < mine.size(); ++i) {
    const bool near = std::any_of(other.begin(), other.end(), [&](const glm::vec3& p) {
      const glm::vec2 gap(p.x - mine[i].x, p.z - mine[i].z);
      return glm::dot(gap, gap) < kFoulWidth * kFoulWidth;
    });
    if (!near) continue;
    const float d = std::min(static_cast<float>(i) * kFoulStep, length);
    if (!out.empty() && d - out.back().to <= kFoulStep + 2 * kFoulPad) {
      out.back().to = std::min(d + kFoulPad, length);
    } else {
      out.push_back({zone, std::max(d - kFoulPad, 0.0f), std::min(d + kFoulPad, length)});
    }
  }
  return out;
}

bool JoinedInLine(const RailSegment& a, const RailSegment& b) {
  for (const RPConnector* ca : {a.startCon.Get(), a.goalCon.Get()})
    for (const RPConnector* cb : {b.startCon.Get(), b.goalCon.Get()})
      if (ca && cb && ca->prp && ca->prp.Get() == cb->prp.Get() && !IsJunction(ca->prp.Get())) return true;
  return false;
}

/// Finds every place where cars on two rails would touch: the branches of a
/// switch until they part, and rails that cross or run close.
void BuildFouls(eng::World& world, FoulMap& fouls) {
  fouls.clear();
  struct Rail {
    const RailSegment* rs;
    std::vector<glm::vec3> points;
    glm::vec2 lo, hi;
  };
  std::vector<Rail> rails;
  for (const RailSegment* rs : world.FindComponents<RailSegment>()) {
    const DriveSegment* first = nullptr;
    for (const auto& d : rs->driveSegments)
      if (d && d->spline) first = first ? first : d.Get();
    if (!first) continue;
    Rail r{rs, Samples(*first), glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (const glm::vec3& p : r.points) {
      r.lo = glm::min(r.lo, glm::vec2(p.x, p.z) - kFoulWidth);
      r.hi = glm::max(r.hi, glm::vec2(p.x, p.z) + kFoulWidth);
    }
    rails.push_back(std::move(r));
  }
  int zone = 0;
  for (std::size_t i = 0; i < rails.size(); ++i)
    for (std::size_t j = i + 1; j < rails.size(); ++j) {
      const Rail& a = rails[i];
      const Rail& b = rails[j];
      if (a.hi.x < b.lo.x || b.hi.x < a.lo.x || a.hi.y < b.lo.y || b.hi.y < a.lo.y) continue;
      if (JoinedInLine(*a.rs, *b.rs)) continue;
      bool found = false;
      auto mark = [&](const Rail& r, const Rail& against) {
        for (const auto& d : r.rs->driveSegments) {
          if (!d) continue;
          auto f = FoulsAgainst(*d, against.points, zone);
          found = found || !f.empty();
          auto& list = fouls[d.Get()];
          list.insert(list.end(), f.begin(), f.end());
        }
      };
      mark(a, b);
      mark(b, a);
      if (found) ++zone;
    }
}

std::vector<Claim> Claims(const Board& board, const Route& hops, const Motion& m) {
  std::vector<Claim> out;
  const float v = std::max(m.speed, 1.0f);
  float d = 0;
  int stopAt = -1;
  float stopEnd = 0;
  for (std::size_t i = 0; i < hops.size(); ++i) {
    d += Length(*hops[i].ds);
    if (hops[i].stop && d > m.front - 1) {
      stopAt = static_cast<int>(i);
      stopEnd = d;
      break;
    }
  }
  if (m.holding) {
    stopAt = -1;
    stopEnd = m.front;
  }
  d = 0;
  for (std::size_t i = 0; i < hops.size(); ++i) {
    // After a turn the last car leads: the front is a train's length back
    // from the buffer, a few seconds later.
    if (hops[i].turn && i > 0 && d > m.front && !hops[i - 1].stop) d += kTurnTime * v - m.length;
    const float start = d;
    const float end = d + Length(*hops[i].ds);
    d = end;
    if (m.holding && start > m.front + 1) break;
    Claim c;
    c.rail = hops[i].ds->parentSegment.Get();
    c.dir = hops[i].ds->dir;
    c.pass = m.length / v;
    c.enter = m.delay + (start - m.front) / v;
    c.enterLate = c.enter + (start > m.front ? m.lag : 0.0f);
    c.leave = m.delay + m.lag + (end + m.length - m.front) / (v * kSlowDown);
    if (ShedOfExit(GoalPoint(*hops[i].ds))) {
      // Into a shed the train runs at three times its speed, and its cars
      // vanish short of the end.
      const float from = std::max(start, m.front);
      c.leave = m.delay + m.lag + std::max(0.0f, start - m.front) / (v * kSlowDown) +
                std::max(0.0f, end - kVanish + m.length - from) / (kExitSpeedUp * v * kSlowDown);
    }
    const bool held = m.holding || stopAt >= 0;
    if (held && end > stopEnd - m.length - 1 && start < stopEnd + 1) c.leave = kNever;
    for (const Foul& f : board.FoulsOf(hops[i].ds)) {
      const float a = start + f.from, b = start + f.to;
      if (b < m.front - m.length - 1) continue;
      if (m.holding && a > m.front + 1) continue;  // ahead of a train that stands
      Claim z = c;
      z.zone = f.zone;
      z.enter = m.delay + (a - m.front) / v;
      z.enterLate = z.enter + (a > m.front ? m.lag : 0.0f);
      z.leave = m.delay + m.lag + (b + m.length - m.front) / (v * kSlowDown);
      if (held && b > stopEnd - m.length - 1 && a < stopEnd + 1) z.leave = kNever;
      out.push_back(z);
    }
    if (end < m.front - m.length - 1) continue;  // already behind the train
    out.push_back(c);
    if (stopAt == static_cast<int>(i)) break;
  }
  return out;
}

bool Clash(const Claim& a, const Claim& b) {
  if (a.zone >= 0 || b.zone >= 0)
    return a.zone == b.zone && a.rail != b.rail && !(a.leave + kMargin <= b.enter || b.leave + kMargin <= a.enter);
  if (a.rail != b.rail) return false;
  if (a.dir != b.dir) return !(a.leave + kMargin <= b.enter || b.leave + kMargin <= a.enter);
  // One behind the other: the follower comes on after the leader's last car,
  // even a leader slow off the mark, and leaves after it; nothing follows a
  // train that stays.
  auto follows = [](const Claim& lead, const Claim& next) {
    return lead.leave < kNever && next.enter >= lead.enterLate + lead.pass + kMargin &&
           next.leave >= lead.leave + kMargin;
  };
  const bool aFirst = follows(a, b);
  const bool bFirst = follows(b, a);
  return !aFirst && !bFirst;
}

bool ClashesWith(const Claim& a, const std::vector<Claim>& theirs) {
  return std::any_of(theirs.begin(), theirs.end(), [&](const Claim& b) { return Clash(a, b); });
}

bool Clashes(const std::vector<Claim>& mine, const std::vector<Claim>& theirs) {
  return std::any_of(mine.begin(), mine.end(), [&](const Claim& a) { return ClashesWith(a, theirs); });
}

/// Whether none of mine that begins within `within` seconds meets theirs.
bool ClearWithin(const std::vector<Claim>& mine, const std::vector<Claim>& theirs, float within) {
  return std::none_of(mine.begin(), mine.end(),
                      [&](const Claim& a) { return a.enter < within && ClashesWith(a, theirs); });
}

/// A served train standing where a priority trip will run, on a way that
/// meets no priority trip and nothing else soon, goes at once: what it meets
/// far down its way may have moved on by then, while the priority trip
/// cannot wait.
bool ClearsForPriority(const std::vector<Claim>& mine, const std::vector<Claim>& prio, const std::vector<Claim>& others,
                       const std::vector<Claim>& booked) {
  return !Clashes(mine, prio) && ClearWithin(mine, others, kClearAhead) && ClearWithin(mine, booked, kClearAhead);
}

/// The claims of a train that waits a little, at the first moment they
/// meet neither others nor what is booked; none within the horizon.
std::optional<std::vector<Claim>> LaterClaims(const Board& board, const Route& hops, Motion m,
                                              const std::vector<Claim>& others, const std::vector<Claim>& booked) {
  const float from = m.delay;
  for (float wait = kBookStep; wait <= kBookHorizon; wait += kBookStep) {
    m.delay = from + wait;
    auto c = Claims(board, hops, m);
    if (!Clashes(c, others) && !Clashes(c, booked)) return c;
  }
  return std::nullopt;
}

/// What the player knows of one train: the route it is meant to take.
struct TrainPlan {
  Route route;
  eng::Ref<plovik::Loco> loco;
};

/// A train, planned: every hop from its last car onwards, its motion, and
/// the index of the hop under its front.
struct Live {
  plovik::Loco* loco = nullptr;
  Route hops;
  int frontHop = 0;
  Motion motion;
  std::vector<Claim> claims;
};

/// A trip being sent: the taps on its shed's panel are under way.
struct Dispatch {
  eng::Ref<TrainWeaver> weaver;
  const plovik::Scheduler::Trip* trip = nullptr;
  Route route;
  double since = 0;
  int taps = 0;
};

class Player {
 public:
  Player(Driver& d, std::ostream* trace) : d_(d), trace_(trace) {}

  std::string Play(double minutes, std::ostream& out);

 private:
  double Now() const { return eng::Clock::Get().Time(); }
  float Speed() const { return TrainManager::tm ? TrainManager::tm->maxSpeed : 25.0f; }
  float CarLength() const {
    const auto* tm = TrainManager::tm.Get();
    return tm && !tm->coachSizes.empty() ? tm->coachSizes[0] : 12.0f;
  }
  float TrainLength(int cars) const { return CarLength() * static_cast<float>(cars + 1) + 2; }

  bool Tap(eng::Object& o, const char* what) {
    std::string why;
    if (!d_.TapObject(o, why)) {
      lastWhy_ = why;
      if (trace_) {
        *trace_ << fmt::format("{:7.2f} cannot {}: {}; panels", Now(), what, why);
        if (GameManager::gm)
          for (const auto& s : GameManager::gm->locoSheds)
            if (s && s->ta)
              *trace_ << fmt::format(" {} {}", s->GetObject().Name(), static_cast<int>(s->ta->panelState));
        *trace_ << "\n";
      }
      return false;
    }
    lastTap_ = Now();
    ++touches_;
    if (trace_) *trace_ << fmt::format("{:7.2f} {} ({})\n", Now(), what, o.Name());
    return true;
  }

  void Look();
  void FindStuck();
  void TraceTrains();
  void Observe();
  void PlanPriorityTrips();
  Live Describe(plovik::Loco& l);
  std::vector<Claim> OthersClaims(const plovik::Loco* except, const TrainWeaver* exceptTrip) const;
  Dear Taken(const plovik::Loco* except) const;
  void GiveWayToPriority();
  std::vector<Claim> PriorityClaims() const;
  std::vector<Claim> PriorityAhead() const;
  Motion PriorityMotion(const TrainWeaver& w) const {
    Motion m;
    m.speed = Speed();
    m.length = TrainLength(w.t ? w.t->trainLength : 5);
    m.delay = std::max(0.0f, w.spawnTime);
    m.lag = kStartLag;
    return m;
  }
  DriveSegment* SpawnSegment(LocoShed& shed) const;
  Goal GoalOf(const plovik::Scheduler::Trip& t, bool served) const;
  /// The way to the trip's goal, or the nearest thing to it there is.
  Route WayOut(DriveSegment* from, const plovik::Scheduler::Trip& t, bool served, const Dear& taken) const;

  bool ThrowSwitches(float within, const Dispatch* onlyFor);
  bool TapTrains();
  bool Depart();
  bool ContinueDispatch();
  bool Choose();
  bool Gridlocks(const Route& route) const;
  bool TapTrain(plovik::Loco& l);
  bool TapPanel(LocoShed& shed, TrainWeaver& w);
  bool SwitchClear(const Switch& s) const;

  Driver& d_;
  std::ostream* trace_ = nullptr;
  Board board_;
  /// By trip: a train object may be used again for a later trip.
  std::map<const plovik::Scheduler::Trip*, TrainPlan> plans_;
  std::map<const LocoShed*, int> spawned_;
  std::set<std::shared_ptr<plovik::Scheduler::Trip>> seen_;
  std::vector<Live> live_;
  std::optional<Dispatch> dispatch_;
  /// Priority trips leave by themselves: the way each will take, set ahead.
  std::map<const TrainWeaver*, std::pair<eng::Ref<TrainWeaver>, Route>> priority_;
  /// Served trains let go, waiting for the tap that sends them on.
  std::set<const plovik::Loco*> leaving_;
  /// When each served train was first found ready to leave.
  std::map<const plovik::Loco*, double> readySince_;
  double lastBlockTrace_ = -1e9;
  double lastTap_ = -1e9;
  int touches_ = 0;
  std::string lastWhy_;
};

Goal Player::GoalOf(const plovik::Scheduler::Trip& t, bool served) const {
  return {served ? nullptr : t.stop.Get(), t.end.Get()};
}

// A train that can no longer reach its goal is taken out by any exit, over
// its stop if it still has one to make, and failing that wherever its
// switches take it.
Route Player::WayOut(DriveSegment* from, const plovik::Scheduler::Trip& t, bool served, const Dear& taken) const {
  Route r = FindRoute(board_, from, GoalOf(t, served), taken);
  if (r.empty() && !served) r = FindRoute(board_, from, {t.stop.Get(), nullptr}, taken);
  if (r.empty()) r = FindRoute(board_, from, {}, taken);
  return r;
}

DriveSegment* Player::SpawnSegment(LocoShed& shed) const {
  if (shed.prp.empty()) return nullptr;
  const auto it = spawned_.find(&shed);
  const int n = it == spawned_.end() ? 0 : it->second;
  RailPoint* p = shed.prp[static_cast<std::size_t>(n) % shed.prp.size()].Get();
  if (!p || p->connectors.size() < 2) return nullptr;
  RPConnector* c = p->connectors[0].Get();
  if (!c || c->railSegments.empty()) c = p->connectors[1].Get();
  if (!c || c->railSegments.empty() || !c->railSegments[0]) return nullptr;
  const auto& halves = c->railSegments[0]->driveSegments;
  return halves.size() > 1 ? halves[1].Get() : nullptr;
}

// Trains that appeared since the last look: count the shed's departures
// (it takes its exits in turn) and give each a route.
void Player::Observe() {
  TrainManager* tm = TrainManager::tm.Get();
  if (!tm) return;
  for (const auto& r : tm->locos) {
    plovik::Loco* l = r.Get();
    if (!l || !l->Trip() || seen_.count(l->Trip())) continue;
    seen_.insert(l->Trip());
    if (l->Trip()->start) ++spawned_[l->Trip()->start.Get()];
    const plovik::Scheduler::Trip* t = l->Trip().get();
    const auto prio = std::find_if(priority_.begin(), priority_.end(),
                                   [&](const auto& p) { return p.second.first && p.second.first->t.get() == t; });
    if (dispatch_ && dispatch_->trip == t) {
      plans_[t] = {dispatch_->route, l};
      dispatch_.reset();
    } else if (prio != priority_.end()) {
      plans_[t] = {prio->second.second, l};
      priority_.erase(prio);
    } else {
      plans_[t] = {{}, l};
    }
  }
  std::erase_if(plans_, [](const auto& p) { return !p.second.loco; });
  std::erase_if(leaving_, [&](const plovik::Loco* l) {
    return std::none_of(tm->locos.begin(), tm->locos.end(), [&](const eng::Ref<plovik::Loco>& r) {
      return r.Get() == l && r->drivingState == State::ReadyForDeparture;
    });
  });
  std::erase_if(readySince_, [&](const auto& p) {
    return std::none_of(tm->locos.begin(), tm->locos.end(), [&](const eng::Ref<plovik::Loco>& r) {
      return r.Get() == p.first && r->drivingState == State::ReadyForDeparture;
    });
  });
  live_.clear();
  for (const auto& r : tm->locos)
    if (r && !r->destroyTrain) live_.push_back(Describe(*r));
  PlanPriorityTrips();
  GiveWayToPriority();
}

// A priority trip leaves when its clock runs out: its way is planned round
// the trains there are, and kept once it is close to leaving.
void Player::PlanPriorityTrips() {
  std::erase_if(priority_, [](const auto& p) { return !p.second.first || p.second.first->spawned; });
  if (!TrainManager::tm) return;
  for (const auto& w : TrainManager::tm->trainWeavers) {
    if (!w || !w->highPriority || w->spawned || !w->ls || !w->t) continue;
    auto it = priority_.find(w.Get());
    if (it != priority_.end() && !it->second.second.empty() && w->spawnTime < kPriorityFreeze) continue;
    Route r = WayOut(SpawnSegment(*w->ls), *w->t, false, Taken(nullptr));
    if (trace_ && (it == priority_.end() || RouteText(it->second.second) != RouteText(r)))
      *trace_ << fmt::format("{:7.2f} priority trip from {} in {:.1f} s: {}\n", Now(), w->ls->GetObject().Name(),
                             w->spawnTime, RouteText(r));
    priority_[w.Get()] = {w, std::move(r)};
  }
}

/// What the priority trips will hold, those still to leave and those on their way.
std::vector<Claim> Player::PriorityAhead() const {
  std::vector<Claim> out = PriorityClaims();
  for (const Live& t : live_)
    if (t.loco->Trip() && t.loco->Trip()->priority && !t.loco->stationServed)
      out.insert(out.end(), t.claims.begin(), t.claims.end());
  return out;
}

/// What the priority trips still to leave will hold.
std::vector<Claim> Player::PriorityClaims() const {
  std::vector<Claim> out;
  for (const auto& [key, p] : priority_) {
    const TrainWeaver* w = p.first.Get();
    if (!w || w->spawned || !w->t) continue;
    const auto c = Claims(board_, p.second, PriorityMotion(*w));
    out.insert(out.end(), c.begin(), c.end());
  }
  return out;
}

// A train on its way that would meet a priority trip, which cannot wait, is
// sent another way round, to its own exit or else to any, if one meets no
// train at all.
void Player::GiveWayToPriority() {
  const std::vector<Claim> prio = PriorityClaims();
  if (prio.empty()) return;
  for (Live& t : live_) {
    plovik::Loco& l = *t.loco;
    if (t.motion.holding || !l.Trip() || !l.currentDriveSegment || !Clashes(t.claims, prio)) continue;
    TrainPlan& plan = plans_[l.Trip().get()];
    const Route old = plan.route;
    const bool served = !l.goalPFT || l.stationServed;
    // Its own exit first, then any exit, each tried round the places where
    // the last way met the priority trip.
    const Goal goals[] = {GoalOf(*l.Trip(), served), {served ? nullptr : l.Trip()->stop.Get(), nullptr}};
    std::vector<Claim> others;
    for (const Live& o : live_)
      if (o.loco != &l) others.insert(others.end(), o.claims.begin(), o.claims.end());
    bool moved = false;
    for (const Goal& goal : goals) {
      Dear dear = Taken(&l);
      for (int round = 0; round < kPriorityTries && !moved; ++round) {
        Route r = FindRoute(board_, l.currentDriveSegment.Get(), goal, dear);
        if (r.empty()) break;
        plan.route = r;
        Live again = Describe(l);
        // The other way must meet no other train either.
        bool clear = true;
        for (const Claim& a : again.claims)
          if (ClashesWith(a, prio) || ClashesWith(a, others)) {
            clear = false;
            for (int dir : {0, 1}) dear[{a.rail, dir}] += kPriorityAvoid;
          }
        if (clear) {
          if (RouteText(r) != RouteText(old) && trace_)
            *trace_ << fmt::format("{:7.2f} out of a priority trip's way: {}\n", Now(), RouteText(r));
          t = std::move(again);
          moved = true;
        }
      }
      if (moved) break;
    }
    if (!moved) plan.route = old;
  }
}

Live Player::Describe(plovik::Loco& l) {
  Live out;
  out.loco = &l;
  const int n = static_cast<int>(l.driveSegments.size());
  const int at = std::clamp(l.driveSegmentID, 0, std::max(n - 1, 0));
  for (int i = 0; i < at && i < n; ++i)
    if (l.driveSegments[i]) out.hops.push_back({l.driveSegments[i].Get()});
  out.frontHop = static_cast<int>(out.hops.size());
  DriveSegment* cur = l.currentDriveSegment.Get();
  const bool served = !l.goalPFT || l.stationServed;
  TrainPlan* plan = l.Trip() ? &plans_[l.Trip().get()] : nullptr;
  Route ahead;
  if (plan && cur) {
    auto it = std::find_if(plan->route.begin(), plan->route.end(), [&](const Hop& h) { return h.ds == cur; });
    // A panel covers its switches only while it is worked: the way is given
    // up for one only when the train is nearly there.
    bool blocked = false;
    float d = 0;
    for (auto h = it; h != plan->route.end() && d < kCoveredReach; ++h) {
      if (h != it && h->sw && board_.stuck.count(h->sw) && h->sw->currentSegmentID != h->k) blocked = true;
      d += Length(*h->ds);
    }
    if (it != plan->route.end() && !blocked) ahead.assign(it, plan->route.end());
  }
  if (ahead.empty() && cur && l.Trip()) {
    ahead = WayOut(cur, *l.Trip(), served, Taken(&l));
    if (plan) plan->route = ahead;
    if (trace_) *trace_ << fmt::format("{:7.2f} new route{}: {}\n", Now(), served ? " (served)" : "", RouteText(ahead));
  }
  // The train itself stops on the first track of its platform it comes to,
  // whatever the way was planned for.
  bool stopAhead = false;
  for (Hop& h : ahead) {
    h.stop = !served && !stopAhead && IsStopTrack(*h.ds, l.goalPFT.Get());
    stopAhead = stopAhead || h.stop;
  }
  if (ahead.empty() && cur) ahead.push_back({cur});
  out.hops.insert(out.hops.end(), ahead.begin(), ahead.end());

  Motion& m = out.motion;
  m.speed = Speed();
  m.length = TrainLength(l.noCoaches);
  if (l.trainSpline && l.c && l.c->frontAxis) m.front = l.trainSpline->DistanceAt(l.c->frontAxis->mCurrentTF);
  const State s = l.drivingState;
  m.holding = s == State::Waiting || s == State::Boarding || s == State::ReadyForDeparture || s == State::BufferStop;
  if (s == State::ReadyForDeparture && leaving_.count(&l)) {
    m.holding = false;
    m.delay = static_cast<float>(kTouchGap);
  }
  if (l.currentSpeed < 0.9f * m.speed) m.lag = kStartLag * (1 - l.currentSpeed / m.speed);
  out.claims = Claims(board_, out.hops, m);
  return out;
}

Dear Player::Taken(const plovik::Loco* except) const {
  Dear out;
  for (const Live& t : live_)
    if (t.loco != except)
      for (const Claim& c : t.claims) {
        if (!c.rail || c.zone >= 0) continue;
        const bool stays = c.leave >= kNever;
        float& same = out[{c.rail, c.dir}];
        float& other = out[{c.rail, c.dir == 0 ? 1 : 0}];
        same = std::max(same, stays ? kStandingCost : kFollowCost);
        other = std::max(other, stays ? kStandingCost : kMeetCost);
      }
  return out;
}

std::vector<Claim> Player::OthersClaims(const plovik::Loco* except, const TrainWeaver* exceptTrip) const {
  std::vector<Claim> out;
  for (const Live& t : live_)
    if (t.loco != except) out.insert(out.end(), t.claims.begin(), t.claims.end());
  // A trip on its way out of its shed, and priority trips, which send themselves.
  if (dispatch_ && dispatch_->weaver && dispatch_->weaver.Get() != exceptTrip) {
    Motion m;
    m.speed = Speed();
    m.length = TrainLength(dispatch_->weaver->t ? dispatch_->weaver->t->trainLength : 5);
    m.delay = static_cast<float>(std::max(0.0, dispatch_->since + kSendLimit - Now()));
    const auto c = Claims(board_, dispatch_->route, m);
    out.insert(out.end(), c.begin(), c.end());
  }
  for (const auto& [key, p] : priority_) {
    const TrainWeaver* w = p.first.Get();
    if (!w || w->spawned || w == exceptTrip || !w->t) continue;
    const auto c = Claims(board_, p.second, PriorityMotion(*w));
    out.insert(out.end(), c.begin(), c.end());
  }
  return out;
}

bool Player::SwitchClear(const Switch& s) const {
  const glm::vec3 at = s.pCon ? s.pCon->GetTransform().Position() : s.GetTransform().Position();
  const float reach = CarLength() + kClearance;
  for (const Live& t : live_) {
    std::vector<eng::Transform*> cars{&t.loco->TF()};
    for (const auto& c : t.loco->coaches)
      if (c) cars.push_back(&c->TF());
    for (eng::Transform* tf : cars)
      if (glm::distance(tf->Position(), at) < reach) return false;
  }
  return true;
}

// The switch each train needs next, thrown for whichever train comes first.
bool Player::ThrowSwitches(float within, const Dispatch* onlyFor) {
  struct Need {
    Switch* sw;
    int k;
    float when;
    bool mine;
  };
  std::vector<Need> needs;
  auto collect = [&](const Route& hops, const Motion& m, int fromHop, bool mine) {
    float d = 0;
    for (std::size_t i = 0; i < hops.size(); ++i) {
      const float start = d;
      d += Length(*hops[i].ds);
      if (static_cast<int>(i) <= fromHop && fromHop > 0) continue;
      if (m.holding && start > m.front + 1) break;  // the rest waits until it is sent on
      if (hops[i].sw) needs.push_back({hops[i].sw, hops[i].k, m.delay + (start - m.front) / m.speed, mine});
      if (hops[i].stop && !m.holding && start >= m.front - 1) break;
    }
  };
  for (const Live& t : live_) collect(t.hops, t.motion, t.frontHop, onlyFor == nullptr);
  for (const auto& [key, p] : priority_)
    if (p.first && !p.first->spawned) collect(p.second, PriorityMotion(*p.first), 0, true);
  if (dispatch_) {
    Motion m;
    m.speed = Speed();
    m.delay = static_cast<float>(std::max(0.0, dispatch_->since + kSendLimit - Now()));
    collect(dispatch_->route, m, 0, true);
  }
  std::sort(needs.begin(), needs.end(), [](const Need& a, const Need& b) { return a.when < b.when; });
  std::set<const Switch*> decided;
  for (const Need& n : needs) {
    if (!decided.insert(n.sw).second) continue;  // a train that comes earlier has it
    if (!n.mine || n.when > within || n.sw->currentSegmentID == n.k || !SwitchClear(*n.sw)) continue;
    if (trace_)
      *trace_ << fmt::format("        switch at ({:.0f},{:.0f}) from {} to {} for a train due in {:.1f} s\n",
                             n.sw->GetTransform().Position().x, n.sw->GetTransform().Position().z,
                             n.sw->currentSegmentID, n.k, n.when);
    if (Tap(n.sw->GetObject(), "throw a switch")) return true;
  }
  return false;
}

bool Player::TapTrain(plovik::Loco& l) {
  plovik::TrainPanel* tp = plovik::TrainPanel::tp.Get();
  if (tp && tp->usePanel && tp->l.Get() == &l && tp->interactionButton) {
    if (Tap(*tp->interactionButton, "act on the train")) return true;
    if (TrainManager::tm && TrainManager::tm->currentLoco.Get() == &l) return false;  // the panel is on its way
  }
  if (Tap(l.GetObject(), "tap a train")) return true;
  for (const auto& c : l.coaches)
    if (c && Tap(c->GetObject(), "tap a train")) return true;
  return false;
}

// Passengers board as soon as a train waits; a train at a buffer stop turns.
bool Player::TapTrains() {
  for (const Live& t : live_) {
    plovik::Loco& l = *t.loco;
    const bool turn = l.drivingState == State::BufferStop && l.currentSpeed < 0.1f;
    if ((l.drivingState == State::Waiting || turn) && TapTrain(l)) return true;
  }
  return false;
}

// A served train that the player has let go: once the first switches on its
// way are set, the tap sends it on.
bool Player::Depart() {
  for (const Live& t : live_) {
    plovik::Loco& l = *t.loco;
    if (l.drivingState != State::ReadyForDeparture || !leaving_.count(&l)) continue;
    float d = 0;
    bool ready = true;
    for (std::size_t i = static_cast<std::size_t>(t.frontHop) + 1; i < t.hops.size() && d < kNearStart; ++i) {
      const Hop& h = t.hops[i];
      if (h.sw && h.sw->currentSegmentID != h.k) ready = false;
      d += Length(*h.ds);
    }
    if (ready && TapTrain(l)) return true;
  }
  return false;
}

bool Player::TapPanel(LocoShed& shed, TrainWeaver& w) {
  eng::World& world = d_.App().GetWorld();
  auto child = [&](eng::Object& root, const std::string& name) -> eng::Object* {
    for (const auto& o : world.Objects())
      if (o->Name() == name && o->ActiveInHierarchy() && o->GetTransform().IsChildOf(root.GetTransform()))
        return o.get();
    return nullptr;
  };
  plovik::TrainAnnouncer2* ta2 = shed.ta.Get();
  const bool holds = ta2 && std::any_of(ta2->taButtons.begin(), ta2->taButtons.end(),
                                        [&](const eng::Ref<plovik::TAButton>& b) { return b && b->tw.Get() == &w; });
  if (holds) {
    using P = plovik::TrainAnnouncer2::PanelState;
    if (ta2->panelState == P::Send) {
      eng::Object* send = child(ta2->GetObject(), "Send");
      return send && Tap(*send, "send");
    }
    for (const auto& b : ta2->taButtons)
      if (b && b->tw.Get() == &w) return Tap(b->GetObject(), "pick a trip");
  }
  for (plovik::TrainAnnouncer* ta : world.FindComponents<plovik::TrainAnnouncer>(true)) {
    if (ta->parentS.Get() != &shed) continue;
    using P = plovik::TrainAnnouncer::PanelState;
    eng::Object& root = ta->GetObject();
    const auto& q = shed.weavers;
    const int index = static_cast<int>(std::find(q.begin(), q.end(), eng::Ref<TrainWeaver>(&w)) - q.begin());
    eng::Object* target = nullptr;
    if (ta->panelState == P::List)
      target = child(root, "Position" + std::to_string(index));
    else if (ta->panelState == P::Send)
      target = child(root, ta->currentWeaver == index ? "Send" : "Back");
    else
      target = child(root, "Base");
    if (!target && trace_) *trace_ << fmt::format("{:7.2f} nothing to tap on the panel\n", Now());
    return target && Tap(*target, "work the panel");
  }
  return false;
}

bool Player::ContinueDispatch() {
  if (!dispatch_) return false;
  TrainWeaver* w = dispatch_->weaver.Get();
  if (!w || w->spawned || !w->ls || Now() - dispatch_->since > kSendLimit) {
    dispatch_.reset();
    return false;
  }
  // The switches near the shed are set before the last tap lets the train out.
  if (plovik::TrainAnnouncer2* ta = w->ls->ta.Get();
      ta && ta->panelState == plovik::TrainAnnouncer2::PanelState::Send) {
    float d = 0;
    for (const Hop& h : dispatch_->route) {
      if (d > kNearStart) break;
      if (h.sw && h.sw->currentSegmentID != h.k) return false;
      d += Length(*h.ds);
    }
  }
  return TapPanel(*w->ls, *w);
}

namespace {
/// The rail a train stops on and the rails it needs after it.
struct Standing {
  const RailSegment* held = nullptr;
  std::set<const RailSegment*> onward;
};

Standing StandingOf(const Route& hops, std::size_t from) {
  Standing out;
  for (std::size_t i = from; i < hops.size(); ++i) {
    const RailSegment* rs = hops[i].ds ? hops[i].ds->parentSegment.Get() : nullptr;
    if (out.held)
      out.onward.insert(rs);
    else if (hops[i].stop)
      out.held = rs;
  }
  return out;
}
}  // namespace

// A trip that stops must not close a ring of trains that each stand where
// the next one needs to pass: none of them could ever leave.
bool Player::Gridlocks(const Route& route) const {
  const Standing mine = StandingOf(route, 0);
  if (!mine.held) return false;
  std::vector<Standing> others;
  for (const Live& t : live_) {
    Standing st;
    for (const Claim& c : t.claims)
      if (c.rail && c.zone < 0 && c.leave >= kNever) st.held = c.rail;
    if (!st.held) continue;
    for (std::size_t i = 0; i < t.hops.size(); ++i)
      if (t.hops[i].ds && t.hops[i].ds->parentSegment.Get() == st.held) {
        for (std::size_t k = i + 1; k < t.hops.size(); ++k)
          if (t.hops[k].ds) st.onward.insert(t.hops[k].ds->parentSegment.Get());
        break;
      }
    others.push_back(std::move(st));
  }
  std::vector<bool> seen(others.size(), false);
  std::vector<const Standing*> open{&mine};
  while (!open.empty()) {
    const Standing* x = open.back();
    open.pop_back();
    for (std::size_t i = 0; i < others.size(); ++i) {
      if (seen[i] || !x->onward.count(others[i].held)) continue;
      if (others[i].onward.count(mine.held)) return true;
      seen[i] = true;
      open.push_back(&others[i]);
    }
  }
  return false;
}

// What goes next: trips from the fullest queues, served trains waiting for
// their way out, then the other trips, the longest waiting first. One that
// cannot go yet keeps its way from being taken by those after it, so that
// every shed gets its turn, unless it waits for that very train.
bool Player::Choose() {
  if (!GameManager::gm) return false;
  struct Candidate {
    float urgency = 0;
    plovik::Loco* train = nullptr;
    TrainWeaver* trip = nullptr;
    Route route;
    Route hops;  ///< the whole way its claims are reckoned on
    Motion motion;
    std::vector<Claim> claims;
  };
  std::vector<Candidate> all;
  const Dear taken = Taken(nullptr);
  const std::vector<Claim> prio = PriorityAhead();
  for (const Live& t : live_) {
    plovik::Loco& l = *t.loco;
    if (l.drivingState != State::ReadyForDeparture || !l.Trip() || leaving_.count(&l)) continue;
    // A through train that turned at a buffer stop was planned to go straight
    // back out, and the trains behind it were sent on that: it is not held.
    if (!l.Trip()->stop && std::any_of(t.hops.begin(), t.hops.end(), [](const Hop& h) { return h.turn; })) {
      leaving_.insert(&l);
      if (trace_) *trace_ << fmt::format("{:7.2f} a turned train goes on\n", Now());
      return Depart();
    }
    Route ahead = FindRoute(board_, l.currentDriveSegment.Get(), GoalOf(*l.Trip(), true), Taken(&l));
    // A train whose exit lies past a switch it cannot have gives up on it in
    // the end and leaves by any way out.
    const auto since = readySince_.try_emplace(&l, Now()).first->second;
    if (ahead.empty() && Now() - since > kGiveUpExit)
      ahead = FindRoute(board_, l.currentDriveSegment.Get(), {}, Taken(&l));
    if (ahead.empty()) {
      if (trace_ && Now() - lastBlockTrace_ > 1) {
        lastBlockTrace_ = Now();
        *trace_ << fmt::format("{:7.2f} no way out for the train at ({:.0f},{:.0f})\n", Now(), l.TF().Position().x,
                               l.TF().Position().z);
      }
      continue;
    }
    Route hops(t.hops.begin(), t.hops.begin() + std::min<std::size_t>(t.frontHop, t.hops.size()));
    hops.insert(hops.end(), ahead.begin(), ahead.end());
    Motion m = t.motion;
    m.holding = false;
    m.delay = static_cast<float>(kTouchGap);
    m.lag = kStartLag;
    // One that stands in a priority trip's way goes before everything else.
    const bool inTheWay = std::any_of(t.claims.begin(), t.claims.end(),
                                      [&](const Claim& a) { return a.leave >= kNever && ClashesWith(a, prio); });
    all.push_back({inTheWay ? kClearUrgency : kDepartUrgency, &l, nullptr, ahead, hops, m, Claims(board_, hops, m)});
  }
  if (!dispatch_) {
    for (const auto& s : GameManager::gm->locoSheds) {
      if (!s) continue;
      for (const auto& wr : s->weavers) {
        TrainWeaver* w = wr.Get();
        if (!w || w->spawned || w->highPriority || !w->t) continue;
        Route r = FindRoute(board_, SpawnSegment(*s), GoalOf(*w->t, false), taken);
        if (r.empty()) {
          if (trace_ && Now() - lastBlockTrace_ > 1) {
            lastBlockTrace_ = Now();
            *trace_ << fmt::format("{:7.2f} no way for a trip from {}\n", Now(), s->GetObject().Name());
          }
          continue;
        }
        Motion m;
        m.speed = Speed();
        m.length = TrainLength(w->t->trainLength);
        m.delay = static_cast<float>(3 * kTouchGap);
        // A full queue's clock only winds back slowly: a queue of two is
        // nearly as urgent, and more so the less time its clock has left.
        const float clock = std::clamp(s->collapseCountdown / kClockScale, 0.0f, 1.0f);
        const float urgency = static_cast<float>(s->weavers.size()) + (1 - clock) * 0.9f + w->spawnDelay / 1000.0f;
        all.push_back({urgency, nullptr, w, r, r, m, Claims(board_, r, m)});
      }
    }
  }
  std::stable_sort(all.begin(), all.end(),
                   [](const Candidate& a, const Candidate& b) { return a.urgency > b.urgency; });
  std::set<const RailSegment*> kept;
  std::vector<Claim> reserved;
  std::vector<Claim> bookedBehind;
  for (const Candidate& c : all) {
    const auto others = OthersClaims(c.train, nullptr);
    if (!c.train && Gridlocks(c.route)) {
      if (trace_ && c.urgency >= kTraceUrgency && Now() - lastBlockTrace_ > 1) {
        lastBlockTrace_ = Now();
        *trace_ << fmt::format("{:7.2f} would gridlock ({:.2f}): {}\n", Now(), c.urgency, RouteText(c.route));
      }
      continue;
    }
    // A served train leaving frees its platform, which the trips may wait for:
    // it never waits for them, nor for the times booked by trips behind one
    // that keeps its way: those go after that one, whenever that is.
    const bool behind = !c.train && std::any_of(c.route.begin(), c.route.end(), [&](const Hop& h) {
      return kept.count(h.ds->parentSegment.Get()) > 0;
    });
    std::vector<Claim> booked = reserved;
    if (!c.train) booked.insert(booked.end(), bookedBehind.begin(), bookedBehind.end());
    bool free = !behind && !Clashes(c.claims, others) && !Clashes(c.claims, booked);
    if (!free && c.train && c.urgency >= kClearUrgency && !behind &&
        ClearsForPriority(c.claims, prio, others, booked)) {
      free = true;
      if (trace_) *trace_ << fmt::format("{:7.2f} out of a priority trip's way, whatever it meets later\n", Now());
    }
    if (!free && trace_ && (c.train || c.urgency >= kTraceUrgency) && Now() - lastBlockTrace_ > 1) {
      lastBlockTrace_ = Now();
      *trace_ << fmt::format("{:7.2f} held up ({:.2f}, {} claims): {}\n", Now(), c.urgency, others.size(),
                             RouteText(c.route));
      for (const Live& t : live_)
        if (t.loco != c.train)
          for (const Claim& a : c.claims)
            for (const Claim& b : t.claims)
              if (Clash(a, b))
                *trace_ << fmt::format(
                    "          by the train at ({:.0f},{:.0f}): mine [{:.1f},{:.1f}] its [{:.1f},{:.1f}]\n",
                    t.loco->TF().Position().x, t.loco->TF().Position().z, a.enter, a.leave, b.enter, b.leave);
      for (const auto& [key, p] : priority_)
        if (p.first && !p.first->spawned)
          for (const Claim& a : c.claims)
            for (const Claim& b : Claims(board_, p.second, PriorityMotion(*p.first)))
              if (Clash(a, b))
                *trace_ << fmt::format(
                    "          by the priority trip from {}: mine [{:.1f},{:.1f}] its [{:.1f},{:.1f}]\n",
                    p.first->ls->GetObject().Name(), a.enter, a.leave, b.enter, b.leave);
      if (behind) *trace_ << "          behind one that keeps its way\n";
      for (const Claim& a : c.claims)
        for (const Claim& b : booked)
          if (Clash(a, b))
            *trace_ << fmt::format("          by a booking: mine [{:.1f},{:.1f}] its [{:.1f},{:.1f}]\n", a.enter,
                                   a.leave, b.enter, b.leave);
    }
    if (!free) {
      // Its way is booked for the first moment it will be free, so that those
      // after it go only when they are out of its way by then; one with no
      // such moment in sight keeps its whole way.
      if (auto later = LaterClaims(board_, c.hops, c.motion, others, booked)) {
        std::vector<Claim>& into = behind ? bookedBehind : reserved;
        into.insert(into.end(), later->begin(), later->end());
        if (trace_ && c.urgency >= kTraceUrgency && Now() - lastBlockTrace_ < kLook / 2)
          *trace_ << fmt::format("          booked from {:.1f} s\n", later->empty() ? 0.0f : later->front().enter);
      } else if (!c.train) {
        for (const Hop& h : c.route) kept.insert(h.ds->parentSegment.Get());
      }
      continue;
    }
    if (c.train) {
      leaving_.insert(c.train);
      if (c.train->Trip()) plans_[c.train->Trip().get()].route = c.route;
      if (trace_) *trace_ << fmt::format("{:7.2f} let a train go: {}\n", Now(), RouteText(c.route));
      return Depart();
    }
    dispatch_ = Dispatch{c.trip, c.trip->t.get(), c.route, Now(), 0};
    if (trace_)
      *trace_ << fmt::format("{:7.2f} send a trip from {}: {}\n", Now(), c.trip->ls->GetObject().Name(),
                             RouteText(c.route));
    return ContinueDispatch();
  }
  return false;
}

void Player::TraceTrains() {
  *trace_ << fmt::format("{:7.2f} money {:.0f}", Now(),
                         plovik::Accounting::acc ? plovik::Accounting::acc->currentMoney : 0.0f);
  if (GameManager::gm)
    for (const auto& s : GameManager::gm->locoSheds)
      if (s)
        *trace_ << fmt::format(" | {} queue {} countdown {:.0f}", s->GetObject().Name(), s->weavers.size(),
                               s->collapseCountdown);
  *trace_ << "\n";
  for (const Live& t : live_) {
    const plovik::Loco& l = *t.loco;
    const glm::vec3 p = l.TF().Position();
    const plovik::Platform* stop = l.Trip() ? l.Trip()->stop.Get() : nullptr;
    *trace_ << fmt::format(
        "        train at ({:.0f},{:.0f}) state {} speed {:.1f} crashed {} stop {}{} front {:.0f} claims", p.x, p.z,
        static_cast<int>(l.drivingState), l.currentSpeed, l.crashed, stop ? stop->GetObject().Name() : "-",
        l.stationServed ? " served" : "", t.motion.front);
    for (const Claim& c : t.claims) *trace_ << fmt::format(" [{:.1f},{:.1f}]", c.enter, c.leave);
    *trace_ << "\n          way: "
            << RouteText(Route(t.hops.begin() + std::min<std::size_t>(t.frontHop, t.hops.size()), t.hops.end()))
            << "\n";
  }
}

// A switch under a shed's panel or the play bar cannot be thrown while it is
// covered: ways through it are planned as it stands.
void Player::FindStuck() {
  const std::set<const Switch*> before = board_.stuck;
  board_.stuck.clear();
  if (!GameManager::gm) return;
  for (const auto& s : GameManager::gm->switches) {
    std::string why;
    if (s && s->showMapping.size() >= 2 && !d_.CanTap(s->GetObject(), why) &&
        why.find("interface") != std::string::npos)
      board_.stuck.insert(s.Get());
  }
  if (trace_ && before != board_.stuck) {
    *trace_ << fmt::format("{:7.2f} covered switches:", Now());
    for (const Switch* s : board_.stuck)
      *trace_ << fmt::format(" ({:.0f},{:.0f}) at {}", s->GetTransform().Position().x, s->GetTransform().Position().z,
                             s->currentSegmentID);
    *trace_ << "\n";
  }
}

void Player::Look() {
  FindStuck();
  Observe();
  if (Now() - lastTap_ < kTouchGap) return;
  if (ThrowSwitches(kUrgent, nullptr)) return;
  if (TapTrains()) return;
  if (Depart()) return;
  if (ContinueDispatch()) return;
  if (ThrowSwitches(kNever, nullptr)) return;
  Choose();
}

std::string Player::Play(double minutes, std::ostream& out) {
  GameManager* gm = GameManager::gm.Get();
  if (!gm) return "autoplay needs an open level";
  const double begin = Now();
  // Once the program is asked to quit the driver runs no more frames, so game
  // time stands still: both loops must then stop by themselves.
  const auto quitting = [this] { return d_.App().QuitRequested(); };
  while (GameManager::gm && gm->gameMode != GameManager::GameMode::play && !gm->won && !gm->lost) {
    if (quitting()) return "the program was asked to quit before the level started";
    if (Now() - begin > kStartLimit) return "the level did not start: " + lastWhy_;
    std::string why;
    if (Now() - lastTap_ >= kTouchGap && d_.TapNamed("Play", why)) lastTap_ = Now();
    d_.Wait(kLook);
  }
  BuildFouls(d_.App().GetWorld(), board_.fouls);
  const double start = Now();
  double shown = start;
  while (GameManager::gm && !gm->won && !gm->lost && Now() - start < minutes * 60 && !quitting()) {
    Look();
    if (trace_ && Now() - shown > 5) {
      shown = Now();
      TraceTrains();
    }
    d_.Wait(kLook);
  }
  if (trace_) TraceTrains();
  if (!GameManager::gm) return "the level closed during autoplay";
  if (quitting()) return "the program was asked to quit during autoplay";
  const double played = (Now() - start) / 60;
  const bool won = gm->won, lost = gm->lost;
  d_.Wait(kAfterEnd);
  const int stars = plovik::StarRating::sr ? plovik::StarRating::sr->starRating : 0;
  const plovik::MajorTom* mt = plovik::MajorTom::mt.Get();
  const float money = plovik::Accounting::acc ? plovik::Accounting::acc->currentMoney : 0.0f;
  out << fmt::format("autoplay level={} seed={} won={} lost={} by={} minutes={:.1f} stars={} money={:.0f} touches={}\n",
                     mt ? mt->currentLevelID : 0, d_.Seed(), won, lost, lost ? LostByName(*gm) : "-", played, stars,
                     money, touches_);
  return {};
}

}  // namespace

std::string Autoplay(Driver& driver, const std::vector<std::string>& args, std::ostream& out) {
  constexpr const char* kUsage = "usage: autoplay [MINUTES] [trace]";
  double minutes = kDefaultMinutes;
  const bool trace = args.size() > 1 && args.back() == "trace";
  const std::size_t n = args.size() - (trace ? 1 : 0);
  if (n > 2) return kUsage;
  if (n == 2) {
    char* end = nullptr;
    minutes = std::strtod(args[1].c_str(), &end);
    if (!end || *end || !(minutes > 0)) return kUsage;
  }
  Player player(driver, trace ? &out : nullptr);
  return player.Play(minutes, out);
}

}  // namespace drive
