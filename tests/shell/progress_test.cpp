// Money records, the double-income offer, the power-up bar and its ring, and
// the main menu's daily gift.

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "shell/double_income.h"
#include "shell/double_income_apply.h"
#include "shell/highscore_ig.h"
#include "shell/highscore_notifier.h"
#include "shell/power_up_bar.h"
#include "shell/power_up_manager.h"
#include "shell/power_up_mmui.h"
#include "shell/pu_progress_indicator.h"
#include "shell/star_rating.h"
#include "shell_fixture.h"
#include "toolkit/cg_menu.h"
#include "trains/loco.h"
#include "trains/train_manager.h"
#include "tutorial/the_gent.h"
#include "tutorial/tutorial_manager.h"

namespace shelltest {
namespace {

using plovik::GameManager;
using Mode = GameManager::GameMode;

/// A CGMenu panel on a fresh object with a group at alpha 0.
eng::Object& Panel(eng::World& w, const std::string& name, eng::Transform* parent = nullptr) {
  eng::Object& o = w.Create(name, parent);
  auto& g = o.Add<eng::CanvasGroup>();
  // Alpha 0 with both flags off is the state of a closed menu, so a fresh panel is neither visible
  // nor in the way of taps until something shows it.
  g.SetAlpha(0);
  g.interactable = g.blocksRaycasts = false;
  o.Add<plovik::CGMenu>();
  return o;
}

// Passed to EnterLevel as the scene callback, which is why it takes a scene number it does not
// use. The object names matter: the record test looks up "RecordText" by name.
void AddRecordHud(eng::World& w, int) {
  eng::Object& record = Panel(w, "Record");
  w.Create("RecordText", &record.GetTransform()).Add<eng::Text>();
  record.Add<plovik::Highscore_IG>();
  eng::Object& notifier = Panel(w, "Notifier");
  auto& n = notifier.Add<plovik::HighscoreNotifier>();
  n.highscore = &w.Create("RecordNotice", &notifier.GetTransform());
  n.rating = &w.Create("RatingNotice", &notifier.GetTransform());
  // Stars and highlights are filled in step, so index i in both lists belongs to the same star.
  // They hang under the rating notice and go on and off with it.
  for (int i = 0; i < 3; ++i) {
    n.stars.emplace_back(&w.Create("S" + std::to_string(i), &n.rating->GetTransform()).Add<eng::Image>());
    n.highlights.emplace_back(&w.Create("H" + std::to_string(i), &n.rating->GetTransform()).Add<eng::Image>());
  }
  // Puts a StarRating into the scene, so that StarRating::sr is there for the test that sets a
  // rating by hand.
  w.Create("Stars").Add<plovik::StarRating>();
}

class Records : public ShellTest {
 protected:
  void Play() {
    EnterLevel(2, 3, AddRecordHud);
    Gm().ToggleGameMode(Mode::play);
  }
  // The frame after the booking lets the record and the notifier see the new balance, so tests can
  // check for a notice straight after the call.
  void Earn(float amount) {
    plovik::Accounting::acc->AddBonus(amount);
    Frames(1);
  }
  GameManager& Gm() { return *GameManager::gm; }
  plovik::Highscore_IG& Record() { return *plovik::Highscore_IG::h; }
  plovik::HighscoreNotifier& Notifier() { return *plovik::HighscoreNotifier::hsn; }
  // The argument is the scene to load, the same 2 that is awaited below, and not the level being
  // played. A failing ASSERT leaves only this helper; the calling test carries on.
  void LeaveToMenu() {
    Tom().LoadNewLevel(2);
    ASSERT_GT(FramesUntil([&] { return World().ActiveSceneIndex() == 2; }), 0);
  }
};

TEST_F(Records, AFirstPlayStoresARecordOnlyPastTheGoalAndShowsNoNotice) {
  Play();
  const int goal = Gm().goalMoney;
  // With nothing stored, the goal takes the place of the old record. goal + 1 is not greater than
  // goal + 1, so nothing is saved yet; the 5000 earned later lifts the balance to goal + 5001,
  // which is.
  Earn(static_cast<float>(goal) + 1);
  Frames(10);
  EXPECT_FALSE(Notifier().animationShowing);
  Record().CheckNewHighscore();
  EXPECT_FALSE(Store().HasKey("L2"));  // stored + 1 must stay below the balance
  EXPECT_FALSE(Record().showing);
  Earn(5000);
  LeaveToMenu();
  // CheckNewHighscore is not called again after the 5000, so the record has to be saved without
  // the test's help by the time the menu is up. The default of -1 tells a missing key from a
  // stored 0.
  EXPECT_EQ(Store().GetInt("L2", -1), goal + 5001);
}

TEST_F(Records, PassingTheStoredRecordIsAnnouncedOnceButStoredOnlyByMoreThanOne) {
  Store().SetInt("L2", 400000);
  Play();
  // Two different limits apply. The notice appears once the balance is above the stored 400000,
  // but saving needs more than stored + 1: 400001 is announced and not saved, 400002 is saved.
  Earn(400001);
  EXPECT_TRUE(Notifier().animationShowing);
  EXPECT_TRUE(Notifier().highscore->ActiveSelf());
  Frames(3 * 60);
  EXPECT_FALSE(Notifier().animationShowing);
  Earn(10);  // a second pass in the same scene is not announced again
  EXPECT_FALSE(Notifier().animationShowing);
  // Set by hand so that the check sees exactly one more than the record, whatever was earned
  // above.
  Record().highestAmountOfMoney = 400001;
  Record().CheckNewHighscore();
  EXPECT_EQ(Store().GetInt("L2", -1), 400000);
  Record().highestAmountOfMoney = 400002;
  Record().CheckNewHighscore();
  EXPECT_EQ(Store().GetInt("L2", -1), 400002);
  EXPECT_TRUE(Record().showing);
  EXPECT_EQ(World().FindObject("RecordText")->Get<eng::Text>()->text, "Highscore: 400,002$");
  EXPECT_TRUE(Tom().lastLevelSuccess);
}

TEST_F(Records, ARecordAndANewBestRatingAreAnnouncedOneAfterTheOther) {
  Store().SetInt("L2", 100);
  Play();
  // The rating must be set before the money is earned, because the frame that passes the record
  // also saves the rating.
  plovik::StarRating::sr->starRating = 2;
  Earn(1000);  // passes the record; the save of the rating finds a new best
  ASSERT_TRUE(Notifier().highscore->ActiveSelf());
  // The record notice lasts about 2 s and the rating notice follows for about 4 s. The five extra
  // frames cover the change from one to the other.
  Frames(2 * 60 + 5);
  EXPECT_FALSE(Notifier().highscore->ActiveSelf());
  EXPECT_TRUE(Notifier().rating->ActiveSelf());
  EXPECT_TRUE(Notifier().showNewStarRating);
  EXPECT_EQ(Store().GetInt("lr_2", -1), 2);
  Frames(4 * 60 + 5);
  EXPECT_FALSE(Notifier().animationShowing);
  EXPECT_FALSE(Notifier().rating->ActiveSelf());
}

// Two separate panels: the offer itself, and the one shown while the boost runs. Each has its own
// CGMenu, and the second is looked up by its name "Applied".
void AddOffer(eng::World& w, int) {
  Panel(w, "Offer").Add<plovik::DoubleIncome>();
  Panel(w, "Applied").Add<plovik::DoubleIncomeApply>();
}

class Offer : public ShellTest {
 protected:
  plovik::DoubleIncome& Di() { return *plovik::DoubleIncome::di; }
  plovik::CGMenu& Applied() { return *World().FindObject("Applied")->Get<plovik::CGMenu>(); }
};

TEST_F(Offer, WithoutAnAdServiceNoOfferIsEverMade) {
  EnterLevel(2, 3, AddOffer);
  GameManager::gm->ToggleGameMode(Mode::play);
  // The second argument is the frame length, so 2000 frames of 0.1 s pass quickly in place of
  // 12000 ordinary ones.
  Frames(200 * 10, 0.1);  // 200 s of play
  EXPECT_NE(Di().currentState, 1);
  EXPECT_FALSE(Di().cgm->show);
  // timesShown reads 1 although no offer was ever up, so it must not be taken as the number of
  // offers the player saw.
  EXPECT_EQ(Di().timesShown, 1);
}

TEST_F(Offer, LeavingPlayWhileTheOfferShowsTakesItDown) {
  EnterLevel(2, 3, AddOffer);
  GameManager::gm->ToggleGameMode(Mode::play);
  Frames(1);
  // Without an ad service the offer never comes up by itself, so state and menu are set by hand.
  // Both must be set, because the test expects both to be taken back when play is left.
  Di().currentState = 1;
  Di().cgm->Show(1);
  GameManager::gm->TogglePause();
  Frames(1);
  EXPECT_EQ(Di().currentState, 0);
  EXPECT_FALSE(Di().cgm->show);
}

TEST_F(Offer, TheAppliedPanelShowsWhileTheBoostIsMarkedAndClosingStopsAllOffers) {
  EnterLevel(2, 3, AddOffer);
  GameManager::gm->ToggleGameMode(Mode::play);
  Frames(1);
  Di().ActivateBoost();
  EXPECT_TRUE(plovik::Accounting::acc->doubleIncome);
  // Two steps are needed. ActivateBoost switches on the doubling in the account, and state 2 is
  // what brings up the applied panel on the next frame.
  Di().SetState(2);
  Frames(1);
  EXPECT_TRUE(Applied().show);
  // Hide does more than close the panel: it sets activelyHidden, and from then on ShowButton
  // refuses.
  Di().Hide();
  Frames(1);
  EXPECT_FALSE(Applied().show);
  EXPECT_TRUE(Di().activelyHidden);
  EXPECT_FALSE(Di().ShowButton());
}

TEST_F(Offer, ATutorialNeverShowsTheOfferNotEvenAtItsStart) {
  EnterLevel(2, 3, [](eng::World& w, int scene) {
    // A TutorialManager in the scene is all that sets this level apart from the other offer tests.
    // isTutorial is already true when EnterLevel returns, before play begins.
    w.Create("Tutorial").Add<plovik::TutorialManager>();
    AddOffer(w, scene);
  });
  EXPECT_TRUE(Di().isTutorial);
  EXPECT_EQ(Di().currentState, 0);
  GameManager::gm->ToggleGameMode(Mode::play);
  Frames(10);
  EXPECT_EQ(Di().currentState, 0);
}

/// A bar with three buttons and a ring under it.
void AddBars(eng::World& w, int) {
  w.Create("Trains").Add<plovik::TrainManager>();
  // One bar for each phase, because PowerUpBar::GetBar looks a bar up by its phase. Both are built
  // alike, so tests can pick either.
  for (auto phase : {plovik::PowerUpBar::GamePhase::build, plovik::PowerUpBar::GamePhase::play}) {
    const std::string name = phase == plovik::PowerUpBar::GamePhase::build ? "BuildBar" : "PlayBar";
    eng::Object& o = w.Create(name);
    auto& bar = o.Add<plovik::PowerUpBar>();
    bar.gamePhase = phase;
    // The buttons hang under a content object of their own. Closing the bar switches that object
    // off while the bar itself stays active and can be opened again.
    bar.content = &w.Create(name + "Content", &o.GetTransform());
    for (int i = 0; i < 3; ++i) {
      eng::Object& b = w.Create(name + "B" + std::to_string(i), &bar.content->GetTransform());
      b.Add<eng::RectTransform>();
      b.Add<eng::Image>();
      bar.buttons.emplace_back(&b.Add<eng::Button>());
    }
    // The ring sits beside the content, not inside it, so it can stay visible while the buttons
    // are switched off.
    eng::Object& ring = w.Create(name + "Ring", &o.GetTransform());
    ring.Add<eng::Image>();
    ring.Add<eng::CanvasGroup>().SetAlpha(0);
    ring.Add<plovik::PUProgressIndicator>();
  }
}

class PowerUps : public ShellTest {
 protected:
  plovik::PowerUpBar& Bar(plovik::PowerUpBar::GamePhase p) { return *plovik::PowerUpBar::GetBar(p); }
};

TEST_F(PowerUps, OpeningTheBuildBarOnLowFundsPreselectsTheFirstButton) {
  struct Case {
    float money;
    int selected;
  } cases[] = {{40000, 0}, {60000, -1}};
  // The limit for low funds lies somewhere between the two amounts. A currentPuId of -1 means that
  // no button is selected.
  for (const Case& c : cases) {
    EnterLevel(2, 3, AddBars);
    Tom().building = true;
    GameManager::gm->ToggleGameMode(Mode::build);
    // Set after the switch to build, since a mode change resets the money, and before ToggleVis,
    // which decides on the preselection as the bar opens.
    plovik::Accounting::acc->currentMoney = c.money;
    auto& bar = Bar(plovik::PowerUpBar::GamePhase::build);
    bar.ToggleVis();
    EXPECT_TRUE(bar.showing);
    EXPECT_EQ(bar.currentPuId, c.selected) << c.money;
  }
}

TEST_F(PowerUps, TappingTheSelectedButtonClosesTheBarAndAMapTapClosesIt) {
  EnterLevel(2, 3, AddBars);
  auto& bar = Bar(plovik::PowerUpBar::GamePhase::play);
  bar.ToggleVis();
  bar.TogglePowerUp(2);
  EXPECT_TRUE(bar.showing);
  // Half a second into the pulse the button is clearly enlarged. The test depends on this moment,
  // so a change to the pulse's speed or size may need another frame count.
  Frames(30);  // the selected button pulses
  EXPECT_GT(bar.bTrans[2]->GetTransform().LocalScale().x, 1.1f);
  bar.TogglePowerUp(2);
  EXPECT_FALSE(bar.showing);
  EXPECT_FLOAT_EQ(bar.bTrans[2]->GetTransform().LocalScale().x, 1);
  bar.ToggleVis();
  // This is the call a tap on the map leads to. Unlike TogglePowerUp it needs no selected button.
  bar.Hide();
  EXPECT_FALSE(bar.showing);
  Frames(90);  // the content lingers a second, then goes
  EXPECT_FALSE(bar.content->ActiveSelf());
}

TEST_F(PowerUps, TheRingEmptiesWithTheSlowDownAndDetachesWhenItEnds) {
  EnterLevel(2, 3, AddBars);
  GameManager::gm->ToggleGameMode(Mode::play);
  auto& bar = Bar(plovik::PowerUpBar::GamePhase::play);
  plovik::PUProgressIndicator* ring = bar.GetProgressIndicator();
  ASSERT_NE(ring, nullptr);
  // The slow-down has to run before the ring is attached, because the ring reads its remaining
  // time from the GameManager.
  GameManager::gm->SlowDownTime();
  ring->AttachToSlowDown();
  Frames(3 * 60);  // the opening pulse is over
  EXPECT_FALSE(ring->pulse);
  // About 3 of the 10 seconds are gone, so the share is near 0.7. It is read from the GameManager
  // and not written as a constant, so the test holds if the duration changes within reason.
  const float share = GameManager::gm->slowingDownTime / plovik::GameManager::kSlowDownSeconds;
  EXPECT_NEAR(ring->img->FillAmount(), share, 0.02f);
  EXPECT_GT(ring->cg->Alpha(), 0.99f);
  // Together with the 3 s above this makes 12 s, safely past the end of the slow-down. The ring
  // has to let go by itself; nothing here detaches it.
  Frames(9 * 60);
  EXPECT_FALSE(GameManager::gm->slowingDown);
  EXPECT_FALSE(ring->slowDown);
  EXPECT_FLOAT_EQ(ring->img->FillAmount(), 0);
}

TEST_F(PowerUps, TheRingWithNothingAttachedAndNoTimeNeverDividesByZero) {
  EnterLevel(2, 3, AddBars);
  GameManager::gm->ToggleGameMode(Mode::play);
  plovik::PUProgressIndicator* ring = Bar(plovik::PowerUpBar::GamePhase::play).GetProgressIndicator();
  ring->AttachToThroughOnly();  // the scheduler's through-only never started: no time left
  Frames(3 * 60);
  // A remaining time of 0 divided by a duration of 0 would give NaN, which would then stay in the
  // fill amount. The ring must notice that there is no time and detach instead.
  EXPECT_FALSE(std::isnan(ring->img->FillAmount()));
  EXPECT_FALSE(ring->throughOnly);
}

TEST_F(PowerUps, TheEmergencyBrakeLeavesABoardingTrainBoarding) {
  EnterLevel(2, 3, AddBars);
  auto& driving = World().Create("A").Add<plovik::Loco>();
  auto& boarding = World().Create("B").Add<plovik::Loco>();
  boarding.drivingState = plovik::Loco::DrivingState::Boarding;
  // The list is replaced as a whole, so the brake meets exactly these two trains. The first keeps
  // its default driving state.
  plovik::TrainManager::tm->locos = {&driving, &boarding};
  World().Create("PU").Add<plovik::PowerUpManager>().EBrakeAllTrains();
  EXPECT_EQ(driving.drivingState, plovik::Loco::DrivingState::EBrake);
  EXPECT_EQ(boarding.drivingState, plovik::Loco::DrivingState::Boarding);
}

class Gift : public ShellTest {
 protected:
  void OpenMenuWithGift() {
    Start();
    Frames(2);
    // The gift flag and the starting count are set before the panel exists, so the panel finds
    // them when it starts and picks the daily content over the rate prompt.
    Tom().dailyPowerUp = true;
    Tom().ignoreLooser = 2;
    eng::Object& g = World().Create("Gent");
    bubble_ = &g.Add<eng::CanvasGroup>();
    g.Add<plovik::TheGent>().bubble = bubble_;
    eng::Object& p = World().Create("GiftPanel");
    p.Add<eng::CanvasGroup>();
    panel_ = &p.Add<plovik::PowerUpMMUI>();
    panel_->daily = &World().Create("Daily", &p.GetTransform());
    panel_->rate = &World().Create("Rate", &p.GetTransform());
  }
  // Both point to components that live in the world. They are null until OpenMenuWithGift has run.
  eng::CanvasGroup* bubble_ = nullptr;
  plovik::PowerUpMMUI* panel_ = nullptr;
};

TEST_F(Gift, TheGiftIsCollectedOnceHoweverOftenCloseIsTapped) {
  OpenMenuWithGift();
  Frames(30);
  panel_->Close();  // before the host is in: nothing
  EXPECT_EQ(Tom().ignoreLooser, 2);
  // showStatic marks the moment from which Close counts. The limit of 600 frames gives the host 10
  // s to come in.
  ASSERT_GT(FramesUntil([&] { return panel_->showStatic; }, 600), 0);
  EXPECT_TRUE(panel_->daily->ActiveSelf());
  EXPECT_FALSE(panel_->rate->ActiveSelf());
  // Two taps in the same frame and a third ten frames later: only the first may pay. The count
  // goes from 2 to 3, the stored text starts with the same 3, and the gift flag is cleared.
  panel_->Close();
  panel_->Close();
  Frames(10);
  panel_->Close();
  EXPECT_EQ(Tom().ignoreLooser, 3);
  EXPECT_EQ(Pu().substr(0, 2), "3|");
  EXPECT_FALSE(Tom().dailyPowerUp);
}

TEST_F(Gift, NoRatePromptWithFewOpenLevelsOrOnceRated) {
  // Each case fails one condition alone: 3 open levels are too few although nothing is rated, and
  // with 10 open levels the earlier rating stands in the way.
  struct Case {
    int unlocked;
    int rated;
  } cases[] = {{3, 0}, {10, 1}};
  for (const Case& c : cases) {
    Start();
    Frames(2);
    Tom().dailyPowerUp = false;
    Tom().unlockedLevels = c.unlocked;
    Store().SetInt("rated", c.rated);
    // Many visits, so that a prompt that comes up only on some of them would be caught as well.
    for (int visit = 0; visit < 40; ++visit) {
      auto& p = World().Create("Panel").Add<plovik::PowerUpMMUI>();
      Frames(2);
      EXPECT_FALSE(p.doShowRating);
      EXPECT_FALSE(p.show);
      // Removed before the next visit, so that each round starts with a single new panel.
      eng::Destroy(p.GetObject());
    }
  }
}

}  // namespace
}  // namespace shelltest
