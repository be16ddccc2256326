// Trains on real track: leaving by the exit shed, signals, buffer stops,
// dead ends, switches, crashes, and a served stop.

#include "dispatch/train_panel.h"
#include "train_fixture.h"

namespace plovik::test {
namespace {

class LocoTest : public TrainLevel {
 protected:
  /// Shed A at x = 0, points every 100 along +x up to `last`; shed B at x = 400 when `toShedB`.
  void Line(int last, bool toShedB) {
    RailPoint* prev = &Point({0, 0, 0});
    a = prev;
    for (int x = 100; x <= last; x += 100) {
      RailPoint& p = Point({static_cast<float>(x), 0, 0});
      segments.push_back(&Connect(*prev->connectors[0], *p.connectors[1]));
      points.push_back(&p);
      prev = &p;
    }
    if (toShedB) {
      b = &Point({static_cast<float>(last + 100), 0, 0});
      segments.push_back(&Connect(*b->connectors[1], *prev->connectors[0]));
      shedB = &Shed(*b, "ShedB");
    }
    shedA = &Shed(*a, "ShedA");
    Link();
    scheduler->SetEnabled(false);
    Play();
    Frame();  // sheds and track start
  }

  Loco& Send(LocoShed& from, LocoShed& to, int cars, Platform* stop = nullptr) {
    TrainWeaver& tw = Trip(from, to, cars, stop);
    Frame();
    Loco* l = from.SpawnLoco(tw);
    EXPECT_NE(l, nullptr);
    return *l;
  }

  static float FrontX(const Loco& l) { return l.c->frontAxis->TF().Position().x; }

  /// Turns a signal at x = 250 red when the train's front is `distance` short
  /// of it; returns the lowest speed until the train is past it (or 15 s).
  float RedAt(float distance) {
    Line(300, true);
    auto& so = world.Create("Signal");
    so.GetTransform().SetPosition({250, 0, kLaneZ});
    auto& sig = so.Add<Signal>();
    sig.TF = so;
    sig.rs = segments[2];
    segments[2]->signals.emplace_back(sig);
    Frame();
    sig.red = false;
    Loco& l = Send(*shedA, *shedB, 3);
    eng::Ref<Loco> ref = l;
    EXPECT_TRUE(RunUntil([&] { return FrontX(l) >= 250 - distance; }, 20));
    sig.red = true;
    l.SignalToggleCheck(sig);
    float slowest = l.currentSpeed;
    RunUntil(
        [&] {
          if (!ref) return true;
          slowest = std::min(slowest, l.currentSpeed);
          return FrontX(l) > 255;
        },
        15);
    return slowest;
  }

  RailPoint* a = nullptr;
  RailPoint* b = nullptr;
  LocoShed* shedA = nullptr;
  LocoShed* shedB = nullptr;
  std::vector<RailPoint*> points;
  std::vector<RailSegment*> segments;
};

TEST_F(LocoTest, ThroughTrainLeavesByItsShedAtEveryFrameRate) {
  Line(300, true);
  struct Rate {
    double dt;
    float timeScale;
  };
  const Rate rates[] = {{1.0 / 30, 1}, {1.0 / 60, 1}, {1.0 / 144, 1}, {0.1, 2.5f}};
  std::vector<double> took;
  for (const Rate& r : rates) {
    timeScale = r.timeScale;
    const float money = acc->currentMoney;
    eng::Ref<Loco> l = Send(*shedA, *shedB, 3);
    const double start = eng::Clock::Get().Time();
    std::size_t mostCars = 0;
    const bool gone = RunUntil(
        [&] {
          if (l) mostCars = std::max(mostCars, l->coaches.size());
          return !l;
        },
        60, r.dt);
    EXPECT_TRUE(gone) << "dt " << r.dt;
    EXPECT_EQ(mostCars, 3u) << "dt " << r.dt;
    EXPECT_EQ(stats->crashes, 0) << "dt " << r.dt;
    EXPECT_FLOAT_EQ(acc->currentMoney - money, 5000) << "dt " << r.dt;
    took.push_back(eng::Clock::Get().Time() - start);
    Frames(2, r.dt);  // the weaver notices and leaves
    EXPECT_TRUE(tm->trainWeavers.empty());
    EXPECT_TRUE(tm->locos.empty());
  }
  for (double t : took) EXPECT_NEAR(t, took[1], 1.0);
}

TEST_F(LocoTest, StoppingTrainIsBookedAlikeAtEveryFrameRate) {
  Line(300, true);
  auto& po = world.Create("Platform");
  po.GetTransform().SetPosition({150, 0, kLaneZ + 10});
  auto& platform = po.Add<Platform>();
  segments[1]->GetObject().Add<PlatformTrack>().ptf = platform;
  Frame();
  struct Rate {
    double dt;
    float timeScale;
  };
  const Rate rates[] = {{1.0 / 30, 1}, {1.0 / 60, 1}, {1.0 / 144, 1}, {0.1, 2.5f}};
  std::vector<float> booked;
  std::vector<double> took;
  for (const Rate& r : rates) {
    timeScale = r.timeScale;
    const float money = acc->currentMoney;
    Loco& l = Send(*shedA, *shedB, 3, &platform);
    eng::Ref<Loco> ref = l;
    const double start = eng::Clock::Get().Time();
    // The player taps it once it stands at the platform, and again when boarded.
    ASSERT_TRUE(
        RunUntil([&] { return l.drivingState == Loco::DrivingState::Waiting && l.currentSpeed == 0; }, 30, r.dt))
        << "dt " << r.dt;
    l.Interact();
    EXPECT_EQ(l.drivingState, Loco::DrivingState::Boarding) << "dt " << r.dt;
    ASSERT_TRUE(RunUntil([&] { return l.drivingState == Loco::DrivingState::ReadyForDeparture; }, 12, r.dt))
        << "dt " << r.dt;
    EXPECT_TRUE(l.stationServed) << "dt " << r.dt;
    l.Interact();
    EXPECT_TRUE(RunUntil([&] { return !ref; }, 30, r.dt)) << "dt " << r.dt;
    EXPECT_EQ(stats->crashes, 0) << "dt " << r.dt;
    booked.push_back(acc->currentMoney - money);
    took.push_back(eng::Clock::Get().Time() - start);
    Frames(2, r.dt);
    EXPECT_TRUE(tm->locos.empty());
  }
  for (std::size_t i = 0; i < booked.size(); ++i) {
    EXPECT_FLOAT_EQ(booked[i], booked[1]) << "dt " << rates[i].dt;
    // Open: at a quarter of a game second a frame it pulls away from the
    // platform about a second slower than at 60 frames a second.
    if (rates[i].dt < 0.1) {
      EXPECT_NEAR(took[i], took[1], 1.0) << "dt " << rates[i].dt;
    }
  }
  EXPECT_FLOAT_EQ(booked[1], 12500) << "7,500 for the served stop, 5,000 out through its own end shed";
}

TEST_F(LocoTest, ALeavingTrainIsBookedByWhereItLeftAndWhetherItStopped) {
  Line(300, true);
  auto& platform = world.Create("Platform").Add<Platform>();
  Frame();
  struct Case {
    bool toOwnEnd;
    bool withStop;
    float booked;
  };
  // Out through its end shed +5,000; through another -10,000; a stop never served -25,000.
  for (const Case c : {Case{true, false, 5000}, Case{false, false, -10000}, Case{true, true, -25000}}) {
    acc->currentMoney = 100000;
    eng::Ref<Loco> l = Send(*shedA, c.toOwnEnd ? *shedB : *shedA, 3, c.withStop ? &platform : nullptr);
    ASSERT_TRUE(RunUntil([&] { return !l; }, 60));
    EXPECT_FLOAT_EQ(acc->currentMoney - 100000, c.booked) << c.toOwnEnd << c.withStop;
  }
}

TEST_F(LocoTest, RedSignalStopsTheTrainShortAndGreenSendsItOn) {
  Line(300, true);
  auto& so = world.Create("Signal");
  so.GetTransform().SetPosition({250, 0, kLaneZ});
  auto& sig = so.Add<Signal>();
  sig.red = true;
  sig.TF = so;
  sig.rs = segments[2];
  segments[2]->signals.emplace_back(sig);
  Loco& l = Send(*shedA, *shedB, 3);
  eng::Ref<Loco> ref = l;
  RunUntil([] { return false; }, 20);
  ASSERT_TRUE(ref);
  EXPECT_FLOAT_EQ(l.currentSpeed, 0);
  EXPECT_NEAR(FrontX(l), 250 - 18.7f, 3);
  sig.red = false;
  EXPECT_TRUE(RunUntil([&] { return !ref || FrontX(l) > 260; }, 10));
}

TEST_F(LocoTest, ASignalTurnedRedTooLateIsRun) {
  // At 25 the allowed speed at the signal is 21.4, below 0.9 x 25: it runs it.
  EXPECT_GT(RedAt(70), 20);
}

TEST_F(LocoTest, ASignalTurnedRedInTimeIsStoppedAt) {
  EXPECT_FLOAT_EQ(RedAt(90), 0);
  EXPECT_LT(FrontX(*tm->locos[0]), 240);
}

TEST_F(LocoTest, TheEmergencyBrakeSpendsHalfTheTopSpeedASecondButSparesBoarding) {
  Line(300, true);
  Loco& l = Send(*shedA, *shedB, 3);
  Frames(60);
  const float before = l.currentSpeed;
  l.EBrake();
  EXPECT_EQ(l.drivingState, Loco::DrivingState::EBrake);
  Frames(60);
  EXPECT_NEAR(before - l.currentSpeed, 12.5f, 0.5f);
  Frames(90);
  EXPECT_FLOAT_EQ(l.currentSpeed, 0);
  l.Interact();
  EXPECT_EQ(l.drivingState, Loco::DrivingState::Default);
  l.drivingState = Loco::DrivingState::Boarding;
  l.EBrake();
  EXPECT_EQ(l.drivingState, Loco::DrivingState::Boarding);
}

TEST_F(LocoTest, BufferStopHaltsTheTrainAndATapTurnsIt) {
  Line(200, false);
  points.back()->bufferStop = true;
  Loco& l = Send(*shedA, *shedA, 3);
  eng::Ref<Loco> ref = l;
  RunUntil([] { return false; }, 20);
  ASSERT_TRUE(ref);
  EXPECT_EQ(l.drivingState, Loco::DrivingState::BufferStop);
  EXPECT_NEAR(FrontX(l), 200 - 6.7f, 1.5f);
  const glm::vec3 tail = l.coaches.back()->TF().Position();
  l.Interact();
  EXPECT_EQ(l.drivingState, Loco::DrivingState::ReadyForDeparture);
  EXPECT_LT(l.TF().Forward().x, -0.9f);
  EXPECT_NEAR(l.TF().Position().x, tail.x, 0.5f);
  Frames(120);
  EXPECT_FLOAT_EQ(l.currentSpeed, 0) << "a turned train waits to be sent";
  l.Interact();
  EXPECT_EQ(l.drivingState, Loco::DrivingState::Default);
  EXPECT_TRUE(RunUntil([&] { return !ref; }, 30)) << "it leaves back through its shed";
  EXPECT_EQ(stats->crashes, 0);
}

TEST_F(LocoTest, RunningOffADeadEndCrashesOnce) {
  Line(200, false);
  Loco& l = Send(*shedA, *shedA, 3);
  eng::Ref<Loco> ref = l;
  EXPECT_TRUE(RunUntil([&] { return ref && l.crashed; }, 20));
  Frames(180);
  EXPECT_EQ(stats->crashes, 1);
  EXPECT_TRUE(gm->lost);
}

TEST_F(LocoTest, TheRouteFollowsTheSwitchAndIsReplannedWhenThrown) {
  // A fork at x = 100: straight on to x = 200, or off to the side.
  RailPoint& start = Point({0, 0, 0});
  RailPoint& fork = Point({100, 0, 0});
  RailPoint& straight = Point({200, 0, 0});
  RailPoint& side = Point({190, 0, 50}, glm::normalize(glm::vec3(1, 0, 0.5f)));
  Connect(*start.connectors[0], *fork.connectors[1]);
  RailSegment& toStraight = Connect(*fork.connectors[0], *straight.connectors[1]);
  RailSegment& toSide = Connect(*fork.connectors[0], *side.connectors[1]);
  Switch& sw = AddSwitch(*fork.connectors[0]);
  sw.currentSegmentID = 1;
  shedA = &Shed(start, "ShedA");
  Link();
  scheduler->SetEnabled(false);
  Play();
  Frame();
  Loco& l = Send(*shedA, *shedA, 3);
  Frames(2);
  auto onPlan = [&](const RailSegment& rs) {
    return std::any_of(l.driveSegments.begin(), l.driveSegments.end(),
                       [&](const eng::Ref<DriveSegment>& d) { return d && d->parentSegment.Get() == &rs; });
  };
  EXPECT_TRUE(onPlan(toSide));
  EXPECT_FALSE(onPlan(toStraight));
  EXPECT_EQ(sw.nextTrains.size(), 1u);
  sw.currentSegmentID = 0;
  l.ConciderSwitches(sw);
  Frames(2);
  EXPECT_TRUE(onPlan(toStraight));
  EXPECT_FALSE(onPlan(toSide));
  EXPECT_EQ(l.trainSpline->Count(), static_cast<int>(l.driveSegments.size()) + 1);
}

// The game's locomotive is longer than the coach spacing, so a train's first
// cars are placed inside its shed, behind the start of its way, where both
// axes of a car can come to stand on the way's first point. From there they
// moved alike, and the car kept the heading it was made with round every bend:
// lying across its track, its box reached the train on the next track. Here
// every car's axes are put together as they were found, and the train runs
// round a bend of 45 degrees.
TEST_F(LocoTest, ACarWhoseAxesStandTogetherStillTakesItsTracksHeading) {
  RailPoint& start = Point({0, 0, 0});
  RailPoint& bend = Point({100, 0, 0});
  const glm::vec3 sideways = glm::normalize(glm::vec3(1, 0, 1));
  RailPoint& end = Point(glm::vec3(100, 0, 0) + sideways * 200.0f, sideways);
  Connect(*start.connectors[0], *bend.connectors[1]);
  Connect(*end.connectors[1], *bend.connectors[0]);
  shedA = &Shed(start, "ShedA");
  shedB = &Shed(end, "ShedB");
  Link();
  scheduler->SetEnabled(false);
  Play();
  Frame();
  Loco& l = Send(*shedA, *shedB, 4);
  eng::Ref<Loco> ref = l;
  ASSERT_TRUE(RunUntil([&] { return l.coaches.size() == 4 && l.coaches.back()->posInit; }, 10));
  Frames(30);
  for (const auto& car : l.coaches) car->rearAxis->mCurrentTF = car->frontAxis->mCurrentTF;
  float worst = 1;  // the least heading along the second track of a car out on it
  int seen = 0;
  const bool gone = RunUntil(
      [&] {
        if (!ref) return true;
        for (const auto& car : l.coaches) {
          const float along = glm::dot(car->rearAxis->TF().Position() - glm::vec3(100, 0, kLaneZ), sideways);
          if (along < 20 || along > 150) continue;
          worst = std::min(worst, glm::dot(car->TF().Forward(), sideways));
          ++seen;
        }
        return false;
      },
      40);
  EXPECT_TRUE(gone);
  EXPECT_GT(seen, 0);
  EXPECT_GT(worst, 0.99f) << "a car ran across its track";
  EXPECT_EQ(stats->crashes, 0);
}

TEST_F(LocoTest, TrainsMeetingHeadOnBothCrashIntoFreeBodies) {
  Line(300, true);
  tm->baseExpl = eng::Template{"Explosion", [](eng::Object& o) { o.Add<TrainExplosion>(); }};
  Loco& east = Send(*shedA, *shedB, 3);
  Loco& west = Send(*shedB, *shedA, 3);
  eng::Ref<Loco> e = east;
  eng::Ref<Loco> w = west;
  EXPECT_TRUE(RunUntil([&] { return e && w && east.crashed && west.crashed; }, 20));
  EXPECT_NEAR(FrontX(east), 200, 20) << "they meet half way";
  EXPECT_EQ(world.FindComponents<TrainExplosion>().size(), 1u) << "one big explosion on open track";
  for (Loco* l : {&east, &west}) {
    EXPECT_FLOAT_EQ(l->currentSpeed, 0);
    EXPECT_FALSE(l->c->rb->IsKinematic());
    EXPECT_FALSE(l->c->bc->IsTrigger());
    for (const auto& car : l->coaches) EXPECT_FALSE(car->rb->IsKinematic());
  }
  Frames(300);
  EXPECT_TRUE(gm->lost);
  EXPECT_EQ(stats->crashes, 2) << "each train counts once, however long the wrecks touch";
  EXPECT_TRUE(world.FindComponents<TrainExplosion>().empty()) << "the explosion is gone after 4 s";
}

TEST_F(LocoTest, AStopIsApproachedBoardedPaidAndLeft) {
  Line(300, true);
  auto& po = world.Create("Platform");
  po.GetTransform().SetPosition({150, 0, kLaneZ + 10});
  auto& platform = po.Add<Platform>();
  auto& pt = segments[1]->GetObject().Add<PlatformTrack>();
  pt.ptf = platform;
  Frame();
  ASSERT_EQ(segments[1]->pft.Get(), &pt);
  Loco& l = Send(*shedA, *shedB, 4, &platform);
  eng::Ref<Loco> ref = l;
  EXPECT_TRUE(RunUntil([&] { return l.drivingState == Loco::DrivingState::Waiting; }, 20));
  Frames(180);  // it creeps the last unit or two
  EXPECT_FLOAT_EQ(l.currentSpeed, 0);
  EXPECT_LT(glm::distance(l.c->frontAxis->TF().Position(), segments[1]->goalCon->GetTransform().Position()), 5);
  const float before = acc->currentMoney;
  l.Interact();
  EXPECT_EQ(l.drivingState, Loco::DrivingState::Boarding);
  EXPECT_TRUE(RunUntil([&] { return l.drivingState == Loco::DrivingState::ReadyForDeparture; }, 9));
  EXPECT_FLOAT_EQ(acc->currentMoney - before, 7500);
  EXPECT_TRUE(l.stationServed);
  EXPECT_FALSE(l.goalPFT);
  l.Interact();
  EXPECT_TRUE(RunUntil([&] { return !ref; }, 30));
}

TEST_F(LocoTest, BoardingTakesTwoSecondsPerCarAndRecoloursTheCarsInTurn) {
  Line(300, true);
  auto& po = world.Create("Platform");
  auto& platform = po.Add<Platform>();
  segments[1]->GetObject().Add<PlatformTrack>().ptf = platform;
  Frame();
  Loco& l = Send(*shedA, *shedB, 4, &platform);
  ASSERT_TRUE(RunUntil([&] { return l.drivingState == Loco::DrivingState::Waiting; }, 20));
  l.Interact();
  const double start = eng::Clock::Get().Time();
  // Seconds into boarding at which each car (front to back) turns plain and
  // gets its colour back: plain from the last car forwards over the first
  // third, colour from the first car backwards over the rest.
  const double plainAt[] = {2, 1.33, 0.67, 0};
  const double colourAt[] = {4, 5.33, 6.67, 8};
  auto plain = [&](int k) { return l.coaches[k]->mf->mesh == tm->bwMesh; };
  std::vector<double> turnedPlain(4, -1);
  std::vector<double> turnedColour(4, -1);
  ASSERT_TRUE(RunUntil(
      [&] {
        const double t = eng::Clock::Get().Time() - start;
        for (int k = 0; k < 4; ++k) {
          if (plain(k) && turnedPlain[k] < 0) turnedPlain[k] = t;
          if (!plain(k) && turnedPlain[k] >= 0 && turnedColour[k] < 0) turnedColour[k] = t;
        }
        return l.drivingState == Loco::DrivingState::ReadyForDeparture;
      },
      12));
  EXPECT_NEAR(eng::Clock::Get().Time() - start, 8, 0.1);
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(turnedPlain[k], plainAt[k], 0.1) << "car " << k;
    EXPECT_NEAR(turnedColour[k], colourAt[k], 0.1) << "car " << k;
    EXPECT_EQ(l.coaches[k]->mf->mesh, tm->coachMeshes[l.meshID]);
  }
  EXPECT_NE(l.c->mf->mesh, tm->bwMesh) << "the locomotive keeps its body";
}

}  // namespace
}  // namespace plovik::test

namespace plovik::test {
namespace {

// A balloon: a stem from shed A into a six-sided loop that comes back onto
// the stem, so the plan holds the stem's rail in both directions at once.
class LoopTest : public LocoTest {
 protected:
  void Balloon() {
    RailPoint& start = Point({0, 0, 0});
    RailPoint& junction = Point({100, 0, 0});
    Connect(*start.connectors[0], *junction.connectors[1]);
    // Short legs turning 75 degrees at each point, so a long train still
    // holds the stem behind it when its head comes back onto the stem.
    const float leg = 30;
    std::vector<glm::vec3> ring;
    glm::vec3 at{100, 0, 0};
    for (float heading : {60.0f, -15.0f, -90.0f, -165.0f}) {
      at += leg * glm::vec3(std::cos(glm::radians(heading)), 0, std::sin(glm::radians(heading)));
      ring.push_back(at);
    }
    std::vector<RailPoint*> pts;
    for (std::size_t k = 0; k < ring.size(); ++k) {
      const glm::vec3 prev = k == 0 ? glm::vec3(100, 0, 0) : ring[k - 1];
      const glm::vec3 next = k + 1 == ring.size() ? glm::vec3(100, 0, 0) : ring[k + 1];
      pts.push_back(&Point(ring[k], glm::normalize(next - prev)));
    }
    Connect(*junction.connectors[0], *pts[0]->connectors[1]);
    for (std::size_t k = 0; k + 1 < pts.size(); ++k) Connect(*pts[k]->connectors[0], *pts[k + 1]->connectors[1]);
    Connect(*pts.back()->connectors[0], *junction.connectors[0]);
    AddSwitch(*junction.connectors[0]);
    shedA = &Shed(start, "ShedA");
    Link();
    scheduler->SetEnabled(false);
    Play();
    Frame();
  }
};

TEST_F(LoopTest, CarsStayOnTheirLegRoundAReversingLoop) {
  Balloon();
  Loco& l = Send(*shedA, *shedA, 5);
  eng::Ref<Loco> ref = l;
  // Cars are compared with where they stood last frame once they have been placed behind the car in front.
  std::vector<glm::vec3> last;
  std::vector<bool> placed;
  float worstJump = 0;
  const bool left = RunUntil(
      [&] {
        if (!ref) return true;
        std::vector<glm::vec3> now{l.TF().Position()};
        std::vector<bool> nowPlaced{true};
        for (const auto& car : l.coaches) {
          now.push_back(car->TF().Position());
          nowPlaced.push_back(car->posInit);
        }
        if (!l.destroyTrain)
          for (std::size_t i = 0; i < std::min(now.size(), last.size()); ++i)
            if (placed[i] && nowPlaced[i]) worstJump = std::max(worstJump, glm::distance(now[i], last[i]));
        last = now;
        placed = nowPlaced;
        return false;
      },
      90);
  EXPECT_TRUE(left) << "the train comes back down the stem and leaves";
  EXPECT_EQ(stats->crashes, 0);
  // Re-coupling on these tight corners moves a car by up to about 4.
  EXPECT_LT(worstJump, 8.0f) << "a car jumped across the loop";
}

TEST_F(LocoTest, ALongFrameDoesNotCarryATrainPastItsStop) {
  Line(300, true);
  auto& platform = world.Create("Platform").Add<Platform>();
  segments[1]->GetObject().Add<PlatformTrack>().ptf = platform;
  Frame();
  timeScale = 2.5f;  // fast forward at 10 frames a second: 0.25 s of game time a frame
  Loco& l = Send(*shedA, *shedB, 3, &platform);
  EXPECT_TRUE(RunUntil([&] { return l.drivingState == Loco::DrivingState::Waiting; }, 30, 0.1));
  EXPECT_EQ(l.driveSegments[l.driveSegmentID]->parentSegment.Get(), segments[1]);
  EXPECT_EQ(stats->crashes, 0);
}

TEST_F(LocoTest, PassengersGatherForAStopAndNeverLoseTheirWay) {
  Line(300, true);
  auto& mgr = world.Create("Passengers");
  auto& pm = mgr.Add<PgrManager>();
  pm.basePassenger = eng::Template{"Passenger", [](eng::Object& o) { o.Add<Passenger>(); }};
  auto& po = world.Create("Platform");
  po.GetTransform().SetPosition({150, 0, kLaneZ + 10});
  auto& platform = po.Add<Platform>();
  platform.startPos = {po.GetTransform().Position() + glm::vec3(50, 0, 0),
                       po.GetTransform().Position() - glm::vec3(50, 0, 0)};
  segments[1]->GetObject().Add<PlatformTrack>().ptf = platform;
  Frame();
  const int before = stats->passengersTransported;
  Loco& l = Send(*shedA, *shedB, 4, &platform);
  bool finite = true;
  RunUntil(
      [&] {
        for (auto* p : world.FindComponents<Passenger>()) {
          const glm::vec3 at = p->GetTransform().Position();
          finite = finite && std::isfinite(at.x) && std::isfinite(at.z);
        }
        return l.drivingState == Loco::DrivingState::Waiting;
      },
      20);
  EXPECT_EQ(l.spawnedPGRs, 20) << "five waiting passengers a car";
  EXPECT_EQ(stats->passengersTransported - before, 20);
  // Removing the train sends its waiting passengers back along the walkway, and to sleep.
  world.DestroyImmediate(l.GetObject());
  RunUntil(
      [&] {
        for (auto* p : world.FindComponents<Passenger>()) {
          const glm::vec3 at = p->GetTransform().Position();
          finite = finite && std::isfinite(at.x) && std::isfinite(at.z);
        }
        return pm.ActiveCount() == 0;
      },
      60);
  EXPECT_TRUE(finite);
  EXPECT_EQ(pm.ActiveCount(), 0u);
}

}  // namespace
}  // namespace plovik::test

namespace plovik::test {
namespace {

// The tap on a train goes through the selected-train panel when the level has one.
TEST_F(LocoTest, ATapThroughTheTrainPanelSelectsOrActsAsThePanelIsUsed) {
  auto& po = world.Create("TrainPanel");
  auto& tp = po.Add<TrainPanel>();
  Line(300, true);
  auto& pfo = world.Create("Platform");
  pfo.GetTransform().SetPosition({150, 0, kLaneZ + 10});
  auto& platform = pfo.Add<Platform>();
  segments[1]->GetObject().Add<PlatformTrack>().ptf = platform;
  Frame();
  Loco& l = Send(*shedA, *shedB, 3, &platform);
  ASSERT_TRUE(RunUntil([&] { return l.drivingState == Loco::DrivingState::Waiting; }, 20));

  // In use, the first tap selects the train and shows the panel; the second puts it away.
  tp.usePanel = true;
  l.Interact();
  EXPECT_EQ(tm->currentLoco.Get(), &l);
  EXPECT_TRUE(l.selected);
  EXPECT_EQ(tp.l.Get(), &l);
  EXPECT_EQ(l.drivingState, Loco::DrivingState::Waiting);
  l.Interact();
  EXPECT_FALSE(tm->currentLoco);
  EXPECT_FALSE(l.selected);
  EXPECT_FALSE(tp.l);
  EXPECT_EQ(l.drivingState, Loco::DrivingState::Waiting);

  // Not in use, a tap acts on the train at once.
  tp.usePanel = false;
  l.Interact();
  EXPECT_EQ(l.drivingState, Loco::DrivingState::Boarding);
  EXPECT_TRUE(l.selected);
  EXPECT_FALSE(tp.l);
}

}  // namespace
}  // namespace plovik::test
