// The idle start panel of a level.

#include "shell/idle_manager.h"
#include "shell_fixture.h"
#include "toolkit/cg_menu.h"

namespace shelltest {
namespace {

using plovik::GameManager;
using plovik::IdleManager;

class Idle : public ShellTest {
 protected:
  // Enters a level whose scene also holds the idle panel. The starting values differ from what the
  // panel should set: alpha 0.3 must become 1, and the play button must become interactable once
  // the menu shows.
  void EnterWithPanel(int level) {
    EnterLevel(level, 2, [](eng::World& w, int) {
      eng::Object& panel = w.Create("IdlePanel");
      panel.Add<eng::CanvasGroup>().SetAlpha(0.3f);
      auto& im = panel.Add<IdleManager>();
      im.playButton = &w.Create("Play", &panel.GetTransform()).Add<eng::Button>();
      im.playButton->interactable = false;
      // Walks over the addresses of both menu members, so each pass can create the menu object and
      // store it in the right one; the address also decides the object's name.
      for (auto* menu : {&im.cgmPlay, &im.cgmSkip}) {
        eng::Object& o = w.Create(menu == &im.cgmPlay ? "PlayMenu" : "SkipPanel", &panel.GetTransform());
        auto& g = o.Add<eng::CanvasGroup>();
        g.SetAlpha(0);
        g.interactable = g.blocksRaycasts = false;
        *menu = &o.Add<plovik::CGMenu>();
      }
    });
  }
  IdleManager& Im() { return *IdleManager::im; }
};

TEST_F(Idle, TheMenuFollowsTheDrawingASecondAfterTheHost) {
  EnterWithPanel(1);
  EXPECT_FLOAT_EQ(Im().cg->Alpha(), 1);
  // Two seconds without StartLoading(), twice the usual wait, show that the delay doesn't start by
  // itself.
  Frames(120);
  EXPECT_EQ(Im().animStep, 0);  // nothing until the host has finished
  Im().StartLoading();
  int drawing = FramesUntil([&] { return Im().animStep == 1; });
  // One second at 60 frames, plus the frame that notices it.
  EXPECT_NEAR(drawing, 61, 2);
  EXPECT_FALSE(Im().playButton->interactable);
  Frames(1);  // no layout to draw: the menu follows at once
  EXPECT_EQ(Im().animStep, 2);
  EXPECT_FALSE(Im().startAnim);
  EXPECT_TRUE(Im().playButton->interactable);

  Im().Play();
  EXPECT_EQ(GameManager::gm->gameMode, GameManager::GameMode::play);
  int gone = FramesUntil([&] { return !Im().GetObject().ActiveSelf(); });
  // The panel takes about half a second to fade before it deactivates itself, while the game mode
  // switches at once.
  EXPECT_NEAR(gone, 30, 2);
}

TEST_F(Idle, SkipBeforeTheDrawingLoadsAtOnce) {
  EnterWithPanel(1);
  Im().StartLoading();
  // Ends the wait at once: step 1 is reached without a frame, and step 2 follows in the next one.
  Im().SkipAnim();
  EXPECT_EQ(Im().animStep, 1);
  Frames(1);
  EXPECT_EQ(Im().animStep, 2);
}

TEST_F(Idle, TheSkipPanelShowsWhileTheDrawingWaitsAndMakesWayForTheMenu) {
  EnterWithPanel(1);
  Im().StartLoading();
  // Half of the one-second wait, so the skip panel is fading in and the drawing has not begun.
  Frames(30);
  EXPECT_TRUE(Im().cgmSkip->show);
  EXPECT_GT(Im().cgmSkip->cg->Alpha(), 0.3f);
  EXPECT_FALSE(Im().cgmPlay->show);
  ASSERT_GT(FramesUntil([&] { return Im().animStep == 2; }), 0);
  EXPECT_FALSE(Im().cgmSkip->show);
  EXPECT_TRUE(Im().cgmPlay->show);
  Frames(60);
  EXPECT_FLOAT_EQ(Im().cgmPlay->cg->Alpha(), 1);
  Im().Show();  // a later load end does not show it again
  EXPECT_FALSE(Im().startAnim);
}

TEST_F(Idle, SkipDuringTheWaitHidesTheSkipPanel) {
  EnterWithPanel(1);
  Im().StartLoading();
  // Ten frames are well inside the wait of about 61, so it is the skip that hides the panel and
  // not the end of the wait.
  Frames(10);
  Im().SkipAnim();
  EXPECT_FALSE(Im().cgmSkip->show);
}

TEST_F(Idle, BuildBeforeTheBuildTutorialOpensIt) {
  EnterWithPanel(2);
  // With the build tutorial not yet done, Build() loads scene 5 and sets the building flag, just
  // as AddBuilding() does.
  Im().Build();
  ASSERT_GT(FramesUntil([&] { return World().ActiveSceneIndex() == 5; }), 0);
  EXPECT_TRUE(Tom().building);
}

}  // namespace
}  // namespace shelltest
