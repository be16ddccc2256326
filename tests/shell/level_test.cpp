// The running level: goal, win, endless play, modes, pause and time scale.

#include "shell_fixture.h"

namespace shelltest {
namespace {

using plovik::Accounting;
using plovik::GameManager;
using Mode = GameManager::GameMode;

class Level : public ShellTest {
 protected:
  // The accessors read the static pointers on each call, so they follow the new objects when a
  // test enters several levels in a row. They need a level to have been entered before.
  GameManager& Gm() { return *GameManager::gm; }
  Accounting& Acc() { return *Accounting::acc; }
  /// Starts play with money already earned.
  void PlayWith(float money) {
    // Play has to come first: the switch into play resets the balance, so money added earlier
    // would be lost.
    Gm().ToggleGameMode(Mode::play);
    Acc().AddBonus(money);
  }
};

TEST_F(Level, GoalIsReducedAtCreation) {
  const std::pair<int, int> cases[] = {{-1, 200000}, {1, 200000}, {5, 200000}, {6, 250000}, {7, 250000}};
  for (const auto& [level, goal] : cases) {
    EnterLevel(level);
    EXPECT_EQ(Gm().goalMoney, goal) << level;
    EXPECT_EQ(Gm().gameMode, Mode::idle);
  }
  // The callback changes goalMoney before the reduction runs. Level 1 ends at 250000 from this
  // preset but at 200000 without it, so the result depends on the starting goal as well as on the
  // level.
  EnterLevel(1, 1, [](eng::World& w, int) { w.FindComponent<GameManager>(true)->goalMoney = 400000; });
  EXPECT_EQ(Gm().goalMoney, 250000);
}

// In these cases a win raises the unlocked count to level + 2, and a level whose count is already
// that high goes endless instead. Level 3 with 4 unlocked wins and gives 5; level 3 with 5
// unlocked stays at 5 and plays on.
struct WinCase {
  const char* name;
  int level;
  int unlocked;
  bool won;
  bool endless;
  int unlockedAfter;
};

class Winning : public Level, public ::testing::WithParamInterface<WinCase> {};

TEST_P(Winning, PassingTheGoalWinsOnceOrGoesOnForEver) {
  const WinCase& c = GetParam();
  EnterLevel(c.level, c.unlocked);
  // Play starts from 0, so the balance is now exactly the goal. The single unit added below is
  // what passes it.
  PlayWith(static_cast<float>(Gm().goalMoney));  // equal is not enough
  Frames(2);
  EXPECT_FALSE(Gm().won || Gm().endless);
  Acc().AddBonus(1);
  Frames(1);
  EXPECT_EQ(Gm().won, c.won);
  EXPECT_EQ(Gm().endless, c.endless);
  EXPECT_EQ(Tom().unlockedLevels, c.unlockedAfter);
  EXPECT_TRUE(Tom().lastLevelSuccess);
  // Only a first win is stored and reported. Going endless still counts as a success for
  // lastLevelSuccess, but writes no unlockedLevels key and sends no event.
  if (c.won) {
    ASSERT_EQ(analytics_->events.size(), 1u);
    EXPECT_EQ(analytics_->events[0].name, "level");
    EXPECT_EQ(std::get<int>(analytics_->events[0].values.at("unlock")), c.unlockedAfter);
    EXPECT_EQ(Store().GetInt("unlockedLevels"), c.unlockedAfter);
  } else {
    EXPECT_TRUE(analytics_->events.empty());
    EXPECT_FALSE(Store().HasKey("unlockedLevels"));
  }
  // More money before the next mode change changes nothing.
  Acc().AddBonus(50000);
  Frames(2);
  EXPECT_EQ(Tom().unlockedLevels, c.unlockedAfter);
  EXPECT_LE(analytics_->events.size(), 1u);
}

// The last argument turns each case's name into the test's name. GoogleTest needs these to be
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, Winning,
                         ::testing::Values(WinCase{"FirstLevelOpensTwoEntries", 1, 1, true, false, 3},
                                           WinCase{"NewLevelOpensTheNext", 3, 4, true, false, 5},
                                           WinCase{"LevelWonBeforeGoesOn", 3, 5, false, true, 5},
                                           WinCase{"FirstLevelReplayed", 1, 3, false, true, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Level, NoWinOutsidePlay) {
  EnterLevel(2, 3);
  // Written straight into the account, so only the idle mode can keep the level from being won.
  Acc().currentMoney = 1e6f;
  Frames(2);
  EXPECT_FALSE(Gm().won);
  EXPECT_EQ(Tom().unlockedLevels, 3);
}

TEST_F(Level, ANegativeBalanceIsClampedToZeroInTheSameFrame) {
  EnterLevel(2);
  Gm().ToggleGameMode(Mode::play);
  // AddBonus itself lets the balance fall below zero; the clamp comes with the next frame's update
  // and does not count as a loss.
  Acc().AddBonus(-25000);
  EXPECT_LT(Acc().currentMoney, 0);
  Frames(1);
  EXPECT_FLOAT_EQ(Acc().currentMoney, 0);
  EXPECT_FALSE(Gm().lost);
  Frames(60);
  EXPECT_FLOAT_EQ(Acc().displayMoney, 0);
}

TEST_F(Level, BuildBeforeTheBuildTutorialOpensTheTutorial) {
  EnterLevel(1);
  Gm().ToggleGameMode(Mode::build);
  EXPECT_EQ(Gm().gameMode, Mode::idle);
  EXPECT_EQ(Pu(), "2|True|0|");
  EXPECT_EQ(Store().GetInt("preTutLevel"), 6);
  ASSERT_GT(FramesUntil([&] { return World().ActiveSceneIndex() == 5; }), 0);
}

TEST_F(Level, ModeChangesResetTheOutcomeAndTheMoney) {
  EnterLevel(2);
  // With this flag set the switch to build goes through instead of opening the tutorial.
  Tom().building = true;
  Gm().ToggleGameMode(Mode::build);
  EXPECT_EQ(Gm().gameMode, Mode::build);
  // A value that must not surface later: play starts from 0, so PlayWith leads to 9000 and not
  // 10234, and the return to build gives 0, not 1234.
  Acc().buildEndMoney = 1234;
  PlayWith(9000);
  Frames(1);
  Gm().ToggleGameMode(Mode::play);  // already playing: nothing is reset
  EXPECT_FLOAT_EQ(Acc().currentMoney, 9000);
  Gm().lost = Gm().crashed = true;
  Gm().ToggleGameMode(Mode::build);
  EXPECT_FALSE(Gm().lost || Gm().crashed || Gm().won || Gm().endless);
  EXPECT_EQ(Gm().lostTrigger, GameManager::LostTrigger::fine);
  EXPECT_FLOAT_EQ(Acc().currentMoney, 0);  // the funds at the start of play
  // Asking for pause this way ends in idle. TogglePause is the call that enters pause and
  // remembers the mode to return to.
  Gm().ToggleGameMode(Mode::pause);        // anything else means idle
  EXPECT_EQ(Gm().gameMode, Mode::idle);
}

TEST_F(Level, PauseStopsTimeAndLeavingItRampsBack) {
  EnterLevel(2);
  Gm().ToggleGameMode(Mode::play);
  Gm().TogglePause();
  EXPECT_EQ(Gm().gameMode, Mode::pause);
  EXPECT_EQ(Gm().prevGameMode, Mode::play);
  Frames(30);
  EXPECT_FLOAT_EQ(eng::Clock::Get().TimeScale(), 0);
  Gm().TogglePause();
  EXPECT_EQ(Gm().gameMode, Mode::play);
  Frames(1);
  // The scale climbs by 0.5 per second, so one frame of 1/60 s adds 1/120, and 119 of the 120
  // frames remain. The ramp has to run on unscaled time, since scaled time stands still while the
  // scale is 0.
  EXPECT_NEAR(eng::Clock::Get().TimeScale(), 1.0f / 120, 1e-4);
  int back = FramesUntil([] { return eng::Clock::Get().TimeScale() >= 1; });
  EXPECT_NEAR(back, 119, 2);  // about 2 s at 60 frames a second
}

TEST_F(Level, PauseIsRefusedWhileTheOverlayAnimates) {
  EnterLevel(2);
  Gm().ToggleGameMode(Mode::play);
  // Loading a level starts the overlay; one frame later it is still moving, so the pause request
  // is ignored and play goes on.
  Tom().LoadNewLevel(3);
  Frames(1);
  Gm().TogglePause();
  EXPECT_EQ(Gm().gameMode, Mode::play);
}

TEST_F(Level, SlowDownHoldsAQuarterForTenUnscaledSeconds) {
  EnterLevel(2);
  Gm().ToggleGameMode(Mode::play);
  Gm().SlowDownTime();
  // 300 frames use up 5 of the 10 seconds, so after the pause another 300 must remain. Counted in
  // scaled time, only 1.25 s would have passed by now.
  Frames(300);
  EXPECT_FLOAT_EQ(eng::Clock::Get().TimeScale(), 0.25f);
  Gm().TogglePause();
  Frames(600);  // a pause freezes the countdown
  EXPECT_TRUE(Gm().slowingDown);
  Gm().TogglePause();
  int over = FramesUntil([&] { return !Gm().slowingDown; });
  EXPECT_NEAR(over, 300, 2);
  EXPECT_FLOAT_EQ(eng::Clock::Get().TimeScale(), 1);
  Gm().SlowDownTime();
  Gm().lost = true;  // a loss ends it at once
  Frames(1);
  EXPECT_FALSE(Gm().slowingDown);
}

TEST_F(Level, ReviveOnlyActsOnALostLevel) {
  EnterLevel(2);
  Gm().ToggleGameMode(Mode::play);
  Gm().blockLost = true;
  Gm().lost = true;
  Gm().lostTrigger = GameManager::LostTrigger::bancrupt;
  // Two calls are needed here. The first finds blockLost set and clears just that; the second
  // lifts the loss and pays a third of the goal. The division is on integers, so a goal of 200000
  // would give 66666.
  Gm().IgnoreLoose();  // the extra-star ad's reward only clears the block
  EXPECT_FALSE(Gm().blockLost);
  EXPECT_TRUE(Gm().lost);
  Gm().IgnoreLoose();
  EXPECT_FALSE(Gm().lost);
  EXPECT_FLOAT_EQ(Acc().currentMoney, static_cast<float>(Gm().goalMoney / 3));
  Gm().IgnoreLoose();  // not lost: nothing
  EXPECT_FLOAT_EQ(Acc().currentMoney, static_cast<float>(Gm().goalMoney / 3));
}

TEST_F(Level, ImmediateRetryPlaysAgainFromNothing) {
  EnterLevel(2);
  PlayWith(20000);
  Gm().lost = Gm().crashed = true;
  // A plain ToggleGameMode(play) would reset nothing here, because the level is already playing.
  // The retry has to clear the outcome and the money although the mode ends up the same.
  Gm().ImmediateRetry();
  EXPECT_EQ(Gm().gameMode, Mode::play);
  EXPECT_FALSE(Gm().lost || Gm().crashed);
  EXPECT_FLOAT_EQ(Acc().currentMoney, 0);
}

}  // namespace
}  // namespace shelltest
