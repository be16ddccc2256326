// Goal markers: stacked over platforms and sheds, moved when a stop is
// served, pooled when their train has gone; platforms with three blink.

#include "train_fixture.h"

namespace plovik::test {
namespace {

// Checks how goal markers line up over a positioner, blink, and follow a train from its stop to
// its end shed and into the pool. The first two tests build positioners and markers by hand and
// read the result after stepping frames. The last one runs a real train from shed to platform to
// shed, so the marker changes hands through the game's own code.
class MarkerTest : public TrainLevel {
 protected:
  ApproachPositioner& Positioner(glm::vec3 at, bool platform) {
    auto& o = world.Create("ApproachPositioner");
    o.GetTransform().SetPosition(at);
    auto& ap = o.Add<ApproachPositioner>();
    ap.isPlatform = platform;
    return ap;
  }
  // Makes a marker from its colour's template and hangs a mesh renderer on a child object. The
  // renderer is assigned to mr by hand because the blink test reads visibility through it.
  ApproachIndicator& Marker(int colour) {
    eng::Object& o = world.Instantiate(tm->baseIndicators[colour]);
    auto* r = &world.Create("mesh", &o.GetTransform()).Add<eng::MeshRenderer>();
    auto& m = *o.Get<ApproachIndicator>();
    m.mr = r;
    return m;
  }
};

// The row is centred on the positioner, 11 units between neighbours and one unit up. With the
// middle of three gone, the two left close up from 11 to 5.5 either side of x = 50. The 70 frames
// give markers time to settle.
TEST_F(MarkerTest, MarkersStandInARowAboveTheirPositioner) {
  ApproachPositioner& ap = Positioner({50, 0, 30}, false);
  ApproachIndicator& m1 = Marker(0);
  ap.AddIndicator(m1);
  Frames(70);
  EXPECT_NEAR(glm::distance(m1.GetTransform().Position(), glm::vec3(50, 1, 30)), 0, 0.01);
  ApproachIndicator& m2 = Marker(1);
  ApproachIndicator& m3 = Marker(2);
  ap.AddIndicator(m2);
  ap.AddIndicator(m3);
  Frames(70);
  EXPECT_NEAR(m1.GetTransform().Position().x, 50 - 11, 0.01);
  EXPECT_NEAR(m2.GetTransform().Position().x, 50, 0.01);
  EXPECT_NEAR(m3.GetTransform().Position().x, 50 + 11, 0.01);
  ap.RemoveIndicator(m2);
  Frames(70);
  EXPECT_NEAR(m1.GetTransform().Position().x, 50 - 5.5f, 0.01);
  EXPECT_NEAR(m3.GetTransform().Position().x, 50 + 5.5f, 0.01);
}

TEST_F(MarkerTest, AFullPlatformBlinksAndAShedDoesNot) {
  gm->gameMode = GameManager::GameMode::play;
  ApproachPositioner& platform = Positioner({0, 0, 0}, true);
  ApproachPositioner& shed = Positioner({100, 0, 0}, false);
  std::vector<ApproachIndicator*> onPlatform;
  for (int i = 0; i < 3; ++i) {
    onPlatform.push_back(&Marker(i));
    platform.AddIndicator(*onPlatform.back());
    // The shed gets the same three colours, so isPlatform is what separates the two cases.
    shed.AddIndicator(Marker(i));
  }
  std::vector<double> toggles;
  int shedHidden = 0;
  bool wasOn = true;
  for (int f = 0; f < 150; ++f) {
    Frame();
    const bool on = onPlatform[0]->mr->Enabled();
    if (on != wasOn) toggles.push_back(eng::Clock::Get().Time());
    wasOn = on;
    for (const auto& m : shed.indics) shedHidden += !m->mr->Enabled();
    EXPECT_EQ(onPlatform[1]->mr->Enabled(), on) << "markers blink together";
  }
  ASSERT_GE(toggles.size(), 4u);
  // Gaps between changes are timed, not the wait before the first one.
  for (std::size_t i = 1; i < toggles.size(); ++i) EXPECT_NEAR(toggles[i] - toggles[i - 1], 0.5, 0.05);
  EXPECT_EQ(shedHidden, 0);
  // The third marker leaves: the others show at once.
  platform.RemoveIndicator(*onPlatform[2]);
  // One frame is much shorter than a blink phase, so the drop below three has to switch the
  // markers on, not the next blink.
  Frame();
  EXPECT_TRUE(onPlatform[0]->mr->Enabled());
  EXPECT_TRUE(onPlatform[1]->mr->Enabled());
}

TEST_F(MarkerTest, ATrainsMarkerGoesFromItsStopToItsShedAndBackToThePool) {
  RailPoint& a = Point({0, 0, 0});
  RailPoint& p1 = Point({100, 0, 0});
  RailPoint& p2 = Point({200, 0, 0});
  RailPoint& b = Point({300, 0, 0});
  Connect(*a.connectors[0], *p1.connectors[1]);
  RailSegment& track = Connect(*p1.connectors[0], *p2.connectors[1]);
  Connect(*b.connectors[1], *p2.connectors[0]);
  LocoShed& shedA = Shed(a, "ShedA");
  LocoShed& shedB = Shed(b, "ShedB");
  auto& po = world.Create("Platform");
  po.GetTransform().SetPosition({150, 0, kLaneZ + 20});
  auto& platform = po.Add<Platform>();
  world.Create("ApproachPositioner", &po.GetTransform()).Add<ApproachPositioner>().isPlatform = true;
  track.GetObject().Add<PlatformTrack>().ptf = platform;
  Link();
  // Trips made by the scheduler could add markers and upset the exact counts below.
  scheduler->SetEnabled(false);
  Play();
  Frame();
  TrainWeaver& tw = Trip(shedA, shedB, 3, &platform);
  Frame();
  Loco& l = *shedA.SpawnLoco(tw);
  eng::Ref<Loco> ref = l;
  ASSERT_EQ(platform.ap->indics.size(), 1u);
  eng::Ref<ApproachIndicator> marker = platform.ap->indics[0];
  EXPECT_EQ(marker->l.Get(), &l);
  Frames(70);
  EXPECT_NEAR(glm::distance(marker->GetTransform().Position(), platform.ap->GetTransform().Position()), 1, 0.01);
  ASSERT_TRUE(RunUntil([&] { return l.drivingState == Loco::DrivingState::Waiting; }, 20));
  l.Interact();
  ASSERT_TRUE(RunUntil([&] { return l.drivingState == Loco::DrivingState::ReadyForDeparture; }, 10));
  EXPECT_TRUE(platform.ap->indics.empty());
  ASSERT_EQ(shedB.ap->indics.size(), 1u);
  // The same marker has to move over; a fresh one at the shed would fail here.
  EXPECT_EQ(shedB.ap->indics[0], marker);
  // Copied now because the train is gone by the time the pool is asked for this colour.
  const int colourNumber = l.meshID;
  l.Interact();
  ASSERT_TRUE(RunUntil([&] { return !ref; }, 30));
  EXPECT_TRUE(shedB.ap->indics.empty());
  // The marker has left the shed's list but still exists while it flies away.
  EXPECT_TRUE(marker->Removing());
  marker->ShowAccordingTrain();  // a tap during the fly-away does nothing
  Frames(70);
  EXPECT_FALSE(marker->GetObject().ActiveSelf());
  ASSERT_EQ(tm->pooledIndicators.size(), 1u);
  EXPECT_EQ(tm->GetIndicator(colourNumber), marker.Get()) << "the pooled marker of that colour is reused";
}

}  // namespace
}  // namespace plovik::test
