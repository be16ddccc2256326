/*
 * Checks the track network by laying small layouts with the fixture, running fixed frames and
 * comparing the graph and display with expected values. Points supply two connectors each,
 * segments join connectors of different points, and the drive segments of a finished segment link
 * to those beyond its ends, which is the path trains follow. Layouts are laid in build mode, which
 * the fixture sets; switch tests then change to play mode and call SetActivity, and most run
 * frames so that the lines exist before a throw. Registry counts on the game manager are read
 * after at least one frame, while links on the objects themselves are sometimes checked at once.
 */
#include "track_fixture.h"

#include "trains/coach.h"
#include "trains/loco.h"
#include "trains/train_manager.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tracktest {
namespace {

using Mode = GameManager::GameMode;

// The ok mark depends on open ends and on bufferStop. SetMaterial has to be called after each
// change, since it is what brings the shown mark up to date here.
TEST_F(TrackTest, PointsRegisterUnderTheContainerAndShowOpenEnds) {
  RailPoint& a = Point({0, 0, 0});
  Frames(1);
  EXPECT_EQ(gm->railPoints.size(), 1u);
  EXPECT_EQ(a.GetObject().Name(), "RailPoint_1");
  EXPECT_EQ(a.GetTransform().Parent(), RailContainer::Parent());
  a.SetMaterial();
  EXPECT_FALSE(a.ShowsOk()) << "open ends show the error mark";
  a.bufferStop = true;
  a.SetMaterial();
  EXPECT_TRUE(a.ShowsOk()) << "a buffer stop shows ok despite open ends";
}

// Connector 0 lies on the +x side of an unturned point and connector 1 on the -x side. At the
// point's own position both are equally far, and connector 1 must win; 3 units to either side the
// nearer one wins.
TEST_F(TrackTest, CloseConnectorTiesGoToTheSecond) {
  RailPoint& a = Point({10, 0, 10});
  Frames(1);
  EXPECT_EQ(a.GetCloseConnector({10, 0, 10}), a.connectors[1].Get());
  EXPECT_EQ(a.GetCloseConnector({13, 0, 10}), a.connectors[0].Get());
  EXPECT_EQ(a.GetCloseConnector({7, 0, 10}), a.connectors[1].Get());
}

// The build tool holds one current point. Selecting b must also hide a's markers, and deselecting
// a point that is not current must leave the current one alone.
TEST_F(TrackTest, SelectionIsSingleAndDeselectOfAnotherDoesNothing) {
  RailPoint& a = Point({0, 0, 0});
  RailPoint& b = Point({50, 0, 0});
  Frames(1);
  a.Select();
  EXPECT_EQ(bm->currentRP.Get(), &a);
  EXPECT_TRUE(a.connectors[0]->MarkerShown());
  b.DeSelect();
  EXPECT_EQ(bm->currentRP.Get(), &a);
  b.Select();
  EXPECT_EQ(bm->currentRP.Get(), &b);
  EXPECT_FALSE(a.connectors[0]->MarkerShown());
}

// Drive segment 1 runs from start to goal and 0 runs back. Travelling a to c therefore goes ab[1]
// to bc[1], and the way back goes bc[0] to ab[0]. The outer ends have nothing to continue onto, so
// their lists stay empty.
TEST_F(TrackTest, StraightJointHasOneSuccessorEachWay) {
  RailPoint& a = Point({0, 0, 0});
  RailPoint& b = Point({40, 0, 0});
  RailPoint& c = Point({80, 0, 0});
  Frames(1);
  RailSegment& ab = Lay(a, 0, b, 1);
  RailSegment& bc = Lay(b, 0, c, 1);
  Frames(1);
  ExpectWhole();
  // [1] runs from the start (a) to the goal (b).
  DriveSegment& abFwd = *ab.driveSegments[1];
  ASSERT_EQ(abFwd.nextSegments.size(), 1u);
  EXPECT_EQ(abFwd.nextSegments[0]->parentSegment.Get(), &bc);
  EXPECT_EQ(abFwd.nextSegments[0].Get(), bc.driveSegments[1].Get());
  DriveSegment& bcBack = *bc.driveSegments[0];
  ASSERT_EQ(bcBack.nextSegments.size(), 1u);
  EXPECT_EQ(bcBack.nextSegments[0].Get(), ab.driveSegments[0].Get());
  EXPECT_TRUE(ab.driveSegments[0]->nextSegments.empty()) << "open end at a";
  EXPECT_TRUE(bc.driveSegments[1]->nextSegments.empty()) << "open end at c";
}

// Both branches leave connector 0 of b. Coming from a, a train may enter either one, but coming
// back along a branch it can only continue to a: the other branch hangs on the same connector, and
// a successor must start at the opposite one.
TEST_F(TrackTest, ForkMakesASwitchAndTwoSuccessors) {
  auto [a, b, c, d, ab, bc, bd] = LayFork();
  Frames(2);
  ExpectWhole();
  ASSERT_TRUE(b.connectors[0]->rrSwitch);
  EXPECT_EQ(b.switches.size(), 1u);
  EXPECT_EQ(gm->switches.size(), 1u);
  // Both branches are listed although the switch is set to only one of them; the graph holds the
  // possible routes, not the current setting.
  EXPECT_EQ(ab.driveSegments[1]->nextSegments.size(), 2u);
  ASSERT_EQ(bc.driveSegments[0]->nextSegments.size(), 1u);
  EXPECT_EQ(bc.driveSegments[0]->nextSegments[0].Get(), ab.driveSegments[0].Get());
  ASSERT_EQ(bd.driveSegments[0]->nextSegments.size(), 1u);
  // Removing one branch takes the switch away at once.
  bd.RemoveSegment();
  EXPECT_FALSE(b.connectors[0]->rrSwitch);
  // The connector has already dropped its switch here, but the game manager's list is checked only
  // after these frames have run.
  Frames(2);
  ExpectWhole();
  EXPECT_TRUE(gm->switches.empty());
}

// The stray end lies about 0.7 units from b, at offset (0.5, 0, 0.5). Successors must come from
// the connectors of the shared point and not from closeness, or trains would jump between tracks
// that are not joined.
TEST_F(TrackTest, ANearbyOpenEndIsNoSuccessor) {
  // An open end nudged to within a unit of another point's position must not
  // take that point's track as its continuation.
  RailPoint& a = Point({0, 0, 0});
  RailPoint& b = Point({40, 0, 0});
  RailPoint& c = Point({80, 0, 0});
  RailPoint& stray = Point({-40, 0, 0});
  RailPoint& near = Point({40.5f, 0, 0.5f});
  Frames(1);
  Lay(a, 0, b, 1);
  Lay(b, 0, c, 1);
  RailSegment& sn = Lay(stray, 0, near, 1);
  Frames(1);
  EXPECT_TRUE(sn.driveSegments[1]->nextSegments.empty());
  ExpectWhole();
}

// One row of the legality table. The segment starts at the origin heading along +x and arrives at
// end with the direction given by endHeading.
struct ShapeCase {
  std::string name;
  glm::vec3 end;
  float endHeading;  // degrees about the vertical; +90 turns +x onto -z
  bool betweenStatics;
  bool illegal;
};

// The rows bracket each limit from both sides. A straight piece fails at 15.9 and passes at 16.5,
// but between fixed points it still fails at 31 and passes at 33. A quarter circle with chord 28
// has radius 28 / sqrt(2), about 19.8, and is too tight, while chord 32 gives about 22.6 and
// passes. Ends that are parallel but offset pass with the chord at 20 degrees and fail at 35.
TEST_F(TrackTest, LegalityRules) {
  const std::vector<ShapeCase> cases = {
      {"straight 15.9", {15.9f, 0, 0}, 0, false, true},
      {"straight 16", {16.5f, 0, 0}, 0, false, false},
      {"between fixed points 31", {31, 0, 0}, 0, true, true},
      {"between fixed points 33", {33, 0, 0}, 0, true, false},
      {"quarter circle, chord 28", {28 / std::sqrt(2.0f), 0, 28 / std::sqrt(2.0f)}, -90, false, true},
      {"quarter circle, chord 32", {32 / std::sqrt(2.0f), 0, 32 / std::sqrt(2.0f)}, -90, false, false},
      {"quarter circle ending the wrong way", {32 / std::sqrt(2.0f), 0, 32 / std::sqrt(2.0f)}, 90, false, true},
      {"reversed end", {40, 0, 0}, 180, false, true},
      {"parallel, chord at 20 degrees", {40 * std::cos(0.349f), 0, 40 * std::sin(0.349f)}, 0, false, false},
      {"parallel, chord at 35 degrees", {40 * std::cos(0.611f), 0, 40 * std::sin(0.611f)}, 0, false, true},
      {"mirror quarter circle, chord 32", {32 / std::sqrt(2.0f), 0, -32 / std::sqrt(2.0f)}, 90, false, false},
  };
  for (const ShapeCase& c : cases) {
    RailPoint& a = Point({0, 0, 0});
    RailPoint& b = Point(c.end, c.endHeading);
    // Shape leaves the segment uncompleted, so the rules are tested on track that is still being
    // drawn.
    RailSegment& s = Shape(a, 0, b, 1);
    s.betweenStatics = c.betweenStatics;
    // The three answers must agree: an illegal shape is not valid and shows the error.
    EXPECT_EQ(s.IsIllegal(), c.illegal) << c.name;
    EXPECT_EQ(s.IsValid(), !c.illegal) << c.name;
    EXPECT_EQ(s.ShowsError(), c.illegal) << c.name;
    // Both points go before the next row, which starts at the origin again and must not meet
    // leftover track.
    a.RemoveRailPoint();
    b.RemoveRailPoint();
    Frames(1);
  }
}

// The field reaches 200 units from its centre, so b at 230 lies outside. The piece is straight and
// 50 long, well over the minimum length, which leaves the play area as the reason for the refusal.
TEST_F(TrackTest, LeavingThePlayAreaIsIllegalUnlessBuiltAutomatically) {
  RailPoint& a = Point({180, 0, 0});
  RailPoint& b = Point({230, 0, 0});
  RailSegment& s = Shape(a, 0, b, 1);
  EXPECT_FALSE(s.IsValid());
  bm->automaticBuild = true;
  EXPECT_TRUE(s.IsValid());
}

// Turning from +x to +z counts as positive, the opposite sense to a point's heading, where +90
// turns +x onto -z. The last argument asks for a result without negative values: -90 becomes -90 +
// 360 = 270.
TEST_F(TrackTest, DirectionAngleSign) {
  EXPECT_NEAR(RailSegment::CalcDirectionAngle({1, 0, 0}, {0, 0, 1}, false), 90, 1e-3);
  EXPECT_NEAR(RailSegment::CalcDirectionAngle({1, 0, 0}, {0, 0, -1}, false), -90, 1e-3);
  EXPECT_NEAR(RailSegment::CalcDirectionAngle({1, 0, 0}, {0, 0, -1}, true), 270, 1e-3);
}

// No point is fixed, so removing b takes both segments and then the far points a and c, which
// would carry no track. The selected point c is not the one removed directly, yet the selection
// must be cleared too.
TEST_F(TrackTest, DeletingTheMiddleOfAFreeChainTakesEverything) {
  RailPoint& a = Point({0, 0, 0});
  RailPoint& b = Point({40, 0, 0});
  RailPoint& c = Point({80, 0, 0});
  Frames(1);
  Lay(a, 0, b, 1);
  Lay(b, 0, c, 1);
  c.Select();
  eng::Ref<RailPoint> rb = &b;
  b.RemoveRailPoint();
  EXPECT_FALSE(bm->currentRP) << "deleting clears the selection";
  b.RemoveRailPoint();  // a second deletion, before the point is gone, does nothing
  Frames(1);
  EXPECT_FALSE(rb);
  EXPECT_TRUE(gm->railPoints.empty());
  EXPECT_TRUE(gm->railSegments.empty());
  EXPECT_TRUE(gm->driveSegments.empty());
}

// With a and b fixed, removing b takes only what the player added: the segment bc and its far
// point c. The fixed points a and b and the segment between them stay.
TEST_F(TrackTest, DeletingAFixedPointKeepsFixedTrack) {
  RailPoint& a = Point({0, 0, 0});
  RailPoint& b = Point({40, 0, 0});
  RailPoint& c = Point({80, 0, 0});
  a.SetStatic();
  b.SetStatic();
  Frames(1);
  Lay(a, 0, b, 1);
  Lay(b, 0, c, 1);
  eng::Ref<RailPoint> rc = &c;
  b.RemoveRailPoint();
  Frames(1);
  EXPECT_EQ(gm->railSegments.size(), 1u);
  EXPECT_EQ(gm->railPoints.size(), 2u) << "the player's far point went with its segment";
  EXPECT_FALSE(rc && std::count(gm->railPoints.begin(), gm->railPoints.end(), rc.Get()));
  ExpectWhole();
}

// A signal and its segment refer to each other, so both links are set by hand. Destroying the
// segment's object must still take the signal along, or the signal would be left without a
// segment.
TEST_F(TrackTest, SignalsGoWithTheirSegment) {
  RailPoint& a = Point({0, 0, 0});
  RailPoint& b = Point({40, 0, 0});
  Frames(1);
  RailSegment& s = Lay(a, 0, b, 1);
  Signal& sig = *world.Instantiate(bm->baseSignal).Get<Signal>();
  sig.rs = &s;
  s.signals.emplace_back(&sig);
  Frames(1);
  EXPECT_EQ(gm->signals.size(), 1u);
  // Destroyed directly, not through RemoveSegment.
  world.Destroy(s.GetObject());
  Frames(2);
  EXPECT_TRUE(gm->signals.empty());
  ExpectWhole();
}

// The red state and the lamps are separate: the state shows on the mesh in both modes, while the
// lamp objects g and r are switched by the frame update and stay dark in build mode. That is why a
// frame runs before the lamps are read.
TEST_F(TrackTest, SignalTurnsOnlyInPlayAndShowsLightsOnlyThere) {
  RailPoint& a = Point({0, 0, 0});
  RailPoint& b = Point({40, 0, 0});
  Frames(1);
  RailSegment& s = Lay(a, 0, b, 1);
  eng::Object& so = world.Instantiate(bm->baseSignal);
  Signal& sig = *so.Get<Signal>();
  sig.g = so.Find("g");
  sig.r = so.Find("r");
  sig.rs = &s;
  s.signals.emplace_back(&sig);
  Frames(1);
  EXPECT_TRUE(sig.ShowsRedMesh());
  sig.Toggle();
  EXPECT_TRUE(sig.red) << "build mode keeps the state";
  Frames(1);
  EXPECT_FALSE(sig.g->ActiveSelf());
  EXPECT_FALSE(sig.r->ActiveSelf());
  gm->gameMode = Mode::play;
  sig.Toggle();
  EXPECT_FALSE(sig.red);
  EXPECT_FALSE(sig.ShowsRedMesh());
  Frames(1);
  EXPECT_TRUE(sig.g->ActiveSelf());
  EXPECT_FALSE(sig.r->ActiveSelf());
}

// Ids follow the order of laying at the connector: 0 is bc and 1 is bd. With two routes a throw
// alternates between them, so two throws return to the start.
TEST_F(TrackTest, TwoWaySwitchThrowsBetweenItsRoutes) {
  auto [a, b, c, d, ab, bc, bd] = LayFork();
  Switch& sw = *b.connectors[0]->rrSwitch;
  gm->gameMode = Mode::play;
  sw.SetActivity(true);
  sw.Toggle();
  EXPECT_EQ(sw.currentSegmentID, 0) << "a tap before the lines are built does nothing";
  Frames(12);
  ASSERT_EQ(sw.showMapping, (std::vector<int>{0, 1}));
  EXPECT_EQ(sw.currentSegmentID, 0);
  ASSERT_TRUE(sw.tl);
  EXPECT_EQ(sw.tl->meshes.size(), 2u);
  sw.Toggle();
  EXPECT_EQ(sw.currentSegmentID, 1);
  sw.Toggle();
  EXPECT_EQ(sw.currentSegmentID, 0);
}

// The branches are laid left, middle, right and get the ids 0, 1 and 2. The expected order is 1,
// 2, 0, so the switch has to go by the direction of its routes and not by the order of laying.
TEST_F(TrackTest, ThreeWaySwitchStartsInTheMiddleAndGoesRightThenLeft) {
  RailPoint& a = Point({0, 0, 0});
  RailPoint& b = Point({40, 0, 0});
  RailPoint& mid = Point({100, 0, 0});
  RailPoint& right = Point({100, 0, -30}, 50);  // to the right looking along +x
  RailPoint& left = Point({100, 0, 30}, -50);
  Frames(1);
  Lay(a, 0, b, 1);
  Lay(b, 0, left, 1);
  Lay(b, 0, mid, 1);
  Lay(b, 0, right, 1);
  Switch& sw = *b.connectors[0]->rrSwitch;
  gm->gameMode = Mode::play;
  sw.SetActivity(true);
  Frames(20);
  ASSERT_EQ(sw.showMapping.size(), 3u);
  // Turns an id into the point its route leads to, so the checks speak of places rather than
  // indices.
  auto route = [&](int id) { return b.connectors[0]->railSegments[id]->goalCon->prp.Get(); };
  EXPECT_EQ(route(sw.currentSegmentID), &mid);
  sw.Toggle();
  EXPECT_EQ(route(sw.currentSegmentID), &right);
  sw.Toggle();
  EXPECT_EQ(route(sw.currentSegmentID), &left);
}

// With c at 57 the route from b is only 17 units long, just above the minimum for a straight
// piece. A zero direction is ruled out as well as a non-finite one, since normalising it would
// give no usable direction.
TEST_F(TrackTest, ShortRouteGivesTheRaisedLineAFiniteDirection) {
  auto [a, b, c, d, ab, bc, bd] = LayFork(57);
  Switch& sw = *b.connectors[0]->rrSwitch;
  gm->gameMode = Mode::play;
  sw.SetActivity(true);
  ASSERT_EQ(sw.tl->forwardPositions.size(), 2u);
  for (glm::vec3 f : sw.tl->forwardPositions) {
    EXPECT_TRUE(Finite(f));
    EXPECT_GT(glm::length(f), 0.0f);
  }
}

// Height counts as well as the outline: -10 and 70 are inside, -30 and 80 are not. The tiling
// grows by one for every 25 units, so 250 gives 10.
TEST_F(TrackTest, PlayAreaInsideTestAndTiling) {
  EXPECT_TRUE(pp->IsPointInPlayArea({0, -10, 0}));
  EXPECT_FALSE(pp->IsPointInPlayArea({0, -30, 0}));
  EXPECT_TRUE(pp->IsPointInPlayArea({0, 70, 0}));
  EXPECT_FALSE(pp->IsPointInPlayArea({0, 80, 0}));
  EXPECT_FALSE(pp->IsPointInPlayArea({250, 0, 0}));
  EXPECT_FLOAT_EQ(PlayPolygon::TilingFor(100), 4);
  EXPECT_FLOAT_EQ(PlayPolygon::TilingFor(250), 10);
  EXPECT_FLOAT_EQ(PlayPolygon::TilingFor(400), 16);
  EXPECT_NE(pp->windDir.x, 0);
  EXPECT_NE(pp->windDir.z, 0);
  EXPECT_EQ(pp->windDir.y, 0);
  EXPECT_FLOAT_EQ(pp->maxExt.y, 0);
}

// The point a passes while empty and with a single segment, since one end is still open. Once
// track leaves from both ends there is no place for a buffer.
TEST_F(TrackTest, BufferNeedsOneOpenEndAndAtMostOneSegment) {
  RailPoint& a = Point({0, 0, 0});
  RailPoint& b = Point({40, 0, 0});
  RailPoint& c = Point({80, 0, 0});
  RailPoint& d = Point({80, 0, 30}, -50);
  Frames(1);
  EXPECT_TRUE(a.BufferBuildAvaiable());
  Lay(a, 0, b, 1);
  EXPECT_TRUE(a.BufferBuildAvaiable());
  Lay(b, 0, c, 1);
  EXPECT_FALSE(b.BufferBuildAvaiable()) << "through point";
  RailPoint& e = Point({-40, 0, 0});
  Frames(1);
  Lay(e, 0, a, 1);  // a now carries one on each end
  EXPECT_FALSE(a.BufferBuildAvaiable());
  Lay(b, 0, d, 1);  // two on b's far end, none on its near end
  EXPECT_FALSE(b.BufferBuildAvaiable());
}

}  // namespace
}  // namespace tracktest

namespace tracktest {
namespace {

TEST_F(TrackTest, CompletedRailIsDrawnAndBakedForPlay) {
  RailPoint& a = Point({0, 0, 0});
  RailPoint& b = Point({40, 0, 0});
  Frames(1);
  RailSegment& s = Lay(a, 0, b, 1);
  auto& gen = s.cm->GetObject();
  // The renderer is added before Rebuild so that the rebuilt mesh has somewhere to go.
  auto& r = gen.Add<eng::MeshRenderer>();
  s.cm->Rebuild();
  Frames(1);
  ASSERT_TRUE(r.mesh);
  EXPECT_GT(r.mesh->TriangleCount(), 0u);
  EXPECT_FLOAT_EQ(s.bse->To(), 1) << "drawn in whole outside an animated load";
  // Baking swaps the generated object for a static copy with the same number of triangles, and
  // undoing it swaps them back. Only one of the two is active at a time, or the rail would be
  // drawn twice.
  s.MakeStatic(true);
  ASSERT_TRUE(s.staticMesh);
  EXPECT_TRUE(s.staticMesh->ActiveSelf());
  EXPECT_FALSE(gen.ActiveSelf());
  ASSERT_TRUE(s.sMF);
  EXPECT_EQ(s.sMF->TriangleCount(), r.mesh->TriangleCount());
  EXPECT_EQ(s.driveSegments[1]->spline->GetSpline().Count(), 2) << "trains still read the halves";
  s.MakeStatic(false);
  EXPECT_FALSE(s.staticMesh->ActiveSelf());
  EXPECT_TRUE(gen.ActiveSelf());
}

// The segment is shaped but never completed, so there is nothing to bake. It must vanish within
// the call and leave the connector's list; s dangles from then on, and only the reference may be
// tested.
TEST_F(TrackTest, BakingASegmentWithoutAMeshDestroysIt) {
  RailPoint& a = Point({0, 0, 0});
  RailPoint& b = Point({40, 0, 0});
  Frames(1);
  RailSegment& s = Shape(a, 0, b, 1);
  eng::Ref<RailSegment> ref = &s;
  s.MakeStatic(true);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(a.connectors[0]->railSegments.empty());
}

}  // namespace
}  // namespace tracktest

namespace tracktest {
namespace {

// Adds a train standing on the fork's switch, with a planned route from ab into bc.
class SwitchCrashTest : public TrackTest {
 protected:
  eng::Ref<Switch> sw;
  eng::Ref<plovik::Loco> loco;

  // The base setup comes first because it fills the world and creates the build tool that LayFork
  // needs. The switch gets 12 frames to build its lines before the train arrives, since a throw
  // before that does nothing.
  void SetUp() override {
    TrackTest::SetUp();
    world.Create("TrainManager").Add<plovik::TrainManager>();
    auto [a, b, c, d, ab, bc, bd] = LayFork();
    sw = b.connectors[0]->rrSwitch.Get();
    gm->gameMode = GameManager::GameMode::play;
    sw->SetActivity(true);
    Frames(12);
    // A train standing over the switch's end, its plan running through it.
    eng::Object& t = world.Create("Loco");
    t.GetTransform().SetPosition(b.connectors[0]->GetTransform().Position());
    t.Add<eng::BoxCollider>().SetSize({2, 2, 12});
    auto& car = t.Add<plovik::Coach>();
    car.bc = t.Get<eng::BoxCollider>();
    auto& l = t.Add<plovik::Loco>();
    l.c = &car;
    // The plan takes the forward halves through b's switch towards c, so a throw to d cuts the
    // route under the train.
    l.driveSegments = {ab.driveSegments[1], bc.driveSegments[1]};
    l.currentDriveSegment = ab.driveSegments[1];
    loco = &l;
    plovik::TrainManager::tm->locos.emplace_back(&l);
    Frames(1);
  }
};

// The speed is set to 5 after the crash as a probe: a second crash would put it back to 0.
TEST_F(SwitchCrashTest, ThrowUnderAMovingTrainCrashesItOnce) {
  ASSERT_TRUE(loco);
  sw->Toggle();
  EXPECT_TRUE(loco->crashed);
  EXPECT_FLOAT_EQ(loco->currentSpeed, 0);
  loco->currentSpeed = 5;
  sw->Toggle();
  EXPECT_FLOAT_EQ(loco->currentSpeed, 5) << "a wreck is not crashed again";
}

// The same throw in the same place is harmless while the train is boarding, so the driving state
// decides and not the position alone.
TEST_F(SwitchCrashTest, ThrowUnderABoardingTrainCrashesNothing) {
  ASSERT_TRUE(loco);
  loco->drivingState = plovik::Loco::DrivingState::Boarding;
  sw->Toggle();
  EXPECT_FALSE(loco->crashed);
}

}  // namespace
}  // namespace tracktest

namespace tracktest {
namespace {

// The line shows at once on a throw, then changes every 0.3 s, at about 0.3, 0.6 and 0.9 s, which
// gives the three changes expected before it is hidden.
TEST_F(TrackTest, GroundLineBlinksForASecondAfterAThrow) {
  auto [a, b, c, d, ab, bc, bd] = LayFork();
  Switch& sw = *b.connectors[0]->rrSwitch;
  gm->gameMode = GameManager::GameMode::play;
  sw.SetActivity(true);
  Frames(12);
  ASSERT_TRUE(sw.bl);
  EXPECT_FALSE(sw.bl->RendererOn());
  sw.Toggle();
  EXPECT_TRUE(sw.bl->RendererOn());
  std::vector<bool> seen;
  // 75 frames at 1/60 s make 1.25 s, so the last sample falls after the line's one second is over.
  for (int i = 0; i < 75; ++i) {
    Frames(1);
    seen.push_back(sw.bl->RendererOn());
  }
  int toggles = 0;
  for (std::size_t i = 1; i < seen.size(); ++i) toggles += seen[i] != seen[i - 1];
  EXPECT_GE(toggles, 3) << "on and off every 0.3 s";
  EXPECT_FALSE(seen.back()) << "hidden after a second";
  EXPECT_EQ(sw.bl->ShownMesh(), 1) << "the previewed route is the new one";
  EXPECT_EQ(sw.tl->ShownMesh(), 1);
}

// A prefix alone does not mark a helper: the names with one character after it go, while the bare
// GridSnap and InpointXY with two characters must survive.
TEST_F(TrackTest, LevelHelperObjectsAreRemovedAtStart) {
  world.Create("GridSnapA");
  world.Create("Inpoint7");
  world.Create("GridSnap");
  world.Create("InpointXY");
  world.Create("Remover").Add<plovik::IrrelevantRemover>();
  Frames(2);
  EXPECT_EQ(world.FindObject("GridSnapA"), nullptr);
  EXPECT_EQ(world.FindObject("Inpoint7"), nullptr);
  EXPECT_NE(world.FindObject("GridSnap"), nullptr);
  EXPECT_NE(world.FindObject("InpointXY"), nullptr);
}

}  // namespace
}  // namespace tracktest
