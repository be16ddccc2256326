// The extra-star offer on the win screen, played by touch: on a phone with a
// rewarded advert ready it follows the star award, and its tap shows the
// advert and adds the star; on the desktop it never shows.

#include "../ads/ads_fixture.h"
#include "app_fixture.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "scenes/app_scene.h"
#include "scenes/execution_order.h"
#include "scenes/host_screen.h"
#include "shell/accounting.h"
#include "shell/game_manager.h"
#include "shell/major_tom.h"
#include "shell/plus_star_button.h"
#include "shell/star_rating.h"
#include "tutorial/gentleman_announcer.h"

namespace {

using Kind = eng::MobileAds::Kind;
using plovik::GameManager;

class ExtraStarOffer : public scenetest::AppFixture {
 protected:
  void Enter(eng::RuntimePlatform platform) {
    // The platform is set before the scene loads, so the scene's objects start up under it.
    ads_.Install(platform);
    scenes::SetExecutionOrder();
    World().RegisterScene(6, {"L1", [](eng::World& w) {
                                scenes::AddApplicationObject(w);
                                eng::Object& level = w.Create("Level");
                                level.Add<plovik::Accounting>();
                                level.Add<GameManager>().goalMoney = 200000;
                                level.Add<plovik::StarRating>();
                                w.Create("Camera").Add<eng::Camera>().clearColor = scenes::theme::kPaper;
                                scenes::AddHostScreen(w);
                              }});
    World().LoadScene(6);
    Frames(1);
    plovik::MajorTom::mt->SetLanguage(1, false);
    ads_.LoadRewarded(World());
    Frames(30);
    // The introduction is ended and given 90 frames (1.5 s) to clear, so the win does not run into
    // it.
    plovik::GentlemanAnnouncer::ge->SkipAnim();
    Frames(90);
  }
  /// Wins the level with one star and lets the star award run.
  void WinWithOneStar() {
    GameManager& gm = *GameManager::gm;
    gm.gameMode = GameManager::GameMode::play;
    // The rating is in place before the win is flagged; the six seconds that follow leave time for
    // the award and the offer's fade-in.
    plovik::StarRating::sr->starRating = 1;
    gm.won = true;
    Frames(60 * 6);
  }
  void TearDown() override { ads_.TearDown(app); }
  float OfferAlpha() {
    auto* psb = plovik::PlusStarButton::psb.Get();
    // -1 means there is no button at all, so a test expecting 0 cannot pass on a missing offer.
    return psb ? psb->GetObject().Get<eng::CanvasGroup>()->Alpha() : -1;
  }

  adstest::StandInPhoneAds ads_;
};

TEST_F(ExtraStarOffer, OnAPhoneItFollowsTheAwardAndATapAddsTheStar) {
  Enter(eng::RuntimePlatform::Android);
  ASSERT_TRUE(plovik::AdManager::am->RewardedInterstitialAvaiable(false));
  WinWithOneStar();
  EXPECT_FLOAT_EQ(OfferAlpha(), 1);
  Shot("host_win_extra_star");
  Tap(WindowCentre(*World().FindObject("AddStar")));
  ASSERT_EQ(ads_.mobile->shown.size(), 1u);
  EXPECT_EQ(ads_.mobile->shown[0], Kind::Rewarded);
  EXPECT_EQ(plovik::StarRating::sr->starRating, 2);
  EXPECT_TRUE(GameManager::gm->blockLost);
  Frames(90);
  EXPECT_EQ(OfferAlpha(), 0);
}

TEST_F(ExtraStarOffer, TheDesktopHasNoAdvertSoNoOffer) {
  Enter(eng::RuntimePlatform::LinuxDesktop);
  WinWithOneStar();
  EXPECT_EQ(OfferAlpha(), 0);
  ASSERT_TRUE(plovik::PlusStarButton::psb);
  // A zero alpha could also be an offer that came and went; this flag shows that none was made.
  EXPECT_FALSE(plovik::PlusStarButton::psb->alreadyShowN);
}

}  // namespace
