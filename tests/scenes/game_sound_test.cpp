// The game as a player hears it: the whole game from its first scene, its
// sound mixed into memory frame by frame, the settings' sliders set by touch.

#include "app_fixture.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/ui/rect_transform.h"
#include "menus/flip_screen.h"
#include "scenes/game.h"
#include "shell/major_tom.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using MS = plovik::FlipScreen::MenuState;

constexpr int kRate = eng::AudioSystem::kLoopbackRate;
constexpr int kFramesPerStep = kRate / 60;
constexpr double kSilence = 0.002;  // RMS below this is nothing a player hears

class GameSound : public scenetest::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    ASSERT_TRUE(eng::AudioSystem::Get().OpenLoopback());
    scenes::SetupGame(*app);
  }
  void TearDown() override {
    app.reset();
    eng::AudioSystem::Get().Close();
  }

  /// Runs the game for a while and returns the RMS of what it played meanwhile.
  double Listen(double seconds) {
    double sum = 0;
    std::size_t count = 0;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      app->Step(false);
      for (float v : eng::AudioSystem::Get().Render(kFramesPerStep)) sum += double(v) * v;
      count += 2 * kFramesPerStep;
    }
    return count ? std::sqrt(sum / double(count)) : 0;
  }
  /// A touch at fraction t along a rect's width, halfway up.
  void TapAlong(const std::string& name, float t) {
    eng::Object* o = World().FindObject(name);
    ASSERT_NE(o, nullptr) << name;
    glm::vec2 c[4];
    o->Get<eng::RectTransform>()->ScreenCorners(c);
    const glm::vec2 p = c[0] + (c[2] - c[0]) * glm::vec2(t, 0.5f);
    Tap({p.x, static_cast<float>(app->GetWindow().DrawableSize().y) - p.y});
    Listen(0.1);
  }
  void TapObject(const std::string& name) { TapAlong(name, 0.5f); }
  MS Menu() {
    auto* board = World().FindComponent<plovik::FlipScreen>();
    return board ? board->menuState : MS::loading;
  }
  /// From a fresh start through the logo and the language chooser to the menu.
  void ReachTheMenu() {
    Listen(4);
    TapObject("Lang1");
    Listen(8);
    ASSERT_TRUE(plovik::MajorTom::mt);
    ASSERT_EQ(plovik::MajorTom::mt->currentSceneID, 2);
  }
  void OpenSoundPage() {
    TapObject("sbUpperTap");
    Listen(2);
    TapObject("mainUpperTap");
    Listen(2);
    ASSERT_EQ(Menu(), MS::s_sound);
  }
};

TEST_F(GameSound, TheMusicSliderSetsHowLoudTheMenuMusicIs) {
  ReachTheMenu();
  EXPECT_GT(Listen(3), 0.01) << "the menu plays its music from the start";
  OpenSoundPage();
  TapAlong("EffectSlider", 0.02f);  // the flaps would mix into the music
  TapAlong("MusicSlider", 0.98f);
  EXPECT_FLOAT_EQ(plovik::MajorTom::mt->musicVolume, 1);
  Listen(1);
  const double full = Listen(4);
  TapAlong("MusicSlider", 0.5f);
  EXPECT_FLOAT_EQ(plovik::MajorTom::mt->musicVolume, 0.5f);
  Listen(0.5);
  const double half = Listen(4);
  // Half the gain is half the amplitude; the piece itself swells and falls a little between the two stretches.
  EXPECT_GT(half / full, 0.3);
  EXPECT_LT(half / full, 0.75);
  TapAlong("MusicSlider", 0.02f);
  EXPECT_FLOAT_EQ(plovik::MajorTom::mt->musicVolume, 0);
  Listen(0.5);
  EXPECT_LT(Listen(2), kSilence) << "music off is silence";
}

// The menu music is read from its file as it plays; where it comes round to
// its start no frame falls silent.
TEST_F(GameSound, TheMenuMusicComesRoundWithoutAGap) {
  ReachTheMenu();
  eng::Object* holder = World().FindObject("Music");
  ASSERT_NE(holder, nullptr);
  auto* music = holder->Get<eng::AudioSource>();
  ASSERT_TRUE(music && music->IsPlaying() && music->Clip());
  ASSERT_TRUE(music->Clip()->Streamed());
  const float length = music->Clip()->Length();
  music->SetTime(length - 0.5f);
  EXPECT_NEAR(music->Time(), length - 0.5f, 0.05f);
  double quietest = 1;
  for (int frame = 0; frame < 60; ++frame) {
    app->Step(false);
    double sum = 0;
    const std::vector<float> heard = eng::AudioSystem::Get().Render(kFramesPerStep);
    for (float v : heard) sum += double(v) * v;
    quietest = std::min(quietest, std::sqrt(sum / double(heard.size())));
  }
  EXPECT_GT(quietest, kSilence);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_LT(music->Time(), 0.6f) << "it came round to its start";
}

TEST_F(GameSound, TheFlapsAreHeardWhileTheBoardTurnsUnlessEffectsAreOff) {
  ReachTheMenu();
  OpenSoundPage();
  TapAlong("MusicSlider", 0.02f);
  TapAlong("EffectSlider", 0.02f);
  EXPECT_FLOAT_EQ(plovik::MajorTom::mt->effectVolume, 0);
  Listen(1);
  EXPECT_LT(Listen(1), kSilence);
  TapObject("sbBottomTap");  // back to the settings page: the rows turn
  ASSERT_EQ(Menu(), MS::settings);
  EXPECT_LT(Listen(1.5), kSilence) << "effects off: the board turns silently";
  TapObject("mainUpperTap");
  Listen(2);
  TapAlong("EffectSlider", 0.98f);
  EXPECT_FLOAT_EQ(plovik::MajorTom::mt->effectVolume, 1);
  Listen(1);
  TapObject("sbBottomTap");
  EXPECT_GT(Listen(1.5), 0.005) << "the flaps fall as the rows turn";
  // The board turns a row now and then by itself; between turns it is quiet.
  double quietest = 1;
  for (int i = 0; i < 6; ++i) quietest = std::min(quietest, Listen(1));
  EXPECT_LT(quietest, kSilence) << "the flaps stop while no row turns";
}

TEST_F(GameSound, TheEffectsSliderSetsHowLoudTheHostIsInALevel) {
  // The host's entrance and voice at the start of level 1, music off, at three effect settings.
  std::vector<double> heard;
  for (float t : {0.98f, 0.5f, 0.02f}) {
    if (!heard.empty()) {
      TearDown();
      SetUp();
    }
    ReachTheMenu();
    OpenSoundPage();
    TapAlong("MusicSlider", 0.02f);
    TapAlong("EffectSlider", t);
    TapObject("sbBottomTap");
    Listen(2);
    TapObject("sbUpperTap");
    Listen(2);
    TapObject("sbTopTap");  // the level board
    Listen(5);
    TapObject("1");
    Listen(2);
    TapObject("1");  // into level 1
    Listen(1);
    heard.push_back(Listen(12));
    ASSERT_EQ(plovik::MajorTom::mt->currentSceneID, 6) << "in level 1";
  }
  ASSERT_GT(heard[0], 0.005) << "the host is heard";
  EXPECT_NEAR(heard[1] / heard[0], 0.5, 0.1) << "half the setting, half the amplitude";
  EXPECT_LT(heard[2], kSilence) << "effects off: he comes in silently";
}

}  // namespace
