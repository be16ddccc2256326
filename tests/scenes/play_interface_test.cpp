// A level's own panels in the interface, played by touch: the idle start
// panel, the power-up bar and the money corner.

#include "app_fixture.h"
#include "construction/build_menu.h"
#include "engine/render/camera.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/canvas.h"
#include "scenes/app_scene.h"
#include "scenes/execution_order.h"
#include "scenes/idle_panel.h"
#include "scenes/money_hud.h"
#include "scenes/power_up_panel.h"
#include "scenes/widgets.h"
#include "shell/accounting.h"
#include "shell/game_manager.h"
#include "shell/idle_manager.h"
#include "shell/loading_screen.h"
#include "shell/major_tom.h"
#include "shell/power_up_bar.h"
#include "shell/prefs.h"
#include "shell/pu_progress_indicator.h"
#include "toolkit/cg_menu.h"

namespace {

using plovik::GameManager;

// Each test starts inside a freshly entered level holding both power-up bars, the idle panel and
// the money corner. The tests tap objects on screen, then read the result from the game's own
// singletons, such as gm, im and acc, which need the level to have been entered first.
class PlayInterface : public scenetest::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    scenes::SetExecutionOrder();
    World().RegisterScene(
        6, {"L1", [](eng::World& w) {
              w.Create("Camera").Add<eng::Camera>().clearColor = scenes::theme::kPaper;
              eng::Object& level = w.Create("Level");
              level.Add<plovik::Accounting>();
              level.Add<GameManager>();
              eng::Object& root = scenes::widgets::Canvas(w, "Interface").GetObject();
              scenes::BuildMoneyHud(root);
              scenes::BuildIdlePanel(scenes::widgets::Fill(root, "Idle"));
              scenes::BuildPlayPowerUpBar(scenes::widgets::Fill(root, "Play"));
              // The build toolbar as the build interface makes it.
              eng::Image& toolbar = scenes::widgets::Card(root, "BuildMenu", {0, 0.5f}, {112, 470}, {70, 0});
              scenes::widgets::Group(toolbar.GetObject(), 1, true);
              toolbar.GetObject().Add<plovik::BuildMenu>();
              // Built under the toolbar and not under the root, so the bar goes along when the
              // toolbar's group fades or the toolbar is switched off.
              scenes::BuildBuildPowerUpBar(toolbar.GetObject());
            }});
    // Both scenes are registered before the first load; the numbers 2 and 6 are what LoadScene and
    // EnterScene look them up by.
    World().RegisterScene(2, {"MainMenu", scenes::AddApplicationObject});
    World().LoadScene(2);
    Frames(2);
    // Entered as the game enters a level: behind the loading overlay.
    ASSERT_TRUE(EnterScene(6));
    // Not reached when entering fails: the fatal assertion leaves SetUp, and GoogleTest then skips
    // the test body.
    Frames(60);
  }
  // Searches the whole world by name, so it suits names that occur once among the live objects. A
  // missing object fails the test, but the assertion returns only from this helper: the caller
  // carries on without a tap.
  void TapNamed(const std::string& name) {
    eng::Object* o = World().FindObject(name);
    ASSERT_NE(o, nullptr) << name;
    Tap(WindowCentre(*o));
  }
  plovik::PowerUpBar& Bar() { return *plovik::PowerUpBar::GetBar(plovik::PowerUpBar::GamePhase::play); }
};

TEST_F(PlayInterface, TheIdlePanelOffersPlayOnceTheDrawingIsDoneAndPlayStartsIt) {
  auto& im = *plovik::IdleManager::im;
  im.StartLoading();
  Frames(30);
  EXPECT_GT(im.cgmSkip->cg->Alpha(), 0.3f);  // the skip shows while the drawing waits
  // With the 30 frames above this makes 150 since StartLoading, the same wait the rating test uses
  // to reach step 2.
  Frames(120);
  EXPECT_EQ(im.animStep, 2);
  EXPECT_FLOAT_EQ(im.cgmPlay->cg->Alpha(), 1);
  Shot("idle_panel");
  TapNamed("Play");
  EXPECT_EQ(GameManager::gm->gameMode, GameManager::GameMode::play);
}

TEST_F(PlayInterface, ALevelThatAsksForARatingOffersItBesidePlayAndKeepsTheAnswer) {
  // Clears any answer kept from before, and comes ahead of StartLoading so that the panel finds
  // the rating still open.
  plovik::Prefs::Store().SetInt("rated", 0);
  plovik::MajorTom::mt->currentLevelID = 3;
  auto& im = *plovik::IdleManager::im;
  eng::Object* rate = World().FindObject("RatePanel");
  ASSERT_NE(rate, nullptr);
  auto* group = rate->Get<eng::CanvasGroup>();
  im.StartLoading();
  Frames(150);
  ASSERT_EQ(im.animStep, 2);
  EXPECT_GT(group->Alpha(), 0.9f);
  Shot("idle_panel_rate");
  TapNamed("RateGame");
  Frames(1);
  // The fallback is 0, so a key that was never written fails here as well.
  EXPECT_EQ(plovik::Prefs::Store().GetInt("rated", 0), 1);
}

TEST_F(PlayInterface, APowerUpButtonStartsItsPowerUpWithTheRingAndLocksTheOthers) {
  GameManager::gm->ToggleGameMode(GameManager::GameMode::play);
  Frames(10);
  Bar().Hide();  // the first attention highlight opened the content for a moment
  // The handle toggles: from the closed state this tap opens the bar, and the same tap at the end
  // closes it.
  TapNamed("Handle");
  EXPECT_TRUE(Bar().showing);
  Frames(20);
  TapNamed("SlowDown");
  EXPECT_EQ(Bar().currentPuId, 0);
  EXPECT_TRUE(GameManager::gm->slowingDown);
  plovik::PUProgressIndicator* ring = Bar().GetProgressIndicator();
  ASSERT_NE(ring, nullptr);
  EXPECT_TRUE(ring->slowDown);
  // Asked again because fetching the ring must leave the selection alone.
  EXPECT_EQ(Bar().currentPuId, 0);
  Frames(120);
  Shot("power_up_bar");
  // The slow-down has to outlast the 120 frames above, or this button would no longer be locked.
  TapNamed("DoubleIncome");  // locked while the slow-down runs
  EXPECT_FALSE(plovik::Accounting::acc->doubleIncome);
  TapNamed("Handle");
  EXPECT_FALSE(Bar().showing);
}

TEST_F(PlayInterface, TheBuildBarTellsWhatEachPowerUpDoesAndFadesWithBuildMode) {
  // The description is compared with an exact English sentence below, so the language is set
  // first.
  plovik::MajorTom::mt->SetLanguage(1, false);
  plovik::MajorTom::mt->building = true;  // past the build tutorial
  GameManager::gm->ToggleGameMode(GameManager::GameMode::build);
  Frames(60);
  auto* bar = plovik::PowerUpBar::GetBar(plovik::PowerUpBar::GamePhase::build);
  ASSERT_NE(bar, nullptr);
  bar->Hide();
  Frames(90);
  // Looked up below this bar, since the play bar has a Handle too and a search by name alone could
  // find the wrong one.
  eng::Object* handle = bar->GetObject().Find("HandleHolder/Handle");
  ASSERT_NE(handle, nullptr);
  Tap(WindowCentre(*handle));
  ASSERT_TRUE(bar->showing);
  EXPECT_EQ(bar->currentPuId, 0);  // little money: the first button is offered
  Frames(20);
  eng::Object* through = bar->GetObject().Find("Content/ThroughOnly");
  ASSERT_NE(through, nullptr);
  Tap(WindowCentre(*through));
  // Opening offered id 0, so the change to 2 comes from this tap.
  EXPECT_EQ(bar->currentPuId, 2);
  ASSERT_TRUE(bar->descr);
  EXPECT_EQ(bar->descr->text, "For a while only through trains are sent");
  EXPECT_FALSE(GameManager::gm->slowingDown);
  Frames(30);
  Shot("build_power_up_bar");
  Tap(WindowCentre(*through));  // the selected one again closes the bar
  EXPECT_FALSE(bar->showing);
  GameManager::gm->ToggleGameMode(GameManager::GameMode::play);
  Frames(90);
  // The bar object outlives the change of mode and is only inactive, so the pointer taken earlier
  // can still be used.
  EXPECT_FALSE(bar->GetObject().ActiveInHierarchy());
}

}  // namespace
