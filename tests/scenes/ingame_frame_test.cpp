// The in-game frame played by touches: the play menu in the top-right corner,
// pause and the return question.

#include "scenes/ingame_frame.h"
#include "app_fixture.h"
#include "engine/core/clock.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "menus/in_game_menu.h"
#include "menus/pause_menu.h"
#include "menus/return_panel.h"
#include "scenes/app_scene.h"
#include "scenes/execution_order.h"
#include "scenes/power_up_panel.h"
#include "shell/accounting.h"
#include "shell/game_manager.h"
#include "shell/major_tom.h"
#include "shell/power_up_bar.h"

namespace {

using plovik::GameManager;
using GM = GameManager::GameMode;

class InGameFrameScene : public scenetest::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    scenes::SetExecutionOrder();
    World().RegisterScene(6, {"L1", [](eng::World& w) {
                                scenes::AddApplicationObject(w);
                                eng::Object& level = w.Create("Level");
                                level.Add<plovik::Accounting>();
                                level.Add<GameManager>();
                                w.Create("Camera").Add<eng::Camera>().clearColor = scenes::theme::kPaper;
                                const scenes::InGameFrame frame = scenes::AddInGameFrame(w);
                                // The play bar in the play group, as a level has it.
                                if (frame.play) scenes::BuildPlayPowerUpBar(*frame.play);
                              }});
    World().LoadScene(6);
    Frames(1);
    ASSERT_TRUE(plovik::MajorTom::mt);
    plovik::MajorTom::mt->SetLanguage(1, false);
    GameManager::gm->gameMode = GM::play;
    Frames(60 * 2);
  }
  void TapNamed(const std::string& name) {
    eng::Object* o = World().FindObject(name);
    ASSERT_NE(o, nullptr) << name;
    Tap(WindowCentre(*o));
    Frames(10);
  }
  /// Opens the corner's list and taps one of its entries.
  void Choose(const std::string& name) {
    TapNamed("Pause");
    TapNamed(name);
  }
  float Scale() { return eng::Clock::Get().TimeScale(); }
};

TEST_F(InGameFrameScene, TheCornerButtonFitsTheTopRightAndItsListFoldsAwayAfterAChoice) {
  eng::Object* corner = World().FindObject("Pause");
  ASSERT_NE(corner, nullptr);
  glm::vec2 c[4];
  corner->Get<eng::RectTransform>()->ScreenCorners(c);
  // At 1280 x 800 a canvas unit is a pixel: flush in the corner, a finger wide.
  EXPECT_NEAR(c[2].x, 1280, 0.5f);
  EXPECT_NEAR(c[2].y, 800, 0.5f);
  EXPECT_GE(c[2].x - c[0].x, scenes::theme::kMinTap - 0.5f);
  EXPECT_EQ(World().FindObject("NextTrain"), nullptr);  // folded away at first
  TapNamed("Pause");
  ASSERT_NE(World().FindObject("NextTrain"), nullptr);
  Shot("play_menu_open");
  TapNamed("NextStation");
  EXPECT_EQ(World().FindObject("NextTrain"), nullptr);
  TapNamed("Pause");
  TapNamed("Pause");  // a second tap on the corner folds it too
  EXPECT_EQ(World().FindObject("NextTrain"), nullptr);
}

TEST_F(InGameFrameScene, FastForwardRunsTheGameAtTwoAndAHalf) {
  Choose("FastForward");
  Frames(60 * 2);
  EXPECT_GE(Scale(), 2.5f);
  Choose("BackToNormal");
  Frames(60 * 2);
  EXPECT_NEAR(Scale(), 1.0f, 1e-4);
}

TEST_F(InGameFrameScene, PauseShowsItsCardsAndResumeReturnsToPlay) {
  Choose("PauseGame");
  EXPECT_EQ(GameManager::gm->gameMode, GM::pause);
  EXPECT_FLOAT_EQ(Scale(), 0.0f);
  Frames(90);
  eng::Object* resume = World().FindObject("Resume");
  ASSERT_NE(resume, nullptr);
  Shot("pause_screen");
  TapNamed("Resume");
  EXPECT_EQ(GameManager::gm->gameMode, GM::play);
  Frames(60);
  EXPECT_EQ(World().FindObject("Resume"), nullptr);  // faded out and switched off
}

TEST_F(InGameFrameScene, TheReturnQuestionKeepsPlayingOrReturns) {
  ASSERT_TRUE(plovik::ReturnPanel::rp);
  plovik::ReturnPanel::rp->Show();
  Frames(60);
  TapNamed("KeepPlaying");
  EXPECT_FALSE(plovik::ReturnPanel::rp->show);
  EXPECT_EQ(GameManager::gm->gameMode, GM::play);
  plovik::ReturnPanel::rp->Show();
  Frames(60);
  TapNamed("ReturnToBuild");
  EXPECT_EQ(GameManager::gm->gameMode, GM::idle);
}

TEST_F(InGameFrameScene, TheSlowDownButtonRingsThePlayMenusSlowDownState) {
  eng::Object* gaugeObject = World().FindObject("SlowMoGauge");
  ASSERT_NE(gaugeObject, nullptr);
  ASSERT_EQ(gaugeObject->Parent(), World().FindObject("SlowDown"));
  auto* gauge = gaugeObject->Get<eng::Image>();
  auto& menu = *plovik::InGameMenu::igm;
  // The menu's own slow-down has its full cooldown: a closed ring, also while
  // the bar's slow-down runs.
  EXPECT_FLOAT_EQ(gauge->FillAmount(), menu.slowDownCooldown / 60);
  auto* bar = plovik::PowerUpBar::GetBar(plovik::PowerUpBar::GamePhase::play);
  ASSERT_NE(bar, nullptr);
  bar->Hide();
  Frames(30);
  TapNamed("Handle");
  ASSERT_TRUE(bar->showing);
  Frames(20);
  TapNamed("SlowDown");
  EXPECT_TRUE(GameManager::gm->slowingDown);
  Frames(60);
  Shot("slow_down_gauge");
  EXPECT_FLOAT_EQ(gauge->FillAmount(), 1.0f);

  // Outside play the ring keeps what it showed.
  Choose("PauseGame");
  menu.slowDownCooldown = 30;
  Frames(5);
  EXPECT_FLOAT_EQ(gauge->FillAmount(), 1.0f);
  TapNamed("Resume");
  Frames(5);
  EXPECT_FLOAT_EQ(gauge->FillAmount(), 0.5f);
  // Used once cooled down, it fills with the slow-down's own time.
  menu.slowDownCooldown = 0.5f;
  menu.SlowDown();
  menu.slowDownTime = 2.5f;
  Frames(1);
  EXPECT_FLOAT_EQ(gauge->FillAmount(), 0.5f);
  menu.slowDownTime = 1;
  Frames(1);
  EXPECT_FLOAT_EQ(gauge->FillAmount(), 0.2f);
}

}  // namespace
