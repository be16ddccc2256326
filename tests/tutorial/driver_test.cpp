// The tutorial driver and its steps: the opening, handing over from step to
// step, pausing, the settings raised on leaving, and the point-of-interest
// test.

#include "engine/storage/settings_store.h"
#include "shell/prefs.h"
#include "tutorial/twc_bonus.h"
#include "tutorial/twc_money.h"
#include "tutorial_fixture.h"

namespace tutorialtest {
namespace {

using plovik::GameManager;
using plovik::TStep;
using plovik::TutorialManager;
using plovik::TWC_Bonus;
using plovik::TWC_Money;

/// A step completed by a scene event, with one explanation overlay.
std::function<void(eng::Object&)> MoneyStep() {
  return [](eng::Object& s) {
    s.Add<TWC_Money>();
    s.Get<TStep>()->expl.emplace_back(s.GetWorld().Create("expl", &s.GetTransform()));
  };
}

eng::Object& Overlay(TutorialManager& tm, int step) { return *tm.steps[static_cast<std::size_t>(step)]->expl[0]; }

TEST_F(TutorialLevel, FirstInstructionsAfterTwoSecondsThenStepsHandOverInOneFrame) {
  auto& tm = Driver({MoneyStep(), MoneyStep()});
  ASSERT_EQ(tm.steps.size(), 2u);
  EXPECT_EQ(TutorialManager::tm.Get(), &tm);
  EXPECT_TRUE(tm.blockBuild);
  EXPECT_FALSE(Overlay(tm, 0).ActiveSelf());

  const int frames = FramesUntil([&] { return Overlay(tm, 0).ActiveSelf(); });
  EXPECT_NEAR(frames / 60.0, 2.0, 0.05);
  EXPECT_TRUE(tm.debugTrigger);
  EXPECT_TRUE(tm.steps[0]->wc->isActive());

  tm.steps[0]->wc->isComplete(true);
  Frames(1);
  EXPECT_EQ(tm.currentStepID, 1);
  EXPECT_FALSE(Overlay(tm, 0).ActiveSelf());
  EXPECT_FALSE(tm.steps[0]->wc->isActive());
  EXPECT_TRUE(Overlay(tm, 1).ActiveSelf());

  tm.steps[1]->wc->isComplete(true);
  Frames(2);
  EXPECT_EQ(tm.currentStepID, 2);
  // Finished: nothing more is polled and nothing breaks.
  Frames(30);
  EXPECT_EQ(tm.currentStepID, 2);
}

TEST_F(TutorialLevel, AStepWithoutConditionIsMetAtOnce) {
  auto& tm = Driver({nullptr, MoneyStep()});
  Frames(1);
  EXPECT_EQ(tm.currentStepID, 1);
  EXPECT_TRUE(Overlay(tm, 1).ActiveSelf());
}

TEST_F(TutorialLevel, PauseHoldsTheStepAndTheConditions) {
  // A step met during the pause menu must not hand over (the next step's
  // deactivation sets the time scale back to 1 behind the menu).
  auto& tm = Driver({MoneyStep(), [](eng::Object& s) { s.Add<TWC_Bonus>(); }});
  FramesUntil([&] { return Overlay(tm, 0).ActiveSelf(); });
  gm->gameMode = GameManager::GameMode::pause;
  eng::Clock::Get().SetTimeScale(0);
  tm.steps[0]->wc->isComplete(true);
  Frames(30);
  EXPECT_EQ(tm.currentStepID, 0);

  gm->gameMode = GameManager::GameMode::idle;
  Frames(1);
  ASSERT_EQ(tm.currentStepID, 1);

  // The flow-bar demonstration takes 8 + 7.7 + 7 s; in pause it neither runs
  // nor ends, so the time scale stays where the pause put it.
  gm->gameMode = GameManager::GameMode::pause;
  eng::Clock::Get().SetTimeScale(0);
  Frames(60 * 30);
  EXPECT_FALSE(tm.steps[1]->Complete());
  EXPECT_EQ(eng::Clock::Get().TimeScale(), 0.0f);

  gm->gameMode = GameManager::GameMode::idle;
  EXPECT_GT(FramesUntil([&] { return tm.currentStepID == 2; }), 60 * 22);
}

TEST_F(TutorialLevel, LeavingOpensOneMoreBoardEntryWhileAtMostOneIsOpen) {
  struct Case {
    int before, after;
  };
  for (Case c : {Case{0, 1}, Case{1, 2}, Case{2, 2}, Case{5, 5}}) {
    eng::Object& app = W().Create("App");
    auto& tom = app.Add<plovik::MajorTom>();
    tom.unlockedLevels = c.before;
    auto& tm = Driver({MoneyStep()});
    W().DestroyImmediate(tm.GetObject());
    EXPECT_FALSE(TutorialManager::tm);
    EXPECT_EQ(tom.unlockedLevels, c.after) << c.before;
    if (c.after != c.before) {
      EXPECT_EQ(plovik::Prefs::Store().GetInt("unlockedLevels"), c.after);
    }
    W().DestroyImmediate(app);
  }
}

TEST(TStepPoi, TheVisibleRectangleReachesTheTopAndRightEdges) {
  struct Case {
    glm::vec2 p;
    bool visible;
  };
  const glm::vec2 screen{1000, 500};
  for (Case c : {Case{{900, 250}, true}, Case{{999, 499}, true}, Case{{200, 100}, true}, Case{{150, 250}, false},
                 Case{{500, 60}, false}, Case{{1000, 250}, false}, Case{{500, 500}, false}})
    EXPECT_EQ(TStep::PoiVisible(c.p, screen), c.visible) << c.p.x << "," << c.p.y;
}

TEST_F(TutorialLevel, MoneyStartActionBooksThePenaltyOnThreeThousand) {
  acc->penalty = -2500;
  auto& tm = Driver({[](eng::Object& s) {
    s.Add<TWC_Money>();
    s.Get<TStep>()->startAction = 0;
  }});
  FramesUntil([&] { return tm.debugTrigger; });
  EXPECT_FLOAT_EQ(acc->currentMoney, 500);
}

TEST_F(TutorialLevel, ExplanationsShowByIndexAndHideAll) {
  auto& tm = Driver({[](eng::Object& s) {
    auto& step = *s.Get<TStep>();
    for (int i = 0; i < 3; ++i) step.expl.emplace_back(s.GetWorld().Create("expl", &s.GetTransform()));
  }});
  TStep& step = *tm.steps[0];
  step.ShowExplanation(1);
  step.ShowExplanation(2, false);
  EXPECT_FALSE(step.expl[0]->ActiveSelf());
  EXPECT_TRUE(step.expl[1]->ActiveSelf());
  EXPECT_TRUE(step.expl[2]->ActiveSelf());
  step.ShowExplanation(0);
  EXPECT_TRUE(step.expl[0]->ActiveSelf());
  EXPECT_FALSE(step.expl[1]->ActiveSelf());
  step.ShowExplanation(7);
  step.ShowExplanation(-1, true);
  for (auto& e : step.expl) EXPECT_FALSE(e->ActiveSelf());
}

}  // namespace
}  // namespace tutorialtest
