// Scene changes through the loading overlay, at a fixed step of 1/60 s.

#include "shell_fixture.h"

#include "ads/ad_manager.h"
#include "ads/ad_provider.h"

namespace shelltest {
namespace {

using plovik::LoadingScreen;

/// An interstitial that is always ready and stays up until hidden.
class StandInInterstitial : public plovik::AdProvider {
 public:
  void Show(bool) override { showing = true; }
  void Hide() override { showing = false; }
  void Kill() override {}
  void Position(glm::vec2) override {}
  void Position(VertPos, HorPos) override {}
  void GetNew() override {}
  bool AvaiableForRequest(bool, bool) override { return true; }

 protected:
  void OnCreate() override {
    interstitial = true;
    avaiable = true;
    Register_();
  }
};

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

// Leaving level 1 with three entries open shows an interstitial: the refill
// waits while it shows and one second after it closes, and the skip button
// takes taps once the reveal is a second old.
TEST_F(SceneChange, TheRevealWaitsForAnInterstitial) {
  EnterLevel(1, 3);
  eng::Object& app = Tom().GetObject();
  auto& manager = app.Add<plovik::AdManager>();
  manager.readAppSettings = false;
  auto& ad = app.Add<StandInInterstitial>();
  Frames(1);
  ASSERT_EQ(plovik::AdManager::am.Get(), &manager);
  Tom().LoadNewLevel(3);
  ASSERT_GT(FramesUntil([&] { return World().ActiveSceneIndex() == 3; }), 0);
  Frames(2);
  ASSERT_TRUE(ad.isShowing());
  eng::Button& skip = *LoadingScreen::ls->skipAd;
  EXPECT_TRUE(skip.GetObject().ActiveSelf());
  EXPECT_FALSE(skip.interactable);
  Frames(120);
  EXPECT_FLOAT_EQ(Fill(0), 0.0f);
  EXPECT_TRUE(skip.interactable);
  EXPECT_TRUE(LoadingScreen::ls->endLoad);
  ad.Hide();
  int refill = FramesUntil([&] { return Fill(0) > 0.0f; });
  EXPECT_NEAR(refill, 61, 2);
  EXPECT_FALSE(skip.GetObject().ActiveSelf());
}

TEST_F(SceneChange, SkipLetsTheRefillStartAtOnce) {
  EnterLevel(1, 3);
  eng::Object& app = Tom().GetObject();
  app.Add<plovik::AdManager>().readAppSettings = false;
  auto& ad = app.Add<StandInInterstitial>();
  Frames(1);
  Tom().LoadNewLevel(3);
  ASSERT_GT(FramesUntil([&] { return World().ActiveSceneIndex() == 3; }), 0);
  Frames(90);
  ASSERT_TRUE(ad.isShowing());
  LoadingScreen::ls->SkipAd();
  EXPECT_FALSE(ad.isShowing());
  Frames(2);
  EXPECT_GT(Fill(0), 0.0f);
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
