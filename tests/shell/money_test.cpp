// The money account's bookings and the money display.

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "shell/money_panel.h"
#include "shell_fixture.h"

namespace shelltest {
namespace {

using plovik::Accounting;
using plovik::GameManager;
using plovik::MoneyPanel;
using Mode = GameManager::GameMode;

// Tests of the account alone use EnterLevel; those that look at the shown text need
// EnterLevelWithPanel, because Panel and Shown dereference MoneyPanel::mp.
class Money : public ShellTest {
 protected:
  Accounting& Acc() { return *Accounting::acc; }
  GameManager& Gm() { return *GameManager::gm; }
  /// A level with the money display as the scene builds it.
  void EnterLevelWithPanel(int level) {
    // The callback wires the panel's pointers while the scene is being built, so they are in place
    // before the test runs its first frame. The mark has its own RectTransform because the panel
    // moves it along the bar.
    EnterLevel(level, 1, [](eng::World& w, int) {
      eng::Object& panel = w.Create("Money");
      panel.Add<eng::RectTransform>();
      auto& mp = panel.Add<MoneyPanel>();
      eng::Object& text = w.Create("Text", &panel.GetTransform());
      mp.t = &text.Add<eng::Text>();
      mp.t->text = "0,00";
      mp.progressFill = &w.Create("Fill", &panel.GetTransform()).Add<eng::Image>();
      mp.starFlare = &w.Create("Flare", &panel.GetTransform()).Add<eng::Image>();
      mp.dollarSign = &w.Create("Dollar", &panel.GetTransform()).Add<eng::Image>();
      eng::Object& mark = w.Create("Mark", &panel.GetTransform());
      mark.Add<eng::RectTransform>();
      mp.newStarImg = &mark.Add<eng::Image>();
    });
  }
  MoneyPanel& Panel() { return *MoneyPanel::mp; }
  const std::string& Shown() { return Panel().t->text; }
};

TEST_F(Money, WaitingPenaltyIsMilderOnTheFirstLevels) {
  // The values follow -2500 / (6 - level), cut towards zero: level 3 gives 2500 / 3 = 833 and
  // level -1 gives 2500 / 7 = 357. From level 5 on the full 2500 is due, so level 7 pays no more
  // than level 5.
  const std::pair<int, int> cases[] = {{-1, -357}, {0, -416},  {1, -500},  {2, -625},
                                       {3, -833},  {4, -1250}, {5, -2500}, {7, -2500}};
  for (const auto& [level, penalty] : cases) {
    EnterLevel(level);
    EXPECT_EQ(Acc().penalty, penalty) << level;
    Gm().ToggleGameMode(Mode::play);
    // Enough money that even the largest penalty leaves the balance positive, at 7500, so clamping
    // at zero plays no part.
    Acc().AddBonus(10000);
    Acc().PayPenalty();
    EXPECT_FLOAT_EQ(Acc().currentMoney, 10000.0f + static_cast<float>(penalty)) << level;
  }
}

TEST_F(Money, ServedStopsAndExitsAreBookedAndDoubledUnderTheBoost) {
  EnterLevel(2);
  Gm().ToggleGameMode(Mode::play);
  Acc().StopTrain();
  EXPECT_FLOAT_EQ(Acc().currentMoney, 7500);
  struct Exit {
    bool endShed, hadStop, served;
    float amount;
  };
  // A train that had a stop and was not served costs 25000 wherever it leaves. Without a stop the
  // exit decides: 5000 in the end shed, -10000 elsewhere. TrainExitAmount only computes; the
  // balance is still 7500 afterwards, as the sums below show.
  const Exit exits[] = {{true, false, false, 5000},
                        {false, false, false, -10000},
                        {true, true, true, 5000},
                        {true, true, false, -25000},
                        {false, true, false, -25000}};
  for (const auto& e : exits) EXPECT_FLOAT_EQ(Acc().TrainExitAmount(e.endShed, e.hadStop, e.served), e.amount);

  Acc().ActivateDoubleIncome();
  Frames(120);  // the boost's clock waits for its first booking
  EXPECT_FLOAT_EQ(Acc().diTime, 45);
  Acc().StopTrain();
  EXPECT_FLOAT_EQ(Acc().currentMoney, 7500 + 15000);
  EXPECT_TRUE(Acc().firstBonusServed);
  // The stop just booked started the clock, so 45 s at 60 frames a second make about 2700 frames.
  // The limit of 4000 leaves room for that.
  int over = FramesUntil([&] { return !Acc().doubleIncome; }, 4000);
  EXPECT_NEAR(over, 45 * 60, 2);
  Acc().StopTrain();
  EXPECT_FLOAT_EQ(Acc().currentMoney, 7500 + 15000 + 7500);
}

TEST_F(Money, InBuildModeAGainPastTheGoalIsDropped) {
  EnterLevel(2);
  Tom().building = true;
  Gm().ToggleGameMode(Mode::build);
  // The whole gain is refused, not cut down to the goal: the balance stays at 0 instead of rising
  // to 200000 or similar.
  Acc().AddBonus(static_cast<float>(Gm().goalMoney) + 10);
  EXPECT_FLOAT_EQ(Acc().currentMoney, 0);
  Acc().AddBonus(5000);
  EXPECT_FLOAT_EQ(Acc().currentMoney, 5000);
  // The switch to play drops the 5000 from build mode, so the same gain, now accepted, ends at
  // exactly goal + 10.
  Gm().ToggleGameMode(Mode::play);
  Acc().AddBonus(static_cast<float>(Gm().goalMoney) + 10);
  EXPECT_FLOAT_EQ(Acc().currentMoney, static_cast<float>(Gm().goalMoney) + 10);
}

TEST_F(Money, TheDisplayStepsTowardsTheBalance) {
  EnterLevel(2);
  Gm().ToggleGameMode(Mode::play);
  Acc().AddBonus(50);
  Frames(1);  // less than 100 away: snaps at once
  EXPECT_FLOAT_EQ(Acc().displayMoney, 50);
  EXPECT_FLOAT_EQ(Acc().changeSpeed, 0);
  // The distance of 7500 is covered in 30 equal steps of 250, half a second in all. Two of them
  // are checked here, which leaves about 28. A changeSpeed of 0 means the display has arrived.
  Acc().AddBonus(7500);
  Frames(1);
  EXPECT_NEAR(Acc().displayMoney, 50 + 250, 1);
  Frames(1);
  EXPECT_NEAR(Acc().displayMoney, 50 + 500, 1);
  int done = FramesUntil([&] { return Acc().changeSpeed == 0; });
  EXPECT_NEAR(done, 28, 2);
  EXPECT_FLOAT_EQ(Acc().displayMoney, 7550);
  Gm().TogglePause();  // the display rests in pause
  Acc().AddBonus(1000);
  Frames(10);
  EXPECT_FLOAT_EQ(Acc().displayMoney, 7550);
}

TEST(MoneyFormat, TheDisplayIsGermanGroupedWithTwoDigitsAtLeast) {
  // Zero has a form of its own, "0,00", while 5 is padded to "05". Fractions are cut off, not
  // rounded: 7500.9 shows as "7.500".
  const std::pair<float, const char*> cases[] = {
      {0, "0,00"}, {5, "05"}, {12345, "12.345"}, {7500.9f, "7.500"}, {1234567, "1.234.567"}, {-2500, "-2.500"}};
  for (const auto& [v, text] : cases) EXPECT_EQ(MoneyPanel::FormatBalance(v), text) << v;
}

TEST_F(Money, DisplayShowsBookingsPreviewsAndTheBalanceAgain) {
  EnterLevelWithPanel(1);
  EXPECT_FALSE(Panel().newStarImg->GetObject().ActiveSelf());  // no best money stored
  EXPECT_EQ(Panel().goalMoney, Gm().goalMoney);
  Gm().ToggleGameMode(Mode::play);
  Frames(2);
  EXPECT_EQ(Shown(), "0,00");
  Acc().StopTrain();
  Frames(1);
  EXPECT_EQ(Panel().t->color, glm::vec4(0, 1, 0, 1));  // rising: green
  EXPECT_TRUE(Panel().starFlare->Enabled());
  FramesUntil([&] { return Acc().changeSpeed == 0; });
  // One more frame after the count has come to rest, so that the panel can write the final
  // balance.
  Frames(1);
  EXPECT_EQ(Shown(), "7.500");
  // With no best money stored the bar's full length is the level's own goal, so 7500 of 200000
  // fills 0.0375.
  EXPECT_NEAR(Panel().progressFill->FillAmount(), 7500.0f / 200000, 1e-6);

  // The price preview replaces the balance, in the device's grouping.
  Acc().dollarDelta = -1234.6f;
  Frames(1);
  // The preview groups with a comma where the balance uses a dot, and cuts the fraction towards
  // zero, so -1234.6 shows as -1,234.
  EXPECT_EQ(Shown(), "-1,234");
  EXPECT_EQ(Panel().t->color, glm::vec4(1, 0, 0, 1));
  // Completed, then clamped back before the display moved: the balance returns.
  Acc().CompleteTransaction();
  // The three fields are forced into a display at rest. No movement can then cause a redraw, so
  // the text has to return because the preview ended.
  Acc().currentMoney = 7500;
  Acc().displayMoney = 7500;
  Acc().changeSpeed = 0;
  Frames(2);
  EXPECT_EQ(Shown(), "7.500");
}

TEST_F(Money, TheGoalMarkSitsWhereTheGoalIsOnTheBestMoneyBar) {
  // The stored best money exceeds the goal of 200000, so it becomes the panel's goalMoney and the
  // full length of the bar. The level's own goal moves to starMoney and gets the mark at 200000 /
  // 400000, half way along, which is x = 150.
  Store().SetInt("L1", 400000);
  EnterLevelWithPanel(1);
  EXPECT_EQ(Panel().goalMoney, 400000);
  EXPECT_EQ(Panel().starMoney, 200000);
  EXPECT_TRUE(Panel().newStarImg->GetObject().ActiveSelf());
  EXPECT_FLOAT_EQ(Panel().newStarImg->GetObject().Get<eng::RectTransform>()->AnchoredPosition().x, 150);
}

TEST_F(Money, CancelShowsTheBalanceInTheDeviceCulture) {
  device_->culture = eng::Culture::EnUs();
  EnterLevelWithPanel(2);
  Gm().ToggleGameMode(Mode::play);
  Acc().AddBonus(12500);
  Acc().dollarDelta = -300;
  // Cancelling does not book the -300. It writes the text and sets displayMoney at once, without a
  // frame or any stepping, and groups the way the device does: "12,500" instead of the panel's
  // usual "12.500".
  Acc().CancelTransaction();
  EXPECT_EQ(Shown(), "12,500");
  EXPECT_FLOAT_EQ(Acc().displayMoney, 12500);
}

}  // namespace
}  // namespace shelltest
