// The double-income offer under the money card, played by touch on a phone
// whose ad service has a rewarded advert ready, and on the desktop, which has
// none and so never makes the offer.

#include "../ads/ads_fixture.h"
#include "app_fixture.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "scenes/app_scene.h"
#include "scenes/execution_order.h"
#include "scenes/money_hud.h"
#include "scenes/widgets.h"
#include "shell/accounting.h"
#include "shell/double_income.h"
#include "shell/game_manager.h"
#include "shell/loading_screen.h"
#include "shell/major_tom.h"
#include "tutorial/cv_comic.h"

namespace {

using Kind = eng::MobileAds::Kind;
using plovik::DoubleIncome;
using plovik::GameManager;

class DoubleIncomeOffer : public scenetest::AppFixture {
 protected:
  void Enter(eng::RuntimePlatform platform) {
    ads_.Install(platform);
    scenes::SetExecutionOrder();
    World().RegisterScene(6, {"L1", [](eng::World& w) {
                                w.Create("Camera").Add<eng::Camera>().clearColor = scenes::theme::kPaper;
                                eng::Object& level = w.Create("Level");
                                level.Add<plovik::Accounting>();
                                level.Add<GameManager>();
                                scenes::BuildMoneyHud(scenes::widgets::Canvas(w, "Interface").GetObject());
                              }});
    World().RegisterScene(2, {"MainMenu", scenes::AddApplicationObject});
    World().LoadScene(2);
    Frames(2);
    ads_.LoadRewarded(World());
    Frames(2);
    ASSERT_TRUE(EnterScene(6));
    GameManager::gm->ToggleGameMode(GameManager::GameMode::play);
    Frames(2);
  }
  void TearDown() override { ads_.TearDown(app); }
  float Alpha(const std::string& name) { return World().FindObject(name)->Get<eng::CanvasGroup>()->Alpha(); }
  void TapNamed(const std::string& name) { Tap(WindowCentre(*World().FindObject(name))); }
  /// Plays until the schedule's first offer is due (120 s of play, tested
  /// every 10 s; the first 110 s are skipped on the clock) and it has faded
  /// in; false when none came within 20 s.
  bool PlayUntilTheFirstOffer() {
    DoubleIncome::di->playTime = 110;
    for (int i = 0; i < 60 * 20 && DoubleIncome::di->currentState != 1; ++i) Frames(1);
    if (DoubleIncome::di->currentState != 1) return false;
    Frames(120);
    return true;
  }

  adstest::StandInPhoneAds ads_;
};

TEST_F(DoubleIncomeOffer, OnAPhoneTheOfferShowsWithItsStripAndATapTakesTheBoost) {
  Enter(eng::RuntimePlatform::Android);
  ASSERT_TRUE(plovik::AdManager::am->RewardedInterstitialAvaiable(false));
  EXPECT_EQ(Alpha("DoubleIncomeOffer"), 0);
  TapNamed("Boost");  // hidden: the touch does nothing
  EXPECT_FALSE(plovik::Accounting::acc->doubleIncome);

  ASSERT_TRUE(PlayUntilTheFirstOffer());
  EXPECT_FLOAT_EQ(Alpha("DoubleIncomeOffer"), 1);
  EXPECT_FLOAT_EQ(Alpha("Boost"), 1);
  auto* strip = World().FindObject("Boost")->GetInChildren<plovik::CVComic>(true);
  ASSERT_NE(strip, nullptr);
  EXPECT_FALSE(strip->waitForPlay);
  Shot("double_income_offer");

  TapNamed("Boost");
  ASSERT_EQ(ads_.mobile->shown.size(), 1u);
  EXPECT_EQ(ads_.mobile->shown[0], Kind::Rewarded);
  EXPECT_TRUE(plovik::Accounting::acc->doubleIncome);
  EXPECT_EQ(DoubleIncome::di->currentState, 2);
  ads_.mobile->Finish(Kind::Rewarded, false);  // granted when asked for, whatever the advert does
  Frames(90);
  EXPECT_EQ(Alpha("DoubleIncomeOffer"), 0);
  EXPECT_EQ(Alpha("Boost"), 0);
  EXPECT_TRUE(strip->waitForPlay);
  EXPECT_GT(Alpha("DoubleIncomeApplied"), 0.9f);
  Shot("double_income_applied");

  GameManager::gm->ToggleGameMode(GameManager::GameMode::idle);  // play ends
  Frames(90);
  EXPECT_EQ(Alpha("DoubleIncomeApplied"), 0);
}

TEST_F(DoubleIncomeOffer, ClosingTheOfferEndsOffersInThisLevel) {
  Enter(eng::RuntimePlatform::Android);
  ASSERT_TRUE(PlayUntilTheFirstOffer());
  TapNamed("CloseOffer");
  Frames(90);
  EXPECT_EQ(Alpha("DoubleIncomeOffer"), 0);
  EXPECT_TRUE(ads_.mobile->shown.empty());
  EXPECT_FALSE(plovik::Accounting::acc->doubleIncome);
  DoubleIncome::di->playTime = 1000;  // far past the next offers
  Frames(60 * 12);
  EXPECT_EQ(DoubleIncome::di->currentState, 0);
}

TEST_F(DoubleIncomeOffer, TheDesktopHasNoRewardedAdvertSoNeverOffers) {
  Enter(eng::RuntimePlatform::LinuxDesktop);
  EXPECT_FALSE(PlayUntilTheFirstOffer());
  EXPECT_EQ(Alpha("DoubleIncomeOffer"), 0);
  EXPECT_EQ(Alpha("Boost"), 0);
}

}  // namespace
