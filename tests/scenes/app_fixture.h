#pragma once
// A headless application for scene tests: fixed step, no sound, a fresh data
// folder, the game's fonts.

#include "engine/core/world.h"
#include "engine/platform/app.h"
#include "engine/platform/window.h"
#include "engine/ui/rect_transform.h"
#include "scenes/app_scene.h"
#include "scenes/level_data.h"
#include "scenes/level_scene.h"
#include "scenes/theme.h"
#include "shell/game_manager.h"
#include "shell/loading_screen.h"
#include "shell/major_tom.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

namespace scenetest {

class AppFixture : public ::testing::Test {
 protected:
  /// A level is entered, welcomed and drawn in well within a minute.
  static constexpr int kSettleFrames = 3600;

  void SetUp() override { Open({1280, 800}); }

  void Open(glm::ivec2 size) {
    app.reset();
    eng::AppOptions o;
    o.headless = true;
    o.size = size;
    o.fixedStep = 1.0 / 60.0;
    o.seed = 1;
    o.dataDir = std::filesystem::temp_directory_path() /
                ("plovik-scene-test-" + std::to_string(::getpid()) + "-" + std::to_string(++opened_));
    std::filesystem::remove_all(o.dataDir);
    app = std::make_unique<eng::App>(o);
    ASSERT_TRUE(app->Init()) << app->Error();
    scenes::theme::LoadFonts(*app);
  }

  /// Level N is scene N + 5, as the board opens it.
  static constexpr int kLevelOffset = 5;

  eng::World& World() { return app->GetWorld(); }
  /// A shipped level file as the game reads it; fails the test when it does
  /// not load.
  std::optional<scenes::LevelData> ShippedLevel(const std::string& file) {
    std::string error;
    auto level = scenes::LoadLevel(file, error);
    EXPECT_TRUE(level) << error;
    return level;
  }
  /// Registers the main menu (the application object alone) and level
  /// `number`'s scene, built from `file`, and opens the menu as the game
  /// starts; EnterScene(number + kLevelOffset) then opens the level.
  void RegisterLevel(int number, const std::string& file) {
    RegisterLevelScene(number, [file](eng::World& w) { scenes::BuildLevelScene(w, file); });
  }
  /// The same for level data the test has changed.
  void RegisterLevel(int number, const scenes::LevelData& level) {
    RegisterLevelScene(number, [level, number](eng::World& w) { scenes::BuildLevelScene(w, level, number); });
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->Step(false);
  }
  /// Window pixel (top-left origin) of a rect's centre.
  glm::vec2 WindowCentre(const eng::Object& o) {
    glm::vec2 c[4];
    o.Get<eng::RectTransform>()->ScreenCorners(c);
    const glm::vec2 mid = (c[0] + c[2]) * 0.5f;
    return {mid.x, static_cast<float>(app->GetWindow().DrawableSize().y) - mid.y};
  }
  void Tap(glm::vec2 windowPixel) {
    eng::InputEvent e;
    e.type = eng::InputEventType::FingerDown;
    e.finger = 0;
    e.position = windowPixel;
    app->Feed(e);
    Frames(2);
    e.type = eng::InputEventType::FingerUp;
    app->Feed(e);
    Frames(1);
  }
  /// Enters scene n through the game's own scene change, as the board does:
  /// false unless it is on screen, the loading overlay gone, within maxFrames.
  bool EnterScene(int n, int maxFrames = kSettleFrames) {
    if (!plovik::MajorTom::mt) return false;
    plovik::MajorTom::mt->LoadNewLevel(n);
    const auto entered = [&] {
      const plovik::LoadingScreen* ls = plovik::LoadingScreen::ls.Get();
      return World().ActiveSceneIndex() == n && (!ls || (!ls->loading && !ls->endLoad));
    };
    for (int i = 0; i < maxFrames && !entered(); ++i) Frames(1);
    return entered();
  }
  /// Taps the level's Play, again each second while the host's welcome and
  /// the drawn-in layout hold it back, until the level plays; false if it
  /// does not within maxFrames.
  bool TapPlayUntilPlaying(int maxFrames = kSettleFrames) {
    constexpr int kRetryFrames = 60;
    const auto playing = [] {
      return plovik::GameManager::gm && plovik::GameManager::gm->gameMode == plovik::GameManager::GameMode::play;
    };
    for (int i = 0; i < maxFrames && !playing(); i += kRetryFrames) {
      if (eng::Object* play = World().FindObject("Play")) Tap(WindowCentre(*play));
      Frames(kRetryFrames);
    }
    return playing();
  }
  /// Writes a PNG next to the test binary for a person to look at.
  void Shot(const std::string& name) { ASSERT_TRUE(app->Screenshot(name + ".png")); }

  std::unique_ptr<eng::App> app;

 private:
  void RegisterLevelScene(int number, std::function<void(eng::World&)> build) {
    World().RegisterScene(2, {"MainMenu", scenes::AddApplicationObject});
    World().RegisterScene(number + kLevelOffset, {"L" + std::to_string(number), std::move(build)});
    World().LoadScene(2);
    Frames(2);
  }

  int opened_ = 0;
};

}  // namespace scenetest
