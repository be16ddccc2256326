// The level host screen as a player meets it: the introduction counts the
// goal, skip ends it, a loss opens the comic and the buttons lead on.

#include "scenes/host_screen.h"
#include "app_fixture.h"
#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "menus/rate_bugger.h"
#include "scenes/app_scene.h"
#include "scenes/execution_order.h"
#include "shell/accounting.h"
#include "shell/game_manager.h"
#include "shell/major_tom.h"
#include "shell/prefs.h"
#include "toolkit/cg_menu.h"
#include "tutorial/cv_comic.h"
#include "tutorial/gentleman_announcer.h"
#include "tutorial/the_gent.h"

namespace {

using plovik::GameManager;
using plovik::GentlemanAnnouncer;

// A one-level scene with the host screen is loaded for each test, which then steers it by touch
// and by setting the game manager's won and lost flags directly. The announcer reacts to those
// flags in the frames that follow, so every change is followed by a wait before the result is
// read. Waits are counted in frames, 60 to the second. Tests that are not about the introduction
// skip it or let it end before they touch the game state.
class HostScreenScene : public scenetest::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    scenes::SetExecutionOrder();
    World().RegisterScene(6, {"L1", [](eng::World& w) {
                                scenes::AddApplicationObject(w);
                                eng::Object& level = w.Create("Level");
                                level.Add<plovik::Accounting>();
                                level.Add<GameManager>().goalMoney = 200000;
                                w.Create("Camera").Add<eng::Camera>().clearColor = scenes::theme::kPaper;
                                scenes::AddHostScreen(w);
                              }});
    World().LoadScene(6);
    Frames(1);
    ASSERT_TRUE(plovik::MajorTom::mt);
    // The language is fixed because a test below compares a caption word for word.
    plovik::MajorTom::mt->SetLanguage(1, false);
  }
  GentlemanAnnouncer& Ge() { return *GentlemanAnnouncer::ge; }
  void TapNamed(const std::string& name) {
    eng::Object* o = World().FindObject(name);
    ASSERT_NE(o, nullptr) << name;
    // An inactive button is reported here by name, rather than as a tap that did nothing. A failed
    // assertion leaves just this helper, and the calling test carries on.
    ASSERT_TRUE(o->ActiveInHierarchy()) << name;
    Tap(WindowCentre(*o));
    Frames(10);
  }
};

TEST_F(HostScreenScene, TheIntroductionCountsTheGoalAndHandsOver) {
  ASSERT_TRUE(GentlemanAnnouncer::ge);
  Frames(60 * 4);  // the overlay's reveal, the drop-in, the bubble
  EXPECT_TRUE(plovik::TheGent::g->visible);
  Shot("host_intro");
  int waited = 0;
  // The wait is capped at 6 s on top of the 4 s already run, so a stuck introduction fails the
  // assertion below instead of hanging.
  while (!Ge().startDone && waited < 60 * 6) {
    Frames(1);
    ++waited;
  }
  ASSERT_TRUE(Ge().startDone);
  EXPECT_FALSE(Ge().start->ActiveSelf());
  Frames(60 * 2);
  EXPECT_FALSE(Ge().childGOs[0]->ActiveSelf());  // faded out, content off
}

TEST_F(HostScreenScene, SkipEndsTheIntroduction) {
  Frames(60 * 2);
  TapNamed("Skip");
  EXPECT_TRUE(Ge().startDone);
}

TEST_F(HostScreenScene, ACollapseShowsItsComicAndRetryPlaysOn) {
  Frames(30);
  Ge().SkipAnim();
  Frames(90);
  GameManager& gm = *GameManager::gm;
  gm.gameMode = GameManager::GameMode::play;
  gm.lost = true;
  // The trigger is set in the same frame as the loss, before the announcer can react, as it
  // decides which comic is opened.
  gm.lostTrigger = GameManager::LostTrigger::collapse;
  Frames(60 * 4);
  EXPECT_TRUE(Ge().animFired);
  EXPECT_TRUE(Ge().looseNav->ActiveInHierarchy());
  EXPECT_TRUE(Ge().collapse->GetObject().ActiveSelf());
  eng::Object* loseFace = World().FindObject("Lose");
  ASSERT_NE(loseFace, nullptr);
  EXPECT_TRUE(loseFace->Get<eng::Image>()->Enabled()) << "the host looks dismayed at a loss";
  Shot("host_loss");
  // The stock is filled before the revive page opens, so its caption has a 2 to show.
  plovik::MajorTom::mt->ignoreLooser = 2;
  TapNamed("Revive");
  EXPECT_TRUE(Ge().puNav->ActiveSelf());
  // The revive from the stock is a button that carries the stock in its caption.
  ASSERT_TRUE(Ge().puB && Ge().puCountTxt);
  EXPECT_EQ(Ge().puCountTxt->GetObject().GetTransform().Parent(), &Ge().puB->GetTransform());
  EXPECT_EQ(Ge().puCountTxt->text, "Use a revive\n(2)");
  Shot("host_revive");
  TapNamed("CancelRevive");
  EXPECT_FALSE(Ge().puNav->ActiveSelf());
  EXPECT_TRUE(Ge().looseNav->ActiveSelf());
  // ActiveSelf alone would also hold under a parent that is switched off; this checks that the
  // buttons are really back on screen.
  EXPECT_TRUE(Ge().looseNav->ActiveInHierarchy());
  TapNamed("RetryNow");
  EXPECT_FALSE(gm.lost);
  EXPECT_EQ(gm.gameMode, GameManager::GameMode::play);
  EXPECT_FALSE(Ge().looseNav->ActiveSelf());
  // The game state changes with the tap, but the face needs a further frame to follow it.
  Frames(1);
  EXPECT_FALSE(loseFace->Get<eng::Image>()->Enabled()) << "and recovers when play goes on";
}

// The host said his welcome to the end and left; a win calls him back on stage.
TEST_F(HostScreenScene, AWinBringsTheHostBackAndHeStaysWhenCalledAgainAsHeLeaves) {
  // The introduction is played out rather than skipped, for up to 12 s, so that the host leaves by
  // himself.
  for (int waited = 0; !Ge().startDone && waited < 60 * 12; ++waited) Frames(1);
  ASSERT_TRUE(Ge().startDone);
  Frames(60 * 3);
  // The stage must be empty here, otherwise the checks after the win would pass without the host
  // having come back.
  ASSERT_FALSE(Ge().childGOs[0]->ActiveSelf());
  GameManager& gm = *GameManager::gm;
  gm.gameMode = GameManager::GameMode::play;
  gm.won = true;
  Frames(60 * 5);
  EXPECT_TRUE(Ge().win->GetObject().ActiveInHierarchy());
  plovik::TheGent& gent = *plovik::TheGent::g;
  EXPECT_TRUE(gent.GetObject().ActiveInHierarchy());
  EXPECT_TRUE(gent.visible);
  EXPECT_EQ(gent.main->CurrentStateName(0), "Stand");
  // The visible flag and the state name could both be right while he is still off stage, so his
  // position is checked too.
  EXPECT_GT(gent.GetObject().Get<eng::RectTransform>()->AnchoredPosition().y, -100) << "standing on stage";
  Shot("host_win");

  // Sent away and called back while he drops out, as a tutorial's last words
  // and its win screen do: no leave left over may take him off again.
  gent.Disappear();
  // Disappear does not start the drop at once, so the test waits up to 2 s for that state; calling
  // him back earlier would miss the case.
  for (int waited = 0; gent.main->CurrentStateName(0) != "Out_Drop" && waited < 60 * 2; ++waited) Frames(1);
  ASSERT_EQ(gent.main->CurrentStateName(0), "Out_Drop");
  gent.Appear();
  // This second leave comes before a frame has run on the call back, and the last Appear follows
  // one frame later. The latest call has to win: five seconds on he must be standing, not dropping
  // out.
  gent.Disappear();
  Frames(1);
  gent.Appear();
  Frames(60 * 5);
  EXPECT_TRUE(gent.visible);
  EXPECT_EQ(gent.main->CurrentStateName(0), "Stand");
  EXPECT_GT(gent.GetObject().Get<eng::RectTransform>()->AnchoredPosition().y, -100) << "back on stage";
}

TEST_F(HostScreenScene, AFirstWinUnrollsTheRateStripAndItsAnswerIsKept) {
  // The stored answer is cleared before the win, so the strip has a reason to unroll and the 1
  // read at the end can come from this test's tap.
  plovik::Prefs::Store().SetInt("rated", 0);
  Frames(30);
  Ge().SkipAnim();
  Frames(90);
  eng::Object* strip = World().FindObject("RateStrip");
  ASSERT_NE(strip, nullptr);
  auto* rt = strip->Get<eng::RectTransform>();
  EXPECT_FALSE(strip->Get<plovik::CGMenu>()->show);
  GameManager& gm = *GameManager::gm;
  gm.gameMode = GameManager::GameMode::play;
  gm.won = true;
  Frames(60);
  EXPECT_TRUE(strip->Get<plovik::CGMenu>()->show);
  EXPECT_FLOAT_EQ(rt->sizeDelta.y, 0) << "rolled up for the first two seconds";
  // These 90 frames bring the time since the win to 2.5 s, half a second into the unrolling, so
  // the height must lie between 20 and 60. Another 120 frames make it 4.5 s, when it must be past
  // 70 but no taller than kHeight.
  Frames(60 * 3 / 2);
  EXPECT_GT(rt->sizeDelta.y, 20);
  EXPECT_LT(rt->sizeDelta.y, 60);
  Frames(60 * 2);
  EXPECT_TRUE(plovik::RateBugger::rb->shown);
  EXPECT_GT(rt->sizeDelta.y, 70);
  EXPECT_LE(rt->sizeDelta.y, plovik::RateBugger::kHeight);
  Shot("host_win_rate");
  TapNamed("RateNo");
  // The fallback is 0, so an answer that was never stored fails as well.
  EXPECT_EQ(plovik::Prefs::Store().GetInt("rated", 0), 1);
}

}  // namespace
