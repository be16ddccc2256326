// Scene changes through the loading overlay, at a fixed step of 1/60 s.

#include "shell_fixture.h"

namespace shelltest {
namespace {

using plovik::LoadingScreen;

class SceneChange : public ShellTest {
 protected:
  eng::CanvasGroup& Group() { return *LoadingScreen::ls->cg; }
  float Fill(int i) { return LoadingScreen::ls->fillings[i]->FillAmount(); }
};

TEST_F(SceneChange, TheLogoSceneHidesTheOverlayAtOnce) {
  Start();
  ASSERT_TRUE(LoadingScreen::ls);
  EXPECT_FLOAT_EQ(Group().Alpha(), 0.0f);
  EXPECT_FALSE(Group().blocksRaycasts);
  EXPECT_FALSE(LoadingScreen::ls->endLoad);
  Frames(1);
  EXPECT_FALSE(LoadingScreen::ls->loading);
}

TEST_F(SceneChange, ASecondRequestInTheSameFrameIsIgnored) {
  Start();
  Tom().LoadNewLevel(6);
  Tom().LoadNewLevel(3);
  EXPECT_EQ(Tom().levelLoadID, 6);
  EXPECT_EQ(Tom().currentLevelID, 1);
  ASSERT_GT(FramesUntil([&] { return World().ActiveSceneIndex() != 1; }), 0);
  EXPECT_EQ(World().ActiveSceneIndex(), 6);
  EXPECT_FALSE(Tom().loading);
  Tom().LoadNewLevel(3);  // accepted again once the load is done
  EXPECT_EQ(Tom().levelLoadID, 3);
}

TEST_F(SceneChange, CoverAndRevealTakeTheirTimes) {
  Start();
  Tom().LoadNewLevel(2);
  eng::Clock::Get().SetTimeScale(0.2f);
  // Fade in over 1 s, with the sound going down as the cover rises.
  int opaque = FramesUntil([&] { return Group().Alpha() >= 1; });
  EXPECT_NEAR(opaque, 60, 2);
  EXPECT_FLOAT_EQ(eng::Clock::Get().TimeScale(), 1.0f);
  EXPECT_TRUE(LoadingScreen::ls->loading);
  EXPECT_LT(eng::AudioSystem::Get().MasterVolume(), 0.1f);
  // Three images drain in 0.5 s each, image i from i/6 s on; then the scene loads.
  int loaded = FramesUntil([&] { return World().ActiveSceneIndex() == 2; });
  EXPECT_NEAR(loaded, 50 + 1, 3);
  EXPECT_TRUE(LoadingScreen::ls->endLoad);
  EXPECT_FLOAT_EQ(eng::AudioSystem::Get().MasterVolume(), 1.0f);
  // Wait 0.5 s, refill image b from b * 0.125 s in about 0.33 s, fade out in 0.5 s.
  int refillStart = FramesUntil([&] { return Fill(0) > 0.0f; });
  EXPECT_NEAR(refillStart, 31, 2);
  int full = FramesUntil([&] { return Fill(2) >= 0.99f; });
  EXPECT_NEAR(full, 35, 2);
  int hidden = FramesUntil([&] { return !LoadingScreen::ls->endLoad; });
  EXPECT_NEAR(hidden, 30, 2);
  EXPECT_FLOAT_EQ(Group().Alpha(), 0.0f);
  EXPECT_FALSE(Group().interactable);
  Frames(1);
  EXPECT_FALSE(LoadingScreen::ls->loading);
}

TEST_F(SceneChange, TheOverlayHoldsTheTimeScaleAtOne) {
  Start();
  Tom().LoadNewLevel(6);
  for (int i = 0; i < 200; ++i) {
    eng::Clock::Get().SetTimeScale(0);
    Frames(1);
    if (LoadingScreen::ls->loading) {
      ASSERT_FLOAT_EQ(eng::Clock::Get().TimeScale(), 1.0f) << i;
    }
  }
}

TEST_F(SceneChange, AChangeWithoutOverlayLoadsAtTheEndOfTheFrame) {
  MakeWorld();
  World().RegisterScene(22, {"Bare", [](eng::World& w) { w.Create("App").Add<plovik::MajorTom>(); }});
  Open(22);
  Tom().LoadNewLevel(3);
  Frames(1);
  EXPECT_EQ(World().ActiveSceneIndex(), 3);
  EXPECT_FALSE(Tom().loading);
  EXPECT_EQ(Tom().currentSceneID, 3);
}

}  // namespace
}  // namespace shelltest
