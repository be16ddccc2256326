/*
 * Pairs scene numbers with the functions that build them, then loads scene 0. SetupGame registers
 * the fixed scenes 0 to 5 and leaves the levels, from scene 6 up, to RegisterLevels. UseLevelFile
 * registers a level's number for a file at a path of the caller's choice.
 */
#include "scenes/game.h"

#include "engine/core/world.h"
#include "engine/platform/app.h"
#include "scenes/app_scene.h"
#include "scenes/execution_order.h"
#include "scenes/final_scene.h"
#include "scenes/level_board.h"
#include "scenes/level_scene.h"
#include "scenes/logo_scene.h"
#include "scenes/main_menu.h"
#include "scenes/sound_bank.h"
#include "scenes/theme.h"
#include "scenes/tutorial_scene.h"

#include "engine/platform/assets.h"

#include <fmt/format.h>
#include <filesystem>

namespace scenes {
namespace {

constexpr int kLevelOffset = 5;  // level n is scene n + 5
constexpr int kLevelCount = 25;

// One past the last level: level 25 is scene 30, so this is 31.
constexpr int kFinalScene = kLevelOffset + kLevelCount + 1;

/// Registers the levels whose files are shipped. The final scene follows the
/// last level; while the set is incomplete it also follows the last level of
/// the unbroken run from level 1, so winning that one leads to it.
void RegisterLevels(eng::World& world) {
  const eng::SceneDef final{"Final", BuildFinalScene};
  bool unbroken = true;
  for (int n = 1; n <= kLevelCount; ++n) {
    const std::string file = fmt::format("level{:02}.json", n);
    if (!std::filesystem::exists(eng::AssetPath("levels/" + file))) {
      // With levels 1 to 3 present and 4 absent, scene 9 becomes the final scene; later gaps
      // register nothing, though levels found after a gap still do.
      if (unbroken) world.RegisterScene(n + kLevelOffset, final);
      unbroken = false;
      continue;
    }
    // The builder keeps its own copy of the file name, as the loop's string is gone after this
    // pass.
    world.RegisterScene(n + kLevelOffset,
                        {"L" + std::to_string(n), [file](eng::World& w) { BuildLevelScene(w, file); }});
  }
  world.RegisterScene(kFinalScene, final);
}

}  // namespace

// Returns false and registers nothing when n is outside 1 to 25 or the path does not exist.
bool UseLevelFile(eng::World& world, int n, const std::string& path) {
  if (n < 1 || n > kLevelCount || !std::filesystem::exists(path)) return false;
  world.RegisterScene(n + kLevelOffset,
                      {"L" + std::to_string(n), [path, n](eng::World& w) { BuildLevelSceneFromFile(w, path, n); }});
  return true;
}

void SetupGame(eng::App& app) {
  theme::LoadFonts(app);
  // Must precede LoadScene, because the order already applies when components are created.
  SetExecutionOrder();
  eng::World& world = app.GetWorld();
  world.RegisterScene(0, {"Start", BuildStartScene});
  world.RegisterScene(1, {"LogoScene", [](eng::World& w) {
                            BuildLogoScene(w);
                            AddSoundService(w);
                          }});
  world.RegisterScene(2, {"MainMenu", BuildMainMenuScene});
  world.RegisterScene(3, {"LevelSelection", BuildLevelBoardScene});
  world.RegisterScene(4, {"TrainTutorial", [](eng::World& w) { BuildTutorialScene(w, Tutorial::trains); }});
  world.RegisterScene(5, {"BuildTutorial", [](eng::World& w) { BuildTutorialScene(w, Tutorial::building); }});
  RegisterLevels(world);
  world.LoadScene(0);
}

}  // namespace scenes
