// Trains on real track: leaving by the exit shed, signals, buffer stops,
// dead ends, switches, crashes, and a served stop.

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
    took.push_back(eng::Clock::Get().Time() - start);
    Frames(2, r.dt);  // the weaver notices and leaves
    EXPECT_TRUE(tm->trainWeavers.empty());
    EXPECT_TRUE(tm->locos.empty());
  }
  for (double t : took) EXPECT_NEAR(t, took[1], 1.0);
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

TEST_F(LocoTest, TrainsMeetingHeadOnBothCrash) {
  Line(300, true);
  Loco& east = Send(*shedA, *shedB, 3);
  Loco& west = Send(*shedB, *shedA, 3);
  eng::Ref<Loco> e = east;
  eng::Ref<Loco> w = west;
  EXPECT_TRUE(RunUntil([&] { return e && w && east.crashed && west.crashed; }, 20));
  Frames(60);
  EXPECT_EQ(stats->crashes, 2);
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

TEST_F(LocoTest, BoardingTakesTwoSecondsPerCar) {
  Line(300, true);
  auto& po = world.Create("Platform");
  auto& platform = po.Add<Platform>();
  segments[1]->GetObject().Add<PlatformTrack>().ptf = platform;
  Frame();
  Loco& l = Send(*shedA, *shedB, 4, &platform);
  ASSERT_TRUE(RunUntil([&] { return l.drivingState == Loco::DrivingState::Waiting; }, 20));
  l.Interact();
  const double start = eng::Clock::Get().Time();
  ASSERT_TRUE(RunUntil([&] { return l.drivingState == Loco::DrivingState::ReadyForDeparture; }, 12));
  EXPECT_NEAR(eng::Clock::Get().Time() - start, 8, 0.1);
}

}  // namespace
}  // namespace plovik::test
