// The drawing step of the build tutorial, played on the real build tool: a
// drag must join the two areas, in either direction, and the gate keeps the
// tool shut outside the step.

#include "construction/construction_fixture.h"
#include "tutorial/t_step.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/twc_ato_b.h"

namespace tutorialtest {
namespace {

using plovik::RailPoint;
using plovik::TutorialManager;
using plovik::TWC_AtoB;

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
  EXPECT_FALSE(bm->building);
}

TEST_F(DrawStep, FromTheGoalBackToTheStartPassesToo) {
  RailPoint& g = Point({60, 0, 0}, 180);
  Frames(1);
  const int before = Segments();
  atob->Activate();
  Drag(g, {{50, 0, 0}, {30, 0, 0}, {2, 0, 0}, {2, 0, 0}});
  EXPECT_EQ(Segments(), before + 1);
  Frames(2);
  EXPECT_TRUE(atob->Complete());
}

}  // namespace
}  // namespace tutorialtest
