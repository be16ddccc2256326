// The level host screen: introduction, loss and win screens, the revive panel.

#include "ads/ad_manager.h"
#include "ads/ad_provider.h"
#include "engine/animation/animator.h"
#include "shell/shell_fixture.h"
#include "toolkit/cg_menu.h"
#include "tutorial/cv_comic.h"
#include "tutorial/gentleman_announcer.h"
#include "tutorial/the_gent.h"

namespace tutorialtest {
namespace {

using plovik::GameManager;
using plovik::GentlemanAnnouncer;
using GM = GameManager::GameMode;
using LT = GameManager::LostTrigger;

/// A rewarded advert that is always ready.
class StandInRewarded : public plovik::AdProvider {
 public:
  // Keeps the reward flag of the call, so that a test can tell a rewarded request from a plain
  // one.
  void Show(bool reward) override {
    showing = true;
    shownRewarded = reward;
  }
  void Hide() override { showing = false; }
  void Kill() override {}
  void Position(glm::vec2) override {}
  void Position(VertPos, HorPos) override {}
  void GetNew() override {}
  // Says yes only when the caller passes wantInterstitial and avaiable is set; the second argument
  // plays no part.
  bool AvaiableForRequest(bool wantInterstitial, bool) override { return wantInterstitial && avaiable; }
  bool shownRewarded = false;

 protected:
  // The flags are set before Register_, so the provider is ready when it registers. A test that
  // wants no advert has to clear avaiable after Add, since this sets it.
  void OnCreate() override {
    interstitial = rewarded = avaiable = true;
    Register_();
  }
};

class HostScreen : public shelltest::ShellTest {
 protected:
  // Builds the screen by hand inside the callback given to EnterLevel. The tests call it first,
  // since ge_ is null until it has run.
  void Enter() {
    EnterLevel(1, 1, [this](eng::World& w, int) {
      eng::Object& screen = w.Create("HostScreen");
      screen.Add<eng::CanvasGroup>();
      auto& ge = screen.Add<GentlemanAnnouncer>();
      const auto child = [&](const char* name) -> eng::Object& { return w.Create(name, &screen.GetTransform()); };
      ge.childGOs.emplace_back(&child("Content"));
      ge.winNav = &child("WinNav");
      ge.looseNav = &child("LooseNav");
      ge.puNav = &child("PuNav");
      ge.start = &child("Start");
      eng::Object& menu = child("Menu");
      menu.Add<eng::CanvasGroup>().SetAlpha(0);
      ge.gentM = &menu.Add<plovik::CGMenu>();
      eng::Object& skip = child("Skip");
      skip.Add<eng::CanvasGroup>().SetAlpha(0);
      ge.skip = &skip.Add<plovik::CGMenu>();
      // The strips get objects of their own, so a test can tell which ending was chosen by which
      // object is active: a collapse must switch on collapse and leave crash off.
      for (auto* slot : {&ge.crash, &ge.bancrupt, &ge.collapse, &ge.win}) {
        eng::Object& c = child("Comic");
        *slot = &c.Add<plovik::CVComic>();
      }
      eng::Object& tube = child("Tube");
      ge.tube = &tube.Add<eng::Button>();
      ge.puB = &child("Revive").Add<eng::Button>();
      ge.puCountTxt = &child("PuText").Add<eng::Text>();
      eng::Object& gent = w.Create("Gent");
      auto& g = gent.Add<plovik::TheGent>();
      g.main = &gent.Add<eng::Animator>();
      g.bubble = &w.Create("Bubble", &gent.GetTransform()).Add<eng::CanvasGroup>();
    });
    ge_ = GentlemanAnnouncer::ge.Get();
    ASSERT_NE(ge_, nullptr);
  }
  /// Ends the introduction as the skip button does.
  void SkipIntro() {
    // The frame before lets the introduction begin; the frame after lets the screen act on the
    // skip before a test sets its own state.
    Frames(1);
    ge_->SkipAnim();
    Frames(1);
  }
  GameManager& Gm() { return *GameManager::gm; }
  GentlemanAnnouncer* ge_ = nullptr;
};

TEST_F(HostScreen, TheIntroductionCallsTheHostInAndSkippingEndsIt) {
  Enter();
  Frames(1);
  EXPECT_TRUE(ge_->showGent);
  EXPECT_TRUE(plovik::TheGent::g->appearing);
  // No frame runs between this call and the three checks below, so the skip itself must end the
  // introduction and stop the host's entrance.
  ge_->SkipAnim();
  EXPECT_TRUE(ge_->startDone);
  EXPECT_FALSE(ge_->start->ActiveSelf());
  EXPECT_FALSE(plovik::TheGent::g->appearing);
  // The screen then fades out and its content goes off.
  Frames(70);
  EXPECT_FLOAT_EQ(ge_->GetObject().Get<eng::CanvasGroup>()->Alpha(), 0.0f);
  EXPECT_FALSE(ge_->childGOs[0]->ActiveSelf());
}

// The screen must be open one frame after lost is set, unlike a crash or a win, which wait about a
// second. The state is written straight into GameManager instead of being played up to.
TEST_F(HostScreen, ACollapseOpensTheLossScreenAtOnce) {
  Enter();
  SkipIntro();
  Gm().gameMode = GM::play;
  Gm().lost = true;
  Gm().lostTrigger = LT::collapse;
  Frames(1);
  EXPECT_TRUE(ge_->animFired);
  EXPECT_TRUE(ge_->looseNav->ActiveSelf());
  EXPECT_TRUE(ge_->collapse->GetObject().ActiveSelf());
  EXPECT_FALSE(ge_->crash->GetObject().ActiveSelf());
  EXPECT_TRUE(ge_->gentM->show);
  EXPECT_TRUE(ge_->childGOs[0]->ActiveSelf());
  // Time runs down to a stop within about two seconds.
  Frames(150);
  EXPECT_LT(eng::Clock::Get().TimeScale(), 0.05f);
}

TEST_F(HostScreen, ACrashWithNothingMovingOpensAfterASecondOfStillness) {
  Enter();
  SkipIntro();
  Gm().gameMode = GM::play;
  Gm().lost = true;
  Gm().lostTrigger = LT::crash;
  const int frames = FramesUntil([&] { return ge_->animFired; }, 400);
  // The tolerance of 0.1 s is six frames, so opening between frames 54 and 66 passes.
  EXPECT_NEAR(frames / 60.0, 1.0, 0.1);
  EXPECT_TRUE(ge_->crash->GetObject().ActiveSelf());
}

TEST_F(HostScreen, AWinOpensAfterOneSecondAndItsMenuThreeSecondsLater) {
  Enter();
  SkipIntro();
  Gm().gameMode = GM::play;
  Gm().won = true;
  const int open = FramesUntil([&] { return ge_->animFired; }, 200);
  EXPECT_NEAR(open / 60.0, 1.0, 0.05);
  EXPECT_TRUE(ge_->winNav->ActiveSelf());
  EXPECT_TRUE(ge_->win->GetObject().ActiveSelf());
  EXPECT_FALSE(ge_->gentM->show);
  // Counting starts again on the frame the screen opened, so the 3 s run from there and not from
  // the win: 180 to 185 frames pass both checks.
  const int menu = FramesUntil([&] { return ge_->gentM->show; }, 400);
  EXPECT_GE(menu / 60.0, 3.0);
  EXPECT_LT(menu / 60.0, 3.1);
  // KeepPlaying does its work at once, with no frame run: the win is dropped, time is back at full
  // speed and the win buttons are down.
  ge_->KeepPlaying();
  EXPECT_TRUE(Gm().endless);
  EXPECT_FALSE(Gm().won);
  EXPECT_FLOAT_EQ(eng::Clock::Get().TimeScale(), 1.0f);
  EXPECT_FALSE(ge_->winNav->ActiveSelf());
}

TEST_F(HostScreen, PausingTakesTheEndScreenDown) {
  Enter();
  SkipIntro();
  Gm().gameMode = GM::play;
  Gm().lost = true;
  Gm().lostTrigger = LT::bancrupt;
  Frames(1);
  ASSERT_TRUE(ge_->animFired);
  // Pausing takes the screen down but leaves lost set, which is why resuming brings it back within
  // a single frame.
  Gm().TogglePause();
  Frames(2);
  EXPECT_FALSE(ge_->animFired);
  EXPECT_FALSE(ge_->looseNav->ActiveSelf());
  Gm().TogglePause();
  Frames(1);
  EXPECT_TRUE(ge_->animFired);  // still lost: it opens again
  EXPECT_TRUE(ge_->bancrupt->GetObject().ActiveSelf());
}

TEST_F(HostScreen, TheRevivePanelShowsTheStock) {
  Enter();
  for (auto [stock, text] : {std::pair{3, "Use a revive?\n(3)"}, {0, "Use a revive?"}}) {
    Tom().ignoreLooser = stock;
    // The five columns hold the same words, so the expected text does not hang on the column
    // SetLanguage picks. With a stock of 3 the count follows on a second line; with 0 the phrase
    // stands alone.
    Tom().lang += "\r\nusePU;Use a revive?;Use a revive?;Use a revive?;Use a revive?;Use a revive?";
    Tom().languageLoaded = false;
    Tom().SetLanguage(1, false);
    ge_->Cheat();
    EXPECT_EQ(ge_->puCountTxt->text, text);
    EXPECT_TRUE(ge_->puNav->ActiveSelf());
    EXPECT_FALSE(ge_->looseNav->ActiveSelf());
    ge_->CancelCheat();
    EXPECT_TRUE(ge_->looseNav->ActiveSelf());
  }
}

TEST_F(HostScreen, AStockReviveRevivesEvenAfterAnAbandonedStarAd) {
  Enter();
  SkipIntro();
  Tom().ignoreLooser = 2;
  Gm().gameMode = GM::play;
  Gm().lost = true;
  Gm().lostTrigger = LT::collapse;
  Gm().blockLost = true;  // left by an extra-star ad that never paid
  Frames(1);
  ge_->IgnoreByPU();
  EXPECT_EQ(Tom().ignoreLooser, 1);
  // The record from Pu() starts with the stock, so "1|" shows that the use was stored as well as
  // taken off ignoreLooser, which went from 2 to 1.
  EXPECT_EQ(Pu().substr(0, 2), "1|");
  EXPECT_FALSE(Gm().lost);
  EXPECT_FALSE(Gm().blockLost);
  Tom().ignoreLooser = 0;
  Gm().lost = true;
  ge_->IgnoreByPU();
  EXPECT_TRUE(Gm().lost);  // an empty stock does nothing
}

// After 110 frames, 1.83 s, the button must still be locked; 15 more make 2.08 s, and it must be
// free. The press locks it even though no ad manager was created here.
TEST_F(HostScreen, TheAdReviveButtonComesBackAfterTwoSeconds) {
  Enter();
  SkipIntro();
  Gm().lost = true;
  Gm().lostTrigger = LT::collapse;
  Frames(1);
  ge_->IgnoreByTube();
  EXPECT_FALSE(ge_->tube->interactable);
  Frames(110);
  EXPECT_FALSE(ge_->tube->interactable);
  Frames(15);
  EXPECT_TRUE(ge_->tube->interactable);
}

TEST_F(HostScreen, TheAdReviveIsOfferedOnlyWhileAnAdCouldPayIt) {
  Enter();
  SkipIntro();
  // The button is checked after a fresh Cheat in each of the three cases, so the panel is closed
  // before the advert state changes.
  ge_->Cheat();
  EXPECT_FALSE(ge_->tube->GetObject().ActiveSelf());  // no ad manager at all
  ge_->CancelCheat();
  eng::Object& ads = World().Create("Ads");
  auto& manager = ads.Add<plovik::AdManager>();
  manager.readAppSettings = false;
  auto& ad = ads.Add<StandInRewarded>();
  ad.avaiable = false;
  ge_->Cheat();
  EXPECT_FALSE(ge_->tube->GetObject().ActiveSelf());  // nothing loaded
  ge_->CancelCheat();
  ad.avaiable = true;
  ge_->Cheat();
  ASSERT_TRUE(ge_->tube->GetObject().ActiveSelf());
  ge_->IgnoreByTube();
  EXPECT_TRUE(ad.isShowing());
  EXPECT_TRUE(ad.shownRewarded);
  EXPECT_EQ(manager.currentProvider.Get(), &ad);
  EXPECT_FALSE(ge_->tube->interactable);
}

}  // namespace
}  // namespace tutorialtest
