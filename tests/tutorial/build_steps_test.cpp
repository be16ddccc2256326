// The drawing step of the build tutorial, played on the real build tool: a
// drag must join the two areas, in either direction, and the gate keeps the
// tool shut outside the step.

#include "construction/construction_fixture.h"
#include "tutorial/t_step.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/twc_ato_b.h"
#include "tutorial/twc_rot.h"

namespace tutorialtest {
namespace {

using plovik::RailPoint;
using plovik::TutorialManager;
using plovik::TWC_AtoB;
using plovik::TWC_Rot;

// The tests place their drags against two 20 by 20 areas: the start covers x from -10 to 10 and
// the goal x from 50 to 70, both with z from -10 to 10. They open the step by calling Activate
// themselves.
class DrawStep : public constructiontest::ConstructionTest {
 protected:
  void ExtraObjects() override {
    eng::Object& d = world.Create("Tutorial");
    tm = &d.Add<TutorialManager>();
    eng::Object& s = world.Create("Step", &d.GetTransform());
    s.Add<plovik::TStep>();
    atob = &s.Add<TWC_AtoB>();
    atob->startArea = Area("start", {0, 0, 0});
    atob->goalArea = Area("goal", {60, 0, 0});
  }
  eng::Object& Area(const char* name, glm::vec3 at) {
    eng::Object& a = world.Create(name);
    a.GetTransform().SetPosition(at);
    a.Add<eng::BoxCollider>().SetSize({20, 1, 20});
    return a;
  }
  eng::Ref<TutorialManager> tm;
  eng::Ref<TWC_AtoB> atob;
};

TEST_F(DrawStep, TheGateRefusesDrawingUntilTheStepOpensIt) {
  RailPoint& p = Point({0, 0, 0});
  Frames(1);
  const int before = Segments();
  EXPECT_TRUE(tm->blockBuild);
  // This drag ends at x = 58, inside the goal. The same drag is repeated after Activate, so only
  // the gate can account for the different result.
  Drag(p, {{10, 0, 0}, {30, 0, 0}, {58, 0, 0}, {58, 0, 0}});
  EXPECT_EQ(Segments(), before);

  atob->Activate();
  EXPECT_FALSE(tm->blockBuild);
  Drag(p, {{10, 0, 0}, {30, 0, 0}, {58, 0, 0}, {58, 0, 0}});
  EXPECT_EQ(Segments(), before + 1);
  Frames(2);
  EXPECT_TRUE(atob->Complete());
  atob->Deactivate();
  EXPECT_TRUE(tm->blockBuild);
}

TEST_F(DrawStep, ADragEndingOutsideTheGoalIsRefused) {
  RailPoint& p = Point({0, 0, 0});
  Frames(1);
  const int before = Segments();
  atob->Activate();
  // Stops at x = 40, which is 10 short of the goal's near edge.
  Drag(p, {{10, 0, 0}, {25, 0, 0}, {40, 0, 0}, {40, 0, 0}});
  EXPECT_EQ(Segments(), before);
  Frames(2);
  EXPECT_FALSE(atob->Complete());
}

TEST_F(DrawStep, ADrawingBegunOutsideBothAreasIsCancelled) {
  RailPoint& q = Point({0, 0, 100});
  Frames(1);
  const int before = Segments();
  atob->Activate();
  Drag(q, {{10, 0, 100}, {30, 0, 100}});
  EXPECT_EQ(Segments(), before);
  // The tool must also have left its drawing state, not merely have built nothing.
  EXPECT_FALSE(bm->building);
}

TEST_F(DrawStep, FromTheGoalBackToTheStartPassesToo) {
  // Turned by 180 degrees, so the point faces the start area and the track can leave it in that
  // direction.
  RailPoint& g = Point({60, 0, 0}, 180);
  Frames(1);
  const int before = Segments();
  atob->Activate();
  Drag(g, {{50, 0, 0}, {30, 0, 0}, {2, 0, 0}, {2, 0, 0}});
  EXPECT_EQ(Segments(), before + 1);
  Frames(2);
  EXPECT_TRUE(atob->Complete());
}

TEST_F(DrawStep, TheTurnStepPassesWithinFiveDegreesOfZeroOnceReleased) {
  RailPoint& p = Point({0, 0, 0}, 10);
  eng::Object& mark = world.Create("mark");
  auto& rot = world.Create("rotStep").Add<TWC_Rot>();
  rot.startArea = mark;
  Frames(1);
  rot.Activate();
  Frames(1);
  EXPECT_EQ(bm->currentRP.Get(), &p);
  struct Case {
    float heading;
    bool passes;
  };
  // The tolerance works across the wrap: 357 is 3 degrees from zero and passes, 354 is 6 away and
  // fails. A failing case after a passing one shows that the result is not latched.
  for (Case c : {Case{6, false}, Case{3, true}, Case{354, false}, Case{357, true}, Case{10, false}}) {
    p.GetTransform().SetEulerAngles({0, c.heading, 0});
    // Matching startDirection to the current forward is what marks the turn as released.
    p.startDirection = p.GetTransform().Forward();
    Frames(1);
    EXPECT_EQ(rot.Complete(), c.passes) << c.heading;
  }
  // Not while the turn is still held.
  p.GetTransform().SetEulerAngles({0, 2, 0});
  // 2 degrees is within the tolerance, but startDirection still holds the 10 degrees of the last
  // case, so the turn counts as held.
  Frames(1);
  EXPECT_FALSE(rot.Complete());
}

}  // namespace
}  // namespace tutorialtest
