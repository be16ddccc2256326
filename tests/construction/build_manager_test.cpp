/*
 * Checks the build tool from its angle and grid helpers up to whole drags that create, join, split
 * or discard track, then signal placement and a shed's exit track. Most tests place points with
 * Point, run a frame, then either hand a path to Drag or call StartBuild, UpdateBuild and
 * CompleteBuild themselves. They judge the outcome mainly by the live counts of segments, points,
 * switches and signals. The selected point, bm->currentRP, carries over from one drag to the next,
 * so several tests check where a drag leaves it.
 */
#include "construction/shed_builder.h"
#include "construction_fixture.h"
#include "engine/render/mesh_renderer.h"
#include "trains/loco_shed.h"

#include <cmath>

namespace constructiontest {
namespace {

// The pairs bound the capture range: 8 degrees off a multiple of 90 is pulled in, 10 degrees off
// is left alone (80 stays 80). The result is not wrapped into one turn: 352 gives 360, not 0, and
// -352 gives -360.
TEST(BuildRaster, AnglesNearTheRightAngleRasterArePulledOntoIt) {
  struct Case {
    float in, out;
  };
  const Case cases[] = {{7, 0},  {10, 10},     {80, 80},   {83, 90},     {95, 90}, {135, 135},
                        {-7, 0}, {-100, -100}, {352, 360}, {-352, -360}, {0, 0},   {269, 270}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(BuildManager::ClampToRaster(c.in), c.out) << c.in;
}

TEST(BuildRaster, DirectionAngleIsClockwiseSeenFromAbove) {
  // From +x (east) to +z is a turn of -90 degrees in the world's clockwise sense.
  EXPECT_NEAR(BuildManager::CalcDirectionAngle({1, 0, 0}, {0, 0, 1}), -90, 1e-4);
  // Swapping the two directions flips the sign, so the order of the arguments matters to callers.
  EXPECT_NEAR(BuildManager::CalcDirectionAngle({0, 0, 1}, {1, 0, 0}), 90, 1e-4);
  EXPECT_NEAR(BuildManager::CalcDirectionAngle({1, 0, 0}, {1, 0, 0}), 0, 1e-4);
}

using BuildToolTest = ConstructionTest;

TEST_F(BuildToolTest, PointRasterDuringAutomaticBuildingIsTheFiveUnitGrid) {
  // The flag selects the plain grid for this call, so it is raised just around it.
  bm->automaticBuild = true;
  glm::vec3 r = bm->ClampToRaster(glm::vec3(12.5f, 3, -7.4f));
  bm->automaticBuild = false;
  // 12.5 / 5 is 2.5, a tie that goes to the even 2 and so to 10; -7.4 / 5 is -1.48, which gives -1
  // and so -5. The height 3 is dropped to 0.
  EXPECT_EQ(r, glm::vec3(10, 0, -5));
}

TEST_F(BuildToolTest, FixedTrackWithABufferStopAtItsEnd) {
  eng::Ref<RailSegment> seg = bm->CreateRailSegment({0, 0, 0}, {0, 0, 80}, false, true);
  ASSERT_TRUE(seg);
  Frames(2);
  ASSERT_TRUE(seg->startCon && seg->goalCon);
  RailPoint& start = *seg->startCon->prp;
  RailPoint& end = *seg->goalCon->prp;
  EXPECT_TRUE(start.staticRP);
  EXPECT_TRUE(end.staticRP);
  EXPECT_FALSE(start.bufferStop);
  EXPECT_TRUE(end.bufferStop);
  EXPECT_NEAR(glm::distance(start.GetTransform().Position(), glm::vec3(0, 0, 0)), 0, 1e-4);
  EXPECT_NEAR(glm::distance(end.GetTransform().Position(), glm::vec3(0, 0, 80)), 0, 1e-4);
  // The track runs towards +z, so the right axis of its start point faces away from it.
  EXPECT_NEAR(glm::distance(start.GetTransform().Right(), glm::vec3(0, 0, -1)), 0, 1e-4);
  EXPECT_NEAR(seg->meshSpline->GetSpline().Length(), 80, 0.01);
  // The direct call leaves no automatic mode and no selection behind that could leak into the
  // player's next drag.
  EXPECT_FALSE(bm->automaticBuild);
  EXPECT_FALSE(bm->currentRP);
  EXPECT_EQ(Segments(), 1);
}

TEST_F(BuildToolTest, StraightDragLeavesOneSegmentAndItsEndSelected) {
  RailPoint& a = Point({0, 0, 0});
  Frames(1);
  // The last position is given twice: Drag runs a frame for each one, so the tool also sees a
  // finger at rest before the lift.
  Drag(a, {{10, 0, 0}, {40, 0, 0}, {70, 0, 0}, {100, 0, 1}, {100, 0, 1}});
  EXPECT_EQ(Segments(), 1);
  EXPECT_EQ(Points(), 2);
  EXPECT_FALSE(bm->building);
  EXPECT_FALSE(bm->currentRailSegment);
  ASSERT_TRUE(bm->currentRP);
  // The selection moves on to the new end, so a following drag continues the line from there.
  EXPECT_NE(bm->currentRP.Get(), &a);
  // The end is put on the start's line: less than 2.4 off it.
  EXPECT_NEAR(glm::distance(bm->currentRP->GetTransform().Position(), glm::vec3(100, 0, 0)), 0, 1e-3);
}

// A finger's drag moves the drawn curve twice before the frame's ticks (to
// the trail of its touches, then to the finger itself): the rail drawn after
// the frame, and the one read, is the mesh of the last curve, bit for bit.
TEST_F(BuildToolTest, TwoMovesBeforeTheTicksDrawTheLastCurvesRail) {
  RailPoint& a = Point({0, 0, 0});
  Frames(1);
  bm->ToggleRailPointSelection(&a);
  bm->StartBuild(glm::vec3{10, 0, 0});
  bm->UpdateBuild(glm::vec3{10, 0, 0});
  Frames(1);
  ASSERT_TRUE(bm->currentRailSegment && bm->currentRailSegment->cm);
  eng::Object& rail = bm->currentRailSegment->cm->GetObject();
  if (!rail.Get<eng::MeshRenderer>()) rail.Add<eng::MeshRenderer>();  // the kit's rail is not drawn
  for (glm::vec3 trail : {glm::vec3{30, 0, 4}, glm::vec3{50, 0, 15}, glm::vec3{62, 0, 31}, glm::vec3{62, 0, 31}}) {
    // The clock and the world are stepped by hand instead of through Frames, so that both moves
    // fall between the start of the frame and its ticks.
    eng::Clock::Get().BeginFrame(1.0 / 60);
    bm->UpdateBuild(trail);
    bm->UpdateBuild(trail + glm::vec3(7, 0, 5));
    world.RunFrame();
    RailSegment* seg = bm->currentRailSegment.Get();
    ASSERT_TRUE(seg && seg->cm && seg->meshSpline);
    const eng::Spline& curve = seg->meshSpline->GetSpline();
    // The first move lies about 8.6 away from the second (7 and 5 along the axes), so a curve
    // still ending near the first would miss this 3.6 limit.
    EXPECT_NEAR(glm::distance(curve.PositionAt(1), trail + glm::vec3(7, 0, 5)), 0, 3.6f);
    // Extruded afresh from the current curve with the same section and options. The positions are
    // compared exactly, so a mesh that lags one move behind cannot pass.
    eng::MeshData want;
    eng::Extrude(curve, seg->cm->Section(), seg->cm->Options(), want);
    ASSERT_FALSE(want.Empty());
    auto* drawn = seg->cm->GetObject().Get<eng::MeshRenderer>();
    ASSERT_TRUE(drawn && drawn->mesh);
    EXPECT_EQ(drawn->mesh->Data().positions, want.positions);
    EXPECT_EQ(drawn->mesh->Data().indices, want.indices);
    EXPECT_EQ(seg->cm->Mesh().positions, want.positions);
  }
  bm->CompleteBuild();
  Frames(2);
  EXPECT_EQ(Segments(), 1);
}

TEST_F(BuildToolTest, TooShortADragVanishes) {
  RailPoint& a = Point({0, 0, 0});
  Frames(1);
  Drag(a, {{5, 0, 0}, {15, 0, 0}, {15, 0, 0}});
  Frames(1);
  // A drag of 15 is too short to keep: the drawn segment and its new end both go, and the
  // selection returns to the start point.
  EXPECT_EQ(Segments(), 0);
  EXPECT_EQ(Points(), 1);
  EXPECT_EQ(bm->currentRP.Get(), &a);
}

TEST_F(BuildToolTest, SecondBranchMakesOneSwitchAndARedrawnConnectionNothing) {
  RailPoint& a = Point({0, 0, 0});
  RailPoint& b = Point({100, 0, 0});
  Frames(1);
  // The drag stops 1 short of b and is joined to it, so no third point appears and b becomes the
  // selection.
  Drag(a, {{30, 0, 0}, {70, 0, 0}, {99, 0, 0}, {99, 0, 0}});
  EXPECT_EQ(Segments(), 1);
  EXPECT_EQ(Points(), 2);
  EXPECT_EQ(bm->currentRP.Get(), &b);

  // The selection is on b by now, so Drag first selects a again.
  Drag(a, {{30, 0, 0}, {70, 0, 0}, {99, 0, 0}, {99, 0, 0}});
  EXPECT_EQ(Segments(), 1) << "a second segment between the same two ends";
  EXPECT_EQ(Switches(), 0);

  Drag(a, {{40, 0, 20}, {70, 0, 50}, {80, 0, 80}, {80, 0, 80}});
  EXPECT_EQ(Segments(), 2);
  EXPECT_EQ(Switches(), 1);
  // Both branches leave the point through its first connector, and the second segment there is
  // what brings the switch. One segment alone makes none, as the count of 0 above shows.
  ASSERT_TRUE(a.connectors[0]->rrSwitch);
  // The switch stands 4 out from its connector along the connector's right axis.
  const RPConnector& c = *a.connectors[0];
  glm::vec3 expected = c.GetTransform().Position() + 4.0f * c.GetTransform().Right();
  EXPECT_NEAR(glm::distance(c.rrSwitch->GetTransform().Position(), expected), 0, 1e-3);
}

TEST_F(BuildToolTest, JoiningTwoFixedPointsMeetsAtANewMiddlePoint) {
  RailPoint& a = Point({0, 0, 0});
  RailPoint& b = Point({100, 0, 0});
  // With both ends fixed, the two directions are given and neither point can turn to suit the
  // curve. The tool answers with two pieces that meet halfway, at x = 50.
  a.SetStatic();
  b.SetStatic();
  Frames(1);
  // The drag is spelled out because Drag runs a frame after the lift, and the state straight after
  // CompleteBuild is checked here, before the two new pieces exist.
  bm->ToggleRailPointSelection(&a);
  bm->StartBuild(glm::vec3(30, 0, 0));
  for (glm::vec3 p : {glm::vec3(30, 0, 0), glm::vec3(70, 0, 0), glm::vec3(99, 0, 0), glm::vec3(99, 0, 0)}) {
    bm->UpdateBuild(p);
    Frames(1);
  }
  bm->CompleteBuild();
  EXPECT_EQ(Segments(), 0) << "the drawn segment is replaced";
  Frames(4);
  EXPECT_EQ(Segments(), 2);
  EXPECT_EQ(Points(), 3);
  RailPoint* middle = nullptr;
  for (const auto& r : gm->railPoints)
    if (r && r.Get() != &a && r.Get() != &b) middle = r.Get();
  ASSERT_TRUE(middle);
  EXPECT_NEAR(glm::distance(middle->GetTransform().Position(), glm::vec3(50, 0, 0)), 0, 1e-3);
  // Each piece is laid from its fixed point towards the middle, so the middle is the goal of both
  // and not the start of one.
  for (const auto& s : gm->railSegments) {
    ASSERT_TRUE(s && s->goalCon);
    EXPECT_EQ(s->goalCon->prp.Get(), middle);
  }
  EXPECT_FALSE(bm->autoCompleteBuild);
}

TEST_F(BuildToolTest, EndingOnATrackSplitsItAndKeepsItsSignal) {
  RailPoint& a = Point({0, 0, 0});
  Point({150, 0, 0});
  RailPoint& c = Point({20, 0, -40}, 270);
  Frames(1);
  Drag(a, {{50, 0, 0}, {100, 0, 0}, {149, 0, 0}, {149, 0, 0}});
  ASSERT_EQ(Segments(), 1);
  // A Ref reads as false once its object is destroyed, which is how the test later sees that the
  // segment was replaced.
  eng::Ref<RailSegment> crossed = gm->railSegments.front();

  bm->StartSignalBuild(glm::vec3(120, 0, 3));
  bm->IdleSignalBuild();
  ASSERT_EQ(Signals(), 1);
  eng::Ref<Signal> sig = gm->signals.front();
  EXPECT_EQ(sig->rs.Get(), crossed.Get());

  Drag(c, {{30, 0, -30}, {50, 0, -8}, {60, 0, 0}, {60, 0, 0}});
  Frames(4);
  EXPECT_FALSE(crossed) << "the crossed segment is rebuilt as two pieces";
  // Two pieces of the old track and the new branch make three segments. The fourth point is the
  // one inserted where the branch meets the track, and it carries the switch.
  EXPECT_EQ(Segments(), 3);
  EXPECT_EQ(Points(), 4);
  EXPECT_EQ(Switches(), 1);
  ASSERT_TRUE(sig);
  ASSERT_TRUE(sig->rs);
  const auto& on = sig->rs->signals;
  EXPECT_NE(std::find(on.begin(), on.end(), sig), on.end());
  // It stands on the piece that runs past it, between the new point and the far end.
  glm::vec3 s0 = sig->rs->meshSpline->GetSpline().Point(0).position;
  glm::vec3 s1 = sig->rs->meshSpline->GetSpline().Point(1).position;
  // The piece runs from the new point near 60 to 150, so its ends lie on both sides of 120. Either
  // end may be the curve's first point, hence max and min.
  EXPECT_GT(std::max(s0.x, s1.x), 120);
  EXPECT_LT(std::min(s0.x, s1.x), 120);
}

TEST_F(BuildToolTest, EndingNearATrackEndJudgesThatEndPoint) {
  RailPoint& a = Point({0, 0, 0});
  RailPoint& b = Point({150, 0, 0});
  RailPoint& c = Point({88, 0, -40}, 270);
  Frames(1);
  Drag(a, {{50, 0, 0}, {100, 0, 0}, {149, 0, 0}, {149, 0, 0}});
  ASSERT_EQ(Segments(), 1);
  b.BuildBuffer();
  ASSERT_TRUE(b.bufferStop);
  // Outside the capture radius of the buffer stop, but within 25 of its end:
  // the drawn end goes onto the buffer stop, which refuses it.
  Drag(c, {{98, 0, -30}, {118, 0, -8}, {128, 0, 0}, {128, 0, 0}});
  Frames(1);
  // The drag ends 22 short of b. Neither the refused segment nor a split of the old track at 128
  // remains, and the three points are the ones placed by hand.
  EXPECT_EQ(Segments(), 1);
  EXPECT_EQ(Points(), 3);
}

TEST_F(BuildToolTest, SignalClingsToNearTrackAndVanishesAwayFromIt) {
  eng::Ref<RailSegment> seg = bm->CreateRailSegment({0, 0, 0}, {100, 0, 0}, false, false);
  Frames(2);
  bm->StartSignalBuild(glm::vec3(50, 0, 10));
  ASSERT_TRUE(bm->currentSignal);
  EXPECT_EQ(bm->currentSignal->rs.Get(), seg.Get());
  EXPECT_NEAR(bm->currentSignal->GetTransform().Position().z, 0, 1e-3);
  EXPECT_NEAR(bm->currentSignal->GetTransform().Up().y, 1, 1e-4) << "upright";
  // 10 units from the track the signal still clung to it; at 25 it lets go and its segment is
  // cleared.
  bm->UpdateSignalBuild(glm::vec3(50, 0, 25));
  EXPECT_FALSE(bm->currentSignal->rs);
  // Finishing without a track under the signal discards it instead of leaving it standing loose.
  bm->IdleSignalBuild();
  Frames(1);
  EXPECT_EQ(Signals(), 0);
  EXPECT_FALSE(bm->signalBuild);
}

TEST_F(BuildToolTest, ASecondPlacementFinishesTheFirstAndTheTrackEndGivesADirection) {
  eng::Ref<RailSegment> seg = bm->CreateRailSegment({0, 0, 0}, {100, 0, 0}, false, false);
  Frames(2);
  bm->StartSignalBuild(glm::vec3(100, 0, 2));  // at the very end of the track
  eng::Ref<Signal> first = bm->currentSignal;
  ASSERT_TRUE(first);
  glm::vec3 r = first->GetTransform().Right();
  // At the very end of a curve there is nothing further along to aim at, and normalising a step of
  // zero length would give NaN. The sign of the axis is left open below, as either sense along the
  // track will do.
  EXPECT_FALSE(std::isnan(r.x) || std::isnan(r.z));
  EXPECT_NEAR(std::fabs(r.x), 1, 1e-3) << "along the track";
  bm->StartSignalBuild(glm::vec3(30, 0, 2));  // a second finger
  bm->IdleSignalBuild();
  Frames(1);
  EXPECT_EQ(Signals(), 2);
  ASSERT_TRUE(first);
  EXPECT_EQ(seg->signals.size(), 2u) << "both stand on the track and stop trains";
}

// ExtraObjects runs from SetUp, before a test's body, so the position and heading must already be
// set by these initialisers. A change made in a test takes effect only if the level is built
// again.
class ShedTest : public ConstructionTest {
 protected:
  glm::vec3 shedAt{12.5f, 7, 40};
  float shedHeading = 0;
  void ExtraObjects() override {
    eng::Object& shed = world.Create("Shed");
    shed.GetTransform().SetPosition(shedAt);
    shed.GetTransform().SetEulerAngles({0, shedHeading, 0});
    shed.Add<plovik::ShedBuilder>();
  }
};

TEST_F(ShedTest, ShedLaysItsExitTrackOnTheGridBehindIt) {
  Frames(1);
  auto* shed = world.FindComponent<plovik::LocoShed>();
  ASSERT_TRUE(shed);
  EXPECT_EQ(shed->GetTransform().Position(), glm::vec3(10, 0, 40)) << "half-way goes to the even multiple";
  ASSERT_EQ(shed->prp.size(), 1u);
  RailPoint& exit = *shed->prp[0];
  EXPECT_TRUE(exit.startPoint);
  EXPECT_TRUE(exit.staticRP);
  EXPECT_EQ(exit.parentShed.Get(), shed);
  // The exit lies 80 behind the shed, measured from its place after the move to the grid: 40 - 80
  // = -40 in z, with x at 10 and not 12.5.
  EXPECT_NEAR(glm::distance(exit.GetTransform().Position(), glm::vec3(10, 0, -40)), 0, 1e-3);
  EXPECT_EQ(Segments(), 1);
  EXPECT_EQ(Points(), 2);
  // No drag starts at a shed's exit point.
  bm->ToggleRailPointSelection(&exit);
  bm->StartBuild(glm::vec3(10, 0, -60));
  EXPECT_FALSE(bm->building);
}

}  // namespace
}  // namespace constructiontest
