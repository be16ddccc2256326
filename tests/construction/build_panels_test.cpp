// The build-mode panels: fading with the mode, the build/play symbol's
// show-off, the offset toggle's stored choice, the check-before-play panel.

#include "construction/build_error_panel.h"
#include "construction/build_menu.h"
#include "construction/build_play_anim.h"
#include "construction/ui_build_play_switch.h"
#include "construction_fixture.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace constructiontest {
namespace {

// Builds the panels by hand and wires the images and containers they drive. The refs are assigned
// in ExtraObjects, so a test may clear the world and call BuildLevel again. The data folder is a
// member of the fixture: it is installed before SetUp builds the level and outlives every level of
// the test.
class BuildPanelsTest : public ConstructionTest {
 protected:
  TempData data;
  eng::Ref<plovik::BuildMenu> menu;
  eng::Ref<plovik::BuildPlayAnim> anim;
  eng::Ref<plovik::BuildErrorPanel> errors;
  eng::Ref<plovik::UIBuildPlaySwitch> bpSwitch;
  // The numbers only have to differ, so that a test can tell which sprite is on show.
  eng::Sprite on{.texture = 11}, off{.texture = 12};

  void ExtraObjects() override {
    eng::Object& m = world.Create("BuildMenu");
    m.Add<eng::CanvasGroup>();
    auto& bmenu = m.Add<plovik::BuildMenu>();
    bmenu.on = on;
    bmenu.off = off;
    bmenu.offsetImage = &world.Create("offset", &m.GetTransform()).Add<eng::Image>();
    menu = &bmenu;
    eng::Object& a = world.Create("BuildPlay");
    auto& pa = a.Add<plovik::BuildPlayAnim>();
    pa.build = &world.Create("build", &a.GetTransform()).Add<eng::Image>();
    pa.play = &world.Create("play", &a.GetTransform()).Add<eng::Image>();
    // Starts empty beside the full build symbol, as the two fills are meant to add up to 1.
    pa.play->SetFillAmount(0);
    anim = &pa;
    eng::Object& e = world.Create("Errors");
    e.Add<eng::CanvasGroup>().SetAlpha(0);
    auto& ep = e.Add<plovik::BuildErrorPanel>();
    ep.railContainer = &world.Create("rail", &e.GetTransform());
    ep.platformContainer = &world.Create("platform", &e.GetTransform());
    errors = &ep;
    eng::Object& s = world.Create("Switch");
    s.Add<eng::CanvasGroup>();
    bpSwitch = &s.Add<plovik::UIBuildPlaySwitch>();
  }
};

TEST_F(BuildPanelsTest, TheToolbarFadesOutInHalfASecondOfPlayAndThenGoes) {
  Frames(5);
  ASSERT_FLOAT_EQ(menu->cg->Alpha(), 1);
  gm->ToggleGameMode(GameManager::GameMode::play);
  // 20 frames are 0.33 s; the 12 that follow make 0.53 s, just past the half second.
  Frames(20);
  EXPECT_TRUE(menu->GetObject().ActiveSelf()) << "a third of a second: still fading";
  EXPECT_GT(menu->cg->Alpha(), 0);
  Frames(12);
  EXPECT_FALSE(menu->GetObject().ActiveSelf());
}

TEST_F(BuildPanelsTest, TheOffsetToggleStoresOneThenZeroAndTheStoredChoiceShowsAtOnce) {
  auto& store = plovik::Prefs::Store();
  // Starts from a known mode, so the first toggle must switch the offset on.
  bm->offsetMode = BuildManager::OffsetMode::none;
  menu->ToggleOffsetMode();
  EXPECT_EQ(bm->offsetMode, BuildManager::OffsetMode::top);
  // The fallback of -1 is neither stored value, so a missing key cannot pass for a choice.
  EXPECT_EQ(store.GetInt("offsetMode", -1), 1);
  EXPECT_EQ(menu->offsetImage->sprite.texture, on.texture);
  menu->ToggleOffsetMode();
  EXPECT_EQ(store.GetInt("offsetMode", -1), 0);
  EXPECT_EQ(menu->offsetImage->sprite.texture, off.texture);

  // The next level's toolbar starts with the stored choice on show.
  store.SetInt("offsetMode", 1);
  // Only the world is cleared. The settings folder stays, and BuildLevel runs a single frame, so
  // the choice must show by then.
  world.Clear();
  BuildLevel();
  EXPECT_EQ(bm->offsetMode, BuildManager::OffsetMode::top);
  EXPECT_EQ(menu->offsetImage->sprite.texture, on.texture);
}

TEST_F(BuildPanelsTest, EveryFifteenSecondsOfBuildingThePlaySymbolFillsForASecond) {
  Frames(60 * 14);
  EXPECT_FLOAT_EQ(anim->build->FillAmount(), 1);
  EXPECT_FLOAT_EQ(anim->play->FillAmount(), 0);
  Frames(60 * 1 + 30);  // past 15 s and half-way through the show
  EXPECT_TRUE(anim->showingOff);
  EXPECT_GT(anim->play->FillAmount(), 0.3f);
  EXPECT_NEAR(anim->build->FillAmount() + anim->play->FillAmount(), 1, 1e-4);
  // About 16.5 s in: the show began near 15 s and ended near 16 s. The next is therefore due near
  // 31 s, between the last two checks.
  Frames(60);
  EXPECT_FALSE(anim->showingOff) << "shown for a second";
  Frames(70);
  EXPECT_FLOAT_EQ(anim->build->FillAmount(), 1) << "the build symbol fills back";
  Frames(60 * 12);  // about 29.7 s
  EXPECT_FALSE(anim->showingOff) << "the next show is 15 s after the last ended";
  Frames(60 * 2);  // about 31.7 s
  EXPECT_TRUE(anim->showingOff);
}

TEST_F(BuildPanelsTest, ProceedingPlaysAndClosesReturningOnlyCloses) {
  errors->Show(true, false);
  Frames(40);
  EXPECT_TRUE(errors->railContainer->ActiveSelf());
  EXPECT_FALSE(errors->platformContainer->ActiveSelf());
  EXPECT_GT(errors->cg->Alpha(), 0.99f);
  EXPECT_TRUE(errors->cg->interactable);
  // No frame runs between this call and the checks, so the panel must vanish at once instead of
  // fading out.
  errors->ReturnToBuild();
  EXPECT_EQ(gm->gameMode, GameManager::GameMode::build);
  EXPECT_FLOAT_EQ(errors->cg->Alpha(), 0);
  EXPECT_FALSE(errors->cg->blocksRaycasts);
  // Five frames are under a tenth of a second, so the answer comes soon after the panel is shown.
  errors->Show(false, true);
  Frames(5);
  errors->ProceedAnyway();
  // Checked without another frame: the change to play happens within the call.
  EXPECT_EQ(gm->gameMode, GameManager::GameMode::play);
  EXPECT_FALSE(errors->show);
  EXPECT_FALSE(errors->cg->interactable);
}

TEST_F(BuildPanelsTest, TheBuildPlaySwitchFadesOutInPauseAndStopsTakingTouches) {
  // Pause is entered from play here, and the second TogglePause below leaves it again.
  gm->ToggleGameMode(GameManager::GameMode::play);
  gm->TogglePause();
  ASSERT_EQ(gm->gameMode, GameManager::GameMode::pause);
  Frames(40);  // unscaled time runs in pause
  EXPECT_FLOAT_EQ(bpSwitch->cg->Alpha(), 0);
  EXPECT_FALSE(bpSwitch->cg->interactable);
  gm->TogglePause();
  Frames(40);
  EXPECT_FLOAT_EQ(bpSwitch->cg->Alpha(), 1);
  EXPECT_TRUE(bpSwitch->cg->blocksRaycasts);
}

}  // namespace
}  // namespace constructiontest
