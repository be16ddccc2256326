// The rating bar, the star count and their storage, in a level with trips
// that wait, move, board or stand.

#include "engine/ui/text.h"
#include "shell/money_panel.h"
#include "shell/plus_star_button.h"
#include "shell/speed_bonus_ui.h"
#include "shell/speed_rater.h"
#include "shell/star_rating.h"
#include "shell_fixture.h"

#include "ads/ad_manager.h"
#include "ads/ad_provider.h"
#include "toolkit/cg_menu.h"
#include "toolkit/tween_transp.h"
#include "trains/loco.h"
#include "trains/train_manager.h"
#include "trains/train_weaver.h"

namespace shelltest {
namespace {

/// A rewarded advert that is always ready.
class StandInRewarded : public plovik::AdProvider {
 public:
  void Show(bool) override { showing = true; }
  void Hide() override { showing = false; }
  void Kill() override {}
  void Position(glm::vec2) override {}
  void Position(VertPos, HorPos) override {}
  void GetNew() override {}
  bool AvaiableForRequest(bool wantInterstitial, bool) override { return wantInterstitial; }

 protected:
  void OnCreate() override {
    interstitial = rewarded = avaiable = true;
    Register_();
  }
};

using plovik::GameManager;
using plovik::SpeedRater;
using plovik::StarRating;
using Mode = GameManager::GameMode;

/// The bar's widgets as a level's interface holds them.
void AddRatingHud(eng::World& w, int) {
  eng::Object& hud = w.Create("Hud");
  hud.Add<eng::Canvas>();
  w.Create("Trains").Add<plovik::TrainManager>();
  eng::Object& bar = w.Create("Bar", &hud.GetTransform());
  auto& rater = bar.Add<SpeedRater>();
  rater.posFill = &w.Create("Pos", &bar.GetTransform()).Add<eng::Image>();
  rater.negFill = &w.Create("Neg", &bar.GetTransform()).Add<eng::Image>();
  eng::Object& label = w.Create("Label", &bar.GetTransform());
  label.Add<eng::CanvasGroup>().SetAlpha(0);
  rater.message = &label.Add<eng::Text>();
  rater.tp = &label.Add<plovik::TweenTransp>();
  eng::Object& stars = w.Create("Stars", &hud.GetTransform());
  auto& rating = stars.Add<StarRating>();
  for (int i = 0; i < 3; ++i) {
    rating.goldStars.emplace_back(&w.Create("Star" + std::to_string(i), &stars.GetTransform()).Add<eng::Image>());
    rating.goldFlares.emplace_back(&w.Create("Flare" + std::to_string(i), &stars.GetTransform()).Add<eng::Image>());
  }
  w.Create("Money", &hud.GetTransform()).Add<plovik::MoneyPanel>();
}

class Rating : public ShellTest {
 protected:
  void Play(int level = 2) {
    EnterLevel(level, 3, AddRatingHud);
    Gm().ToggleGameMode(Mode::play);
  }
  /// A trip of the given kind: on the map (moving, boarding or standing) or waiting at its shed.
  enum class Trip { moving, boarding, standing, waiting, waitingPriority };
  void AddTrip(Trip kind) {
    eng::Object& o = World().Create("Trip");
    auto& weaver = o.Add<plovik::TrainWeaver>();
    if (kind == Trip::waiting || kind == Trip::waitingPriority) {
      weaver.highPriority = kind == Trip::waitingPriority;
      return;
    }
    auto& loco = World().Create("Train").Add<plovik::Loco>();
    loco.currentSpeed = kind == Trip::moving ? 30 : 0;
    if (kind == Trip::boarding) loco.drivingState = plovik::Loco::DrivingState::Boarding;
    weaver.l = &loco;
    weaver.spawned = true;
  }
  /// The ramp after a reset finished, so every trip counts fully.
  void FullRamp() { Bar().startMultiplyer = 1.5f; }

  GameManager& Gm() { return *GameManager::gm; }
  SpeedRater& Bar() { return *SpeedRater::sr; }
  StarRating& Stars() { return *StarRating::sr; }
  float Money() { return plovik::Accounting::acc->currentMoney; }
  float LabelAlpha() { return Bar().tp->cg->Alpha(); }
  float StarFill(int i) { return Stars().goldStars[i]->FillAmount(); }
};

TEST_F(Rating, PlayStartsNearTheNegativeEndAndOutsidePlayTheBarRestsHalfFull) {
  EnterLevel(2, 3, AddRatingHud);
  Frames(1);
  EXPECT_FLOAT_EQ(Bar().posFill->FillAmount(), 0.5f);
  EXPECT_FLOAT_EQ(Bar().negFill->FillAmount(), 0.5f);
  Gm().ToggleGameMode(Mode::play);
  EXPECT_FLOAT_EQ(Bar().currentBonusPosition, -90);
  EXPECT_EQ(Stars().starRating, 0);
  Frames(1);
  EXPECT_NEAR(Bar().negFill->FillAmount(), 0.9f, 1e-4);
  EXPECT_FLOAT_EQ(Bar().posFill->FillAmount(), 0);
}

TEST_F(Rating, EachKindOfTripMovesTheBarByItsRule) {
  struct Case {
    Trip trip;
    float perSecond;  // with the ramp full
  } cases[] = {
      {Trip::moving, 1}, {Trip::boarding, 1}, {Trip::standing, -1}, {Trip::waiting, -1}, {Trip::waitingPriority, 0}};
  for (const Case& c : cases) {
    Play();
    AddTrip(c.trip);
    AddTrip(c.trip);
    Frames(1);  // trips register on their first frame
    FullRamp();
    Bar().currentBonusPosition = 0;
    Frames(60);
    EXPECT_NEAR(Bar().currentBonusPosition, 2 * c.perSecond * 1.5f * (c.trip == Trip::waiting ? 1 / 1.5f : 1), 0.05f)
        << static_cast<int>(c.trip);
  }
}

TEST_F(Rating, RightAfterEnteringPlayOnlyWaitingTripsCount) {
  Play(1);  // scene 6: the ramp takes 26 s
  for (int i = 0; i < 5; ++i) AddTrip(Trip::moving);
  AddTrip(Trip::waiting);
  Frames(60);
  // Five moving trains at a ramp rising from 0 to 1/26 give about 0.1; the waiting trip takes 1.
  EXPECT_NEAR(Bar().currentBonusPosition, -90 - 1 + 5 * 0.5f / 26, 0.03f);
  EXPECT_NEAR(Bar().startMultiplyer, 1.0f / 26, 1e-3);
}

TEST_F(Rating, ALongFrameMovesTheBarByFourAtMost) {
  Play();
  for (int i = 0; i < 40; ++i) AddTrip(Trip::moving);
  Frames(1);
  FullRamp();
  Bar().currentBonusPosition = 0;
  Frames(1, 0.5);  // the clock caps a long frame; forty trains still flow more than four
  EXPECT_FLOAT_EQ(Bar().currentBonusPosition, SpeedRater::kMaxStep);
}

TEST_F(Rating, ThePositiveEndWinsAStarAndMoneyWithAGreenLabelThenTheBarRestarts) {
  Play();
  Bar().currentBonusPosition = 99.95f;
  Frames(1);
  EXPECT_EQ(Stars().starRating, 1);
  EXPECT_FLOAT_EQ(Money(), 10000);
  EXPECT_EQ(Bar().message->text, "10,000$");
  EXPECT_EQ(Bar().message->color, glm::vec4(0, 1, 0, 1));
  EXPECT_FLOAT_EQ(Bar().currentBonusPosition, 0);
  // Once the label shows the bar stands still, whatever the traffic.
  AddTrip(Trip::waiting);
  Frames(60);
  EXPECT_GT(LabelAlpha(), 0.9f);
  const float held = Bar().currentBonusPosition;
  EXPECT_NEAR(held, 0, 0.2f);  // only the first frames of the fade-in let it move
  Frames(60);
  EXPECT_FLOAT_EQ(Bar().currentBonusPosition, held);
  // Half a second in, two and a half held, one out: then the bar moves again.
  Frames(4 * 60 + 30);
  EXPECT_FLOAT_EQ(LabelAlpha(), 0);
  EXPECT_LT(Bar().currentBonusPosition, 0);
}

TEST_F(Rating, TheNegativeEndCostsAStarWithARedLabelInTheDeviceCulture) {
  device_->culture = eng::Culture::DeDe();
  Play();
  Stars().starRating = 2;
  plovik::Accounting::acc->AddBonus(50000);
  Bar().currentBonusPosition = -100;
  Frames(1);
  EXPECT_EQ(Stars().starRating, 1);
  EXPECT_FLOAT_EQ(Money(), 40000);
  EXPECT_EQ(Bar().message->text, "-10.000$");
  EXPECT_EQ(Bar().message->color, glm::vec4(1, 0, 0, 1));
}

TEST_F(Rating, AtThreeStarsOrNoneTheBarHoldsAtItsEndWithoutMoneyOrLabel) {
  struct Case {
    int stars;
    float end;
  } cases[] = {{3, 100}, {0, -100}};
  for (const Case& c : cases) {
    Play();
    Stars().starRating = c.stars;
    const float money = Money();
    Bar().currentBonusPosition = c.end;
    Frames(120);
    EXPECT_FLOAT_EQ(Bar().currentBonusPosition, c.end);
    EXPECT_EQ(Stars().starRating, c.stars);
    EXPECT_FLOAT_EQ(Money(), money);
    EXPECT_FLOAT_EQ(LabelAlpha(), 0);
    // The pinned end is drawn full, without the blink.
    EXPECT_FLOAT_EQ((c.end > 0 ? Bar().posFill : Bar().negFill)->FillAmount(), 1);
  }
}

TEST_F(Rating, AReviveCostsOneStarEvenWithTrafficFlowing) {
  Play();
  for (int i = 0; i < 8; ++i) AddTrip(Trip::moving);
  Frames(1);
  FullRamp();
  Stars().starRating = 1;
  Gm().lost = true;
  Gm().lostTrigger = GameManager::LostTrigger::crash;
  Gm().IgnoreLoose();
  ASSERT_FALSE(Gm().lost);
  Frames(1);
  EXPECT_EQ(Stars().starRating, 0);
  EXPECT_EQ(Bar().message->text, "-10,000$");
}

TEST_F(Rating, ARetryRightAfterAStarLeavesNoStarAnimationPending) {
  Play();
  Bar().currentBonusPosition = 100;
  Frames(1);
  ASSERT_TRUE(Bar().animStars);
  Gm().ImmediateRetry();
  EXPECT_FALSE(Bar().animStars);
  EXPECT_EQ(Stars().starRating, 0);
  Frames(60);  // the icon step would have taken the icon below the first
  EXPECT_FALSE(Bar().animStars);
}

TEST_F(Rating, TheGoldStarsGaugeTheBar) {
  Play();
  Bar().currentBonusPosition = 50;
  Frames(1);
  EXPECT_NEAR(StarFill(0), 0.5f, 0.01f);
  Stars().starRating = 2;
  Bar().currentBonusPosition = 30;
  Frames(1);
  // Stars won are full; the next one gauges the bar.
  EXPECT_FLOAT_EQ(StarFill(0), 1);
  EXPECT_FLOAT_EQ(StarFill(1), 1);
  EXPECT_NEAR(StarFill(2), 0.3f, 0.01f);
  Bar().currentBonusPosition = -30;
  Frames(1);
  EXPECT_FLOAT_EQ(StarFill(2), 0);
}

TEST_F(Rating, AWonStarBlinksFourTimesThenStaysFull) {
  Play();
  Bar().currentBonusPosition = 100;
  Frames(1);
  int changes = 0;
  float last = StarFill(0);
  for (int i = 0; i < 4 * 60; ++i) {
    Frames(1);
    if (StarFill(0) != last) ++changes;
    last = StarFill(0);
  }
  EXPECT_GE(changes, 4);
  EXPECT_FALSE(Stars().highlightNewStar);
  EXPECT_FLOAT_EQ(StarFill(0), 1);
}

TEST_F(Rating, LeavingALevelStoresItsRunningCountUnderItsOwnNumber) {
  Play(2);
  Stars().starRating = 2;
  Tom().LoadNewLevel(2);  // to the main menu
  ASSERT_GT(FramesUntil([&] { return World().ActiveSceneIndex() == 2; }), 0);
  EXPECT_EQ(Store().GetInt("lr_2", -1), 2);
  EXPECT_FALSE(Store().HasKey("lr_-3"));
}

TEST_F(Rating, TheStoredBestNeverFallsAndIsReadOnce) {
  Store().SetInt("lr_2", 2);
  Play(2);
  Stars().starRating = 1;
  Stars().SaveRating();
  EXPECT_EQ(Store().GetInt("lr_2", -1), 2);
  Stars().starRating = 3;
  Stars().SaveRating();
  EXPECT_EQ(Store().GetInt("lr_2", -1), 3);
  EXPECT_EQ(Stars().levelRating, 3);
}

TEST_F(Rating, AfterAWinEveryStarIsSavedAtOnce) {
  Play(2);
  Gm().endless = true;
  Bar().currentBonusPosition = 100;
  Frames(1);
  EXPECT_EQ(Store().GetInt("lr_2", -1), 1);
}

TEST_F(Rating, TheExtraStarIsGrantedAndStoredAndUsesUpTheAdvertsRevive) {
  Play(2);
  eng::Object& offer = World().Create("PlusStar");
  offer.Add<eng::CanvasGroup>();
  offer.Add<plovik::CGMenu>();
  auto& button = offer.Add<plovik::PlusStarButton>();
  button.Show();  // no advert can be watched here: no offer
  EXPECT_FALSE(button.alreadyShowN);
  Stars().starRating = 1;
  button.AddStar();
  EXPECT_EQ(Stars().starRating, 2);
  EXPECT_EQ(Store().GetInt("lr_2", -1), 2);
  EXPECT_FALSE(Gm().blockLost);  // no advert ran, so no reward to block
  eng::Object& ads = World().Create("Ads");
  ads.Add<plovik::AdManager>().readAppSettings = false;
  auto& ad = ads.Add<StandInRewarded>();
  button.AddStar();
  EXPECT_TRUE(ad.isShowing());
  EXPECT_EQ(Stars().starRating, 3);
  EXPECT_TRUE(Gm().blockLost);
}

TEST_F(Rating, TheSpeedBonusNoticeRegistersAndStaysAway) {
  Play(2);
  eng::Object& notice = World().Create("SpeedBonus");
  notice.Add<eng::CanvasGroup>();
  notice.Add<plovik::CGMenu>();
  notice.Add<plovik::SpeedBonus_UI>();
  EXPECT_TRUE(plovik::SpeedBonus_UI::sb);
  EXPECT_FALSE(notice.ActiveSelf());
}

}  // namespace
}  // namespace shelltest
