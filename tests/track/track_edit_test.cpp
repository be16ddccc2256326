// Editing rail points, and the graph after long random edit sequences.
#include "track_fixture.h"

#include "trains/platform.h"

#include <random>

namespace tracktest {
namespace {

// Walks through the full move sequence of select, toggle, init, update and finish, with a target
// that leaves one of the two segments illegal. Finishing must then restore the position, the look
// of the rail and the pending amount together.
TEST_F(TrackTest, MoveThatMakesASegmentTooShortRollsBackAndBooksNothing) {
  RailPoint& a = Point({0, 0, 0});
  RailPoint& b = Point({40, 0, 0});
  RailPoint& c = Point({80, 0, 0});
  Frames(1);
  RailSegment& ab = Lay(a, 0, b, 1);
  Lay(b, 0, c, 1);
  b.Select();
  b.ToggleMovementMode();
  b.InitMovement();
  // From (70, 0, 10) to c is 10 along and 10 across, about 14.1, while the piece from a stretches
  // to about 70.7. Together that is longer than the 80 laid before, so the pending amount is not
  // zero.
  b.UpdateMovement({70, 0, 10});
  EXPECT_FALSE(b.connectors[0]->railSegments[0]->IsValid()) << "about 14 units left: too short";
  ASSERT_TRUE(plovik::Accounting::acc);
  EXPECT_NE(plovik::Accounting::acc->dollarDelta, 0) << "the longer track is priced while moving";
  b.FinishMovement();
  EXPECT_EQ(b.GetTransform().Position(), glm::vec3(40, 0, 0));
  EXPECT_FALSE(ab.ShowsError()) << "the restored rail shows its normal look";
  EXPECT_EQ(plovik::Accounting::acc->dollarDelta, 0) << "no amount is left pending";
  EXPECT_EQ(gm->railSegments.size(), 2u);
  ExpectWhole();
}

// The legality test keeps its answer while the drawn curve and the
// colliders it casts against stand as they were: every change to one of
// them must still be seen.
TEST_F(TrackTest, LegalitySeesEveryChangeToTheCurveAndWhatItIsTestedAgainst) {
  RailPoint& a = Point({0, 0, 0});
  RailPoint& b = Point({60, 0, 0});
  Frames(1);
  RailSegment& s = Shape(a, 0, b, 1);
  ASSERT_TRUE(s.IsValid()) << "a straight piece in the open";

  eng::Object& station = world.Create("Platform");
  auto& box = station.Add<eng::BoxCollider>();
  box.SetSize({10, 6, 4});
  station.Add<plovik::Platform>();
  Frames(1);
  ASSERT_EQ(gm->platforms.size(), 1u);
  auto place = [&](glm::vec3 p) { station.GetTransform().SetPosition(p); };
  place({30, 0, 40});
  // No frame runs between a change and the next question, here or below, so IsValid itself has to
  // notice that something moved.
  EXPECT_TRUE(s.IsValid()) << "the platform is well away";
  // Asking twice covers both the fresh answer and the kept one.
  EXPECT_TRUE(s.IsValid()) << "asked again, nothing changed";

  // The box is 4 deep, so it now spans z -2 to 2 across the track at z 0.
  place({30, 0, 0});
  EXPECT_FALSE(s.IsValid()) << "the platform moved under the track";
  EXPECT_FALSE(s.IsValid());
  place({30, 0, 6});
  EXPECT_TRUE(s.IsValid()) << "moved just off it: z 4 to 8";
  box.SetSize({10, 6, 14});
  EXPECT_FALSE(s.IsValid()) << "grown back over the track: z -1 to 13";
  box.SetSize({10, 6, 4});
  EXPECT_TRUE(s.IsValid()) << "shrunk again";

  eng::Spline& sp = s.meshSpline->GetSpline();
  // Moves both ends together, so the piece stays straight and parallel to its old line, and
  // refreshes the spline once both points are set.
  auto shift = [&](float z) {
    sp.EditPoint(0).position.z = z;
    sp.EditPoint(1).position.z = z;
    sp.Refresh();
  };
  // The platform still stands at z 4 to 8, so a curve at z 6 runs through its middle.
  shift(6);
  EXPECT_FALSE(s.IsValid()) << "the curve drawn along the platform";
  shift(0);
  EXPECT_TRUE(s.IsValid()) << "and back";

  // Makes the answer false again, so that the destruction below has something to change.
  place({30, 0, 0});
  EXPECT_FALSE(s.IsValid());
  // station and box must not be used from here on.
  world.DestroyImmediate(station);
  EXPECT_TRUE(s.IsValid()) << "a platform that is gone blocks nothing";

  // With the platform gone, only the play area can make the piece illegal now.
  pp->GetTransform().SetPosition({1000, 0, 0});
  EXPECT_FALSE(s.IsValid()) << "the play area moved away from the track";
  pp->GetTransform().SetPosition({0, 0, 0});
  EXPECT_TRUE(s.IsValid());
}

TEST_F(TrackTest, DeselectRightAfterMoveModeStartsRollsBackCleanly) {
  // Move mode on, no arrow pressed, an illegal segment attached: the
  // deselect's finish must still know which end of each segment lies here.
  RailPoint& a = Point({0, 0, 0});
  RailPoint& b = Point({10, 0, 0});
  Frames(1);
  RailSegment& s = Shape(a, 0, b, 1);  // 10 long: illegal
  Frames(1);
  b.Select();
  b.ToggleMovementMode();
  // InitMovement has not run, so DeSelect finishes a move that was never begun. Both the point and
  // the curve end that lies on it must stay at (10, 0, 0).
  b.DeSelect();
  EXPECT_EQ(b.GetTransform().Position(), glm::vec3(10, 0, 0));
  EXPECT_EQ(s.meshSpline->GetSpline().Point(1).position, glm::vec3(10, 0, 0));
}

TEST_F(TrackTest, TurnByAHalfTurnIsUndone) {
  RailPoint& a = Point({0, 0, 0});
  RailPoint& b = Point({40, 0, 0});
  RailPoint& c = Point({80, 0, 0});
  Frames(1);
  Lay(a, 0, b, 1);
  Lay(b, 0, c, 1);
  glm::vec3 before = b.GetTransform().Forward();
  b.Select();
  b.ToggleRotationMode();
  b.InitRotation();
  // Rotate takes the wanted forward direction, not an angle, so the negated forward asks for a
  // half turn.
  b.Rotate(-b.GetTransform().Forward(), 0);
  b.FinishRotation();
  // A dot product of 1 means the old direction is back; a half turn that was kept would give -1.
  EXPECT_NEAR(glm::dot(b.GetTransform().Forward(), before), 1, 1e-4);
  ExpectWhole();
}

TEST_F(TrackTest, SmallTurnIsKept) {
  RailPoint& a = Point({0, 0, 0});
  RailPoint& b = Point({40, 0, 0});
  RailPoint& c = Point({80, 0, 0});
  Frames(1);
  Lay(a, 0, b, 1);
  Lay(b, 0, c, 1);
  b.InitRotation();
  glm::vec3 f = glm::angleAxis(glm::radians(4.0f), glm::vec3(0, 1, 0)) * b.GetTransform().Forward();
  b.Rotate(f, 0);
  b.FinishRotation();
  // The tolerance is fine enough to tell kept from undone: a turn of 4 degrees that was undone
  // would give cos 4 = 0.9976, well outside 1e-4.
  EXPECT_NEAR(glm::dot(b.GetTransform().Forward(), f), 1, 1e-4);
  ExpectWhole();
}

// Random edits over a small field of points. After each one the graph must be
// whole, and an edit that is rolled back must lose no track.
class RandomEdits : public TrackTest, public ::testing::WithParamInterface<int> {
 protected:
  // Seeded from the test parameter before the first edit, so a failing seed can be run again. The
  // standard does not fix how the distributions draw, so another standard library may give other
  // edits for the same seed.
  std::mt19937 rng;
  // Gives 0 to n - 1 and needs n of at least 1, so callers check for an empty list first.
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }

  // Skips empty references and points already marked for destruction. The plain pointers are good
  // only until the next removal, so every edit asks for a new list.
  std::vector<RailPoint*> Points() {
    std::vector<RailPoint*> out;
    for (auto& p : gm->railPoints)
      if (p && !p->GetObject().IsMarkedForDestruction()) out.push_back(p.Get());
    return out;
  }

  // Tries to lay one piece from a new or existing point to a new or existing one. An illegal piece
  // is taken away again, and a legal one is completed with its switches.
  void TryLay() {
    auto pts = Points();
    // A new start point is made when the field is empty and otherwise one time in three.
    RailPoint* a = pts.empty() || Pick(3) == 0 ? nullptr : pts[Pick(static_cast<int>(pts.size()))];
    if (!a) {
      a = &Point({Uniform(-150, 150), 0, Uniform(-150, 150)}, Uniform(0, 360));
      Frames(1);
    }
    int ca = Pick(2);
    glm::vec3 out = a->connectors[ca]->GetTransform().Forward();
    // The end lies 10 to 70 units ahead of the connector and up to 20 to either side; (out.z, 0,
    // -out.x) is out turned a quarter turn in the ground plane.
    glm::vec3 end =
        a->GetTransform().Position() + out * Uniform(10, 70) + glm::vec3(out.z, 0, -out.x) * Uniform(-20, 20);
    RailPoint* b = nullptr;
    // An existing end point keeps its own place and heading, so the random end is ignored and the
    // piece may well be illegal. That is wanted, as it exercises the cancel path below.
    if (!pts.empty() && Pick(3) == 0) {
      b = pts[Pick(static_cast<int>(pts.size()))];
      if (b == a) return;
    }
    int cb = Pick(2);
    if (!b) {
      // A new end point turned so that the piece is a circular arc.
      b = &Point(end);
      // Brings the angle between the start direction and the chord into -180 to 180. On a circular
      // arc the direction turns by twice that angle: a chord 20 degrees off means arriving 40
      // degrees off.
      float m = RailSegment::CalcDirectionAngle(out, end - a->GetTransform().Position(), false);
      if (m > 180) m -= 360;
      if (m < -180) m += 360;
      glm::vec3 arrive = glm::angleAxis(glm::radians(-2 * m), glm::vec3(0, 1, 0)) * out;
      // Connector 0 faces along the point's right and connector 1 against it, so a piece arriving
      // at connector 1 travels along right and one arriving at connector 0 travels against it.
      b->GetTransform().SetRight(cb == 1 ? arrive : -arrive);
      Frames(1);
    }
    // Two connectors that are already joined do not get a second piece.
    for (const auto& s : a->connectors[ca]->railSegments)
      if (s && s->OtherConnector(a->connectors[ca].Get()) == b->connectors[cb].Get()) return;
    RailSegment& s = Shape(*a, ca, *b, cb);
    if (!s.IsValid()) {
      // Cancelled like an illegal drag: detached and destroyed at once.
      std::erase(a->connectors[ca]->railSegments, eng::Ref<RailSegment>(&s));
      // Both connectors drop their reference before the segment is destroyed, so neither is left
      // pointing at it.
      std::erase(b->connectors[cb]->railSegments, eng::Ref<RailSegment>(&s));
      world.DestroyImmediate(s.GetObject());
      if (b->AttachedSegments().empty()) b->RemoveRailPoint();
      // A bare start point is kept half the time, so that later edits also meet points without
      // track.
      if (a->AttachedSegments().empty() && Pick(2) == 0) a->RemoveRailPoint();
      return;
    }
    s.CompleteBuild();
    // Either end may now carry more than one segment, so both are checked for a fork.
    MakeSwitchIfForked(*s.startCon);
    MakeSwitchIfForked(*s.goalCon);
    Frames(7);
    bm->CleanRailpoints();
  }

  void TryMove() {
    auto pts = Points();
    if (pts.empty()) return;
    RailPoint& p = *pts[Pick(static_cast<int>(pts.size()))];
    std::size_t before = gm->railSegments.size();
    p.Select();
    p.ToggleMovementMode();
    // The toggle may leave move mode off, in which case there is no move to test.
    if (!p.move) return;
    glm::vec3 start = p.GetTransform().Position();
    p.InitMovement();
    // Each target is taken from where the point stands now, so the five steps add up to a
    // wandering drag of at most 40 units on each axis.
    for (int i = 0; i < 5; ++i)
      p.UpdateMovement(p.GetTransform().Position() + glm::vec3(Uniform(-8, 8), 0, Uniform(-8, 8)));
    // Legality is read before DeSelect, which finishes the move and may roll it back. IsValid
    // stands first in the expression so that it runs for every segment, even after one has failed.
    bool legal = true;
    for (RailSegment* s : p.AttachedSegments()) legal = s->IsValid() && legal;
    p.DeSelect();
    EXPECT_EQ(gm->railSegments.size(), before) << "a move loses no track";
    if (!legal) {
      EXPECT_EQ(p.GetTransform().Position(), start) << "an illegal move goes back";
    }
  }

  void TryTurn() {
    auto pts = Points();
    if (pts.empty()) return;
    RailPoint& p = *pts[Pick(static_cast<int>(pts.size()))];
    if (p.staticRP) return;
    std::size_t before = gm->railSegments.size();
    const glm::vec3 start = p.GetTransform().Forward();
    p.InitRotation();
    glm::vec3 f = glm::angleAxis(glm::radians(Uniform(-200, 200)), glm::vec3(0, 1, 0)) * start;
    p.Rotate(f, Pick(4));
    // Read back after Rotate, so the check compares with the direction the point really took,
    // which need not be f.
    const glm::vec3 turned = p.GetTransform().Forward();
    bool legal = true;
    for (RailSegment* s : p.AttachedSegments()) legal = s->IsValid() && legal;
    p.FinishRotation();
    EXPECT_EQ(gm->railSegments.size(), before) << "a turn loses no track";
    const glm::vec3 now = p.GetTransform().Forward();
    // A dot product of 0.9999 allows a difference of about 0.8 degrees.
    EXPECT_GT(glm::dot(now, legal ? turned : start), 0.9999f)
        << (legal ? "a legal turn is kept" : "an illegal turn goes back");
  }

  void TrySignal() {
    if (gm->railSegments.empty()) return;
    RailSegment& s = *gm->railSegments[Pick(static_cast<int>(gm->railSegments.size()))];
    Signal& sig = *world.Instantiate(bm->baseSignal).Get<Signal>();
    // Placed halfway along the curve and then linked from both sides by hand, without going
    // through a build tool.
    sig.GetTransform().SetPosition(s.meshSpline->GetSpline().PositionAt(0.5f));
    sig.rs = &s;
    s.signals.emplace_back(&sig);
  }

  void Step() {
    // Laying takes five of the eleven numbers and each other edit one, so the graph tends to grow
    // faster than it is taken apart.
    switch (Pick(11)) {
      case 9:
      case 10:
      case 0:
      case 1:
      case 2:
        TryLay();
        break;
      case 3: {
        auto pts = Points();
        if (!pts.empty()) pts[Pick(static_cast<int>(pts.size()))]->RemoveRailPoint();
        break;
      }
      case 4:
        if (!gm->railSegments.empty())
          gm->railSegments[Pick(static_cast<int>(gm->railSegments.size()))]->RemoveSegment();
        break;
      case 5:
        TryMove();
        break;
      case 6:
        TryTurn();
        break;
      case 7:
        TrySignal();
        break;
      case 8: {
        auto pts = Points();
        if (pts.empty()) break;
        RailPoint& p = *pts[Pick(static_cast<int>(pts.size()))];
        // An existing buffer is toggled whatever the track looks like, but a new one is asked for
        // only where the point allows it.
        if (p.bufferStop || p.BufferBuildAvaiable()) p.BuildBuffer();
        break;
      }
    }
    // Lets the edit settle, cleans up the points and refreshes the drive connections, so that
    // ExpectWhole looks at a finished state.
    Frames(2);
    bm->CleanRailpoints();
    for (auto& d : gm->driveSegments)
      if (d) d->RefreshConnections();
  }
};

TEST_P(RandomEdits, GraphStaysWhole) {
  rng.seed(static_cast<unsigned>(GetParam()));
  for (int i = 0; i < 80; ++i) {
    Step();
    ExpectWhole();
    // Stops at the first broken step, because later failures would only follow from it, and names
    // the step to look at.
    if (HasFailure()) {
      ADD_FAILURE() << "after step " << i;
      return;
    }
  }
}

// The end of the range is excluded, so this runs seeds 1 to 20, each with up to 80 edits.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomEdits, ::testing::Range(1, 21));

}  // namespace
}  // namespace tracktest

namespace tracktest {
namespace {

TEST_F(TrackTest, ReleasingAnArrowAfterTheSelectionWentFinishesNothing) {
  RailPoint& a = Point({0, 0, 0});
  RailPoint& b = Point({40, 0, 0});
  Frames(1);
  Lay(a, 0, b, 1);
  auto& arrows = world.Create("MoveArrows").Add<plovik::RP_Move>();
  b.Select();
  b.ToggleMovementMode();
  arrows.Move(1);
  // Ten frames with the arrow held carry the point along x without a release.
  Frames(10);
  EXPECT_GT(b.GetTransform().Position().x, 40.0f);
  glm::vec3 kept = b.GetTransform().Position();
  // A second finger deselects the point while the arrow is still held.
  b.DeSelect();
  // The deselect has already finished the move, so this release must not finish or undo it a
  // second time.
  arrows.Stop();
  EXPECT_FALSE(arrows.moving);
  EXPECT_EQ(b.GetTransform().Position(), kept) << "the legal move was kept by the deselect";
  ExpectWhole();
}

TEST_F(TrackTest, BufferButtonRefusesOnThroughTrack) {
  RailPoint& a = Point({0, 0, 0});
  RailPoint& b = Point({40, 0, 0});
  RailPoint& c = Point({80, 0, 0});
  Frames(1);
  Lay(a, 0, b, 1);
  auto& menu = world.Create("RPMenu").Add<plovik::RPMenu>();
  Frames(1);
  menu.crp = &b;
  // Only connector 1 of b carries track so far, so the buffer goes on and the next toggle takes it
  // off again.
  menu.ToggleBuffer();
  EXPECT_TRUE(b.bufferStop) << "an open end takes a buffer";
  menu.ToggleBuffer();
  EXPECT_FALSE(b.bufferStop);
  // Track joins the point after the menu opened: no buffer on through track.
  Lay(b, 0, c, 1);
  menu.crp = &b;
  // The menu must test the point again at this moment, since the answer it had while the end was
  // open no longer holds.
  menu.ToggleBuffer();
  EXPECT_FALSE(b.bufferStop);
}

TEST_F(TrackTest, IndicatorWithoutTrainColourOrRoutesStaysPut) {
  auto [a, b, c, d, ab, bc, bd] = LayFork();
  Switch& sw = *b.connectors[0]->rrSwitch;
  eng::Object& io = world.Create("indicator", &sw.GetTransform());
  // A marker position that a placement on the track would not give, so any change shows that the
  // indicator was placed.
  io.GetTransform().SetPosition({1, 2, 3});
  auto& ind = io.Add<plovik::SwitchIndicator>();
  ind.tfBased = true;
  ind.fixedTF = 1;
  Frames(1);
  // The fork offers two routes, and each one gives a position.
  ASSERT_EQ(ind.indicPositions.size(), 2u);
  EXPECT_TRUE(Finite(io.GetTransform().Position()));
  EXPECT_NE(io.GetTransform().Position(), glm::vec3(1, 2, 3)) << "placed on route 0";
  // A switch whose routes are gone gives no points and no placement.
  b.connectors[0]->railSegments.clear();
  io.GetTransform().SetPosition({1, 2, 3});
  // Called directly, without a frame, so the results come from this call alone: an empty list and
  // an indicator that stays at the marker.
  ind.GenerateFWDList();
  EXPECT_TRUE(ind.indicPositions.empty());
  EXPECT_EQ(io.GetTransform().Position(), glm::vec3(1, 2, 3));
}

}  // namespace
}  // namespace tracktest
