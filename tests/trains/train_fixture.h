/*
 * Builds a small playable level in code and gives tests the means to run it. SetUp seeds the
 * random generator, resets the clock and fills one world with the level state, the train registry
 * and its templates. A test then lays track with Point and Connect, calls Link once that track
 * exists, adds sheds and queues trips with Trip. Time moves only through Frame, which Frames and
 * RunUntil call in a loop. The raw pointers refer to components inside the world, so they must not
 * be used after TearDown has cleared it.
 */
#pragma once
// A small level for train tests: the level state and account, the train
// registry with locomotive, coach, trip and marker templates, and a builder
// of straight track between rail points, sheds and platforms.

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/spline/spline_component.h"
#include "shell/accounting.h"
#include "shell/game_manager.h"
#include "shell/star_rating.h"
#include "shell/statistics.h"
#include "track/drive_segment.h"
#include "track/rail_point.h"
#include "track/rail_segment.h"
#include "track/rp_connector.h"
#include "track/signal.h"
#include "track/switch.h"
#include "trains/approach_indicator.h"
#include "trains/approach_positioner.h"
#include "trains/coach.h"
#include "trains/coach_axis.h"
#include "trains/door.h"
#include "trains/loco.h"
#include "trains/loco_shed.h"
#include "trains/passenger.h"
#include "trains/pgr_manager.h"
#include "trains/platform.h"
#include "trains/platform_track.h"
#include "trains/scheduler.h"
#include "trains/train_container.h"
#include "trains/train_explosion.h"
#include "trains/train_manager.h"
#include "trains/train_weaver.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace plovik::test {

// Feeds the collider, rear axis, couplings, doors and the registry's coachSizes alike, so a car's
// shape and its registered length change together.
constexpr float kCarLength = 10;
constexpr float kConnectorOffset = 3;
constexpr int kTrainLayer = 11;
/// Track runs off the world's origin: an exit point there would spawn no cars.
constexpr float kLaneZ = 20;

/// A car: kinematic trigger body, two axes and two couplings, a door each side.
inline void BuildCar(eng::Object& root, bool locomotive) {
  root.SetLayer(kTrainLayer);
  // A locomotive is a coach as well: it gets Loco in addition to Coach, and everything below is
  // the same for both.
  if (locomotive) root.Add<Loco>();
  auto& car = root.Add<Coach>();
  auto& body = root.GetWorld().Create("body", &root.GetTransform());
  car.mr = &body.Add<eng::MeshRenderer>();
  car.mf = car.mr;
  auto& box = root.Add<eng::BoxCollider>();
  // The root sits at the car's front end and the body reaches back along -z. The box is 9 long
  // around z = -5, so it spans -0.5 to -9.5 and leaves a gap of 1 between cars whose roots are 10
  // apart.
  box.SetSize({3, 3, kCarLength - 1});
  box.SetCentre({0, 0, -kCarLength / 2});
  box.SetTrigger(true);
  auto& rb = root.Add<eng::Rigidbody>();
  rb.SetKinematic(true);
  rb.SetMass(10);
  auto& w = root.GetWorld();
  auto& front = w.Create("frontAxis", &root.GetTransform());
  car.frontAxis = &front.Add<CoachAxis>();
  auto& rear = w.Create("rearAxis", &root.GetTransform());
  rear.GetTransform().SetLocalPosition({0, 0, -(kCarLength - 2)});
  car.rearAxis = &rear.Add<CoachAxis>();
  auto& fc = w.Create("frontCon", &root.GetTransform());
  fc.GetTransform().SetLocalPosition({0, 0, 0.5f});
  car.frontCon = fc;
  auto& rc = w.Create("rearCon", &root.GetTransform());
  // The couplings of neighbours meet: this one lies at -9.5, and a following car with its root at
  // -10 has its front coupling at -10 + 0.5 = -9.5 too.
  rc.GetTransform().SetLocalPosition({0, 0, -(kCarLength - 0.5f)});
  car.rearCon = rc;
  for (int side = 0; side < 2; ++side) {
    auto& d = w.Create("door", &root.GetTransform());
    // Side 0 is at +x and side 1 at -x, each on the face of the 3 wide box and halfway along the
    // car.
    d.GetTransform().SetLocalPosition({side == 0 ? 1.5f : -1.5f, 0, -kCarLength / 2});
    d.Add<Door>().sideID = side;
  }
}

class TrainLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Random::Seed(7);
    eng::Clock::Get().Reset();
    // Stays in scope for the whole setup, so the components come to life with the registry's lists
    // and templates already filled in.
    eng::World::Assembly assembly(world);
    auto& level = world.Create("Level");
    gm = &level.Add<GameManager>();
    acc = &level.Add<Accounting>();
    stats = &level.Add<Statistics>();
    auto& trains = world.Create("Trains");
    tm = &trains.Add<TrainManager>();
    for (int i = 0; i < 5; ++i) {
      tm->coachMeshes.push_back(std::make_shared<eng::Mesh>());
      tm->locoMeshes.push_back(std::make_shared<eng::Mesh>());
    }
    tm->bwMesh = std::make_shared<eng::Mesh>();
    tm->coachSizes = {kCarLength};
    // A template is a function that furnishes the object handed to it, so no car exists until one
    // is instantiated.
    tm->locoSrc = {eng::Template{"Loco", [](eng::Object& o) { BuildCar(o, true); }}};
    tm->coachSrc = {eng::Template{"Coach", [](eng::Object& o) { BuildCar(o, false); }}};
    tm->baseWeaver = eng::Template{"Weaver", [](eng::Object& o) { o.Add<TrainWeaver>(); }};
    for (int i = 0; i < 5; ++i)
      tm->baseIndicators.push_back(eng::Template{"Marker", [i](eng::Object& o) {
                                                   // The index is captured by value because the
                                                   // template runs after the loop has ended. Marker 3
                                                   // gets the colour with enum value 3, so list
                                                   // position and colour agree.
                                                   o.SetLayer(16);
                                                   o.Add<ApproachIndicator>().color =
                                                       static_cast<ApproachIndicator::Color>(i);
                                                 }});
    world.Create("TrainContainer").Add<TrainContainer>();
    scheduler = &level.Add<Scheduler>();
  }

  void TearDown() override { world.Clear(); }

  void Frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }
  void Frame(double dt = 1.0 / 60) {
    // Fast forward holds its scale each frame against the level's rule that pulls it back to 1.
    if (timeScale > 0) eng::Clock::Get().SetTimeScale(timeScale);
    // The clock goes first so that the updates see this frame's time, and physics goes last so
    // that it works on the positions those updates have set.
    eng::Clock::Get().BeginFrame(dt);
    world.RunFrame();
    eng::Physics::Get().Step();
  }
  /// Runs frames until done() or the game time is up; returns whether done.
  bool RunUntil(const std::function<bool()>& done, float seconds, double dt = 1.0 / 60) {
    // The limit is game time, so the clock has to be running: at time scale 0 only done() ends the
    // loop. The check comes after each frame, which means at least one frame runs even if done()
    // holds from the start.
    const double end = eng::Clock::Get().Time() + seconds;
    while (eng::Clock::Get().Time() < end) {
      Frame(dt);
      if (done()) return true;
    }
    return false;
  }

  void Play() { gm->gameMode = GameManager::GameMode::play; }

  // --- track -----------------------------------------------------------------
  /// A rail point heading along +x: connector [0] ahead, [1] behind; z is
  /// counted from the lane kLaneZ.
  RailPoint& Point(glm::vec3 at, glm::vec3 heading = {1, 0, 0}) {
    eng::World::Assembly assembly(world);
    auto& o = world.Create("railpoint");
    // For at = {40, 0, 0} and the default heading the point stands at (40, 0, 20), connector 0 at
    // (43, 0, 20) and connector 1 at (37, 0, 20).
    o.GetTransform().SetPosition(at + glm::vec3(0, 0, kLaneZ));
    o.GetTransform().SetForward(heading);
    auto& rp = o.Add<RailPoint>();
    for (int i = 0; i < 2; ++i) {
      auto& c = world.Create(i == 0 ? "con0" : "con1", &o.GetTransform());
      c.GetTransform().SetLocalPosition({0, 0, i == 0 ? kConnectorOffset : -kConnectorOffset});
      c.Add<RPConnector>();
    }
    return rp;
  }

  /// A straight segment from connector a's rail point to connector b's (a is its start).
  RailSegment& Connect(RPConnector& a, RPConnector& b) {
    eng::World::Assembly assembly(world);
    auto& o = world.Create("RailSegment");
    auto& spo = world.Create("meshSpline", &o.GetTransform());
    auto& sc = spo.Add<eng::SplineComponent>();
    auto& rs = o.Add<RailSegment>();
    rs.meshSpline = &sc;
    // The spline runs between the rail points themselves, not between their connectors. The two
    // points must lie apart, since a zero chord gives no heading.
    const glm::vec3 pa = a.prp->GetTransform().Position();
    const glm::vec3 pb = b.prp->GetTransform().Position();
    const glm::vec3 chord = pb - pa;
    eng::ControlPoint c0{.position = pa};
    eng::ControlPoint c1{.position = pb};
    c0.SetForward(chord);
    c1.SetForward(chord);
    // Handles are offsets along the chord, which keeps the curve straight. With points 60 apart,
    // each inner handle reaches 30, and the two meet in the middle.
    c0.outHandle = chord * 0.5f;
    c0.inHandle = -chord * 0.5f;
    c1.inHandle = -chord * 0.5f;
    c1.outHandle = chord * 0.5f;
    sc.GetSpline().Append(c0);
    sc.GetSpline().Append(c1);
    // Has to follow the last Append and precede BuildSpline, because the drive segments are built
    // from rs, which refers to this spline.
    sc.GetSpline().Refresh();
    rs.startCon = a;
    rs.goalCon = b;
    // Both ends list the segment, so it can be reached from either connector; repeated calls on
    // one connector add branches.
    a.railSegments.emplace_back(rs);
    b.railSegments.emplace_back(rs);
    for (int d = 0; d < 2; ++d) {
      // The position in driveSegments equals the d passed to BuildSpline.
      auto& dso = world.Create("DriveSegment", &o.GetTransform());
      auto& ds = dso.Add<DriveSegment>();
      ds.BuildSpline(rs, d);
      rs.driveSegments.emplace_back(ds);
    }
    return rs;
  }

  /// Successor lists and switches for everything built so far.
  void Link() {
    // Run it after the last Connect, and again if track is added later, since a segment can only
    // find successors that already exist.
    for (const auto& ds : gm->driveSegments)
      if (ds) ds->RefreshConnections();
  }

  Switch& AddSwitch(RPConnector& con) {
    auto& o = world.Create("Switch", &con.GetTransform());
    auto& sw = o.Add<Switch>();
    // Switch and connector refer to each other, and both references are set before another frame
    // runs.
    sw.pCon = con;
    con.rrSwitch = sw;
    return sw;
  }

  LocoShed& Shed(RailPoint& exitPoint, const char* name = "Shed") {
    auto& o = world.Create(name);
    o.GetTransform().SetPosition(exitPoint.GetTransform().Position());
    auto& box = o.Add<eng::BoxCollider>();
    // Centred on the exit point, so it covers 10 units to each side of it in x and z.
    box.SetSize({20, 10, 20});
    auto& apo = world.Create("ApproachPositioner", &o.GetTransform());
    // Attached before LocoShed is added, so the shed has its positioner from the beginning.
    apo.Add<ApproachPositioner>();
    auto& shed = o.Add<LocoShed>();
    shed.prp.emplace_back(exitPoint);
    exitPoint.startPoint = true;
    exitPoint.parentShed = shed;
    return shed;
  }

  /// A queued trip from start to end (with an optional stop), as the scheduler makes it.
  TrainWeaver& Trip(LocoShed& start, LocoShed& end, int length, Platform* stop = nullptr, bool priority = false) {
    auto& o = world.Instantiate(tm->baseWeaver);
    auto& tw = *o.Get<TrainWeaver>();
    // A null stop selects the constructor for a run straight from shed to shed.
    auto trip = stop ? std::make_shared<Scheduler::Trip>(start, *stop, &end, length, priority)
                     : std::make_shared<Scheduler::Trip>(start, &end, length, priority);
    tw.InitWeaver(trip);
    return tw;
  }

  eng::World world;
  // Scale that Frame applies anew each time; 0 leaves the clock's scale to the game.
  float timeScale = 0;
  GameManager* gm = nullptr;
  Accounting* acc = nullptr;
  Statistics* stats = nullptr;
  TrainManager* tm = nullptr;
  Scheduler* scheduler = nullptr;
};

}  // namespace plovik::test
