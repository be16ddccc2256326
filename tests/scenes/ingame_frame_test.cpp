// The in-game frame played by touches: the play menu, pause and the return
// question.

#include "scenes/ingame_frame.h"
#include "app_fixture.h"
#include "engine/core/clock.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "menus/in_game_menu.h"
#include "menus/pause_menu.h"
#include "menus/return_panel.h"
#include "scenes/app_scene.h"
#include "scenes/execution_order.h"
#include "shell/accounting.h"
#include "shell/game_manager.h"
#include "shell/major_tom.h"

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
                                scenes::AddInGameFrame(w);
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
  float Scale() { return eng::Clock::Get().TimeScale(); }
};

TEST_F(InGameFrameScene, FastForwardRunsTheGameAtTwoAndAHalf) {
  TapNamed("FastForward");
  Frames(60 * 2);
  EXPECT_GE(Scale(), 2.5f);
  TapNamed("BackToNormal");
  Frames(60 * 2);
  EXPECT_NEAR(Scale(), 1.0f, 1e-4);
}

TEST_F(InGameFrameScene, PauseShowsItsCardsAndResumeReturnsToPlay) {
  TapNamed("Pause");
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

}  // namespace
