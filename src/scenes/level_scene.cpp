/*
 * Assembles a playable level in a world from a LevelData. The overloads that take a file load it
 * first and end in the one that takes the data, so a failed load is logged before anything is
 * added. That last one runs the builders in order: state, ground, scenery and trains, then the
 * canvas root, which the track network and the interface both need. The level number travels
 * beside the data and is the key under which the built-in layout is stored.
 */
#include "scenes/level_scene.h"

#include "construction/layout_manager.h"
#include "dispatch/game_cam.h"
#include "dispatch/in_game_controls.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "scenes/ads_scene.h"
#include "scenes/build_interface.h"
#include "scenes/dispatch_hud.h"
#include "scenes/environment.h"
#include "scenes/host_screen.h"
#include "scenes/idle_panel.h"
#include "scenes/ingame_frame.h"
#include "scenes/money_hud.h"
#include "scenes/power_up_panel.h"
#include "scenes/scenery.h"
#include "scenes/theme.h"
#include "scenes/track_templates.h"
#include "scenes/train_templates.h"
#include "shell/accounting.h"
#include "shell/game_manager.h"
#include "toolkit/dyn_el_pos.h"
#include "toolkit/follow_object.h"
#include "toolkit/igui.h"
#include "toolkit/tween_pos_go.h"

#include <algorithm>

namespace scenes {
namespace {

constexpr float kCameraHeight = 100;  // above the build surface, looking down
// Measured from the camera, 100 above the surface, so the view reaches 300 below it.
constexpr float kFarClip = 400;
constexpr float kDesignAspect = 1280.0f / 800.0f;
constexpr float kFrameMargin = 1.08f;

// The in-game canvas root (shown and hidden by the loading overlay), the
// frame that switches groups by game mode, and the host screen.
eng::Object& AddCanvasRoot(eng::World& world, InGameFrame& frame) {
  // Comes first because it fills frame for the caller and the lookup by name below needs its
  // object. The result of that lookup is used without a test.
  frame = AddInGameFrame(world);
  eng::Object* root = world.FindObject("InGameFrame");
  if (!root->Get<eng::CanvasGroup>()) root->Add<eng::CanvasGroup>();
  if (!root->Get<eng::RectTransform>()) root->Add<eng::RectTransform>();
  root->Add<plovik::IGUI>();
  root->Add<plovik::DynElPos>();
  return *root;
}

void AddInterface(eng::World& world, eng::Object& root, const InGameFrame& frame, const LevelData& level) {
  // The root must already carry a Canvas. The idle and play groups, by contrast, may be null and
  // are then left unfilled.
  eng::Canvas& canvas = *root.Get<eng::Canvas>();
  BuildMoneyHud(root);
  if (frame.idle) BuildIdlePanel(*frame.idle);
  if (frame.play) BuildPlayPowerUpBar(*frame.play);
  AddDispatchHud(world, root, level);
  AddBuildInterface(world, canvas);
  // The event bubble slides along the border but not under the build/play
  // switch in the lower right corner.
  eng::Object* bubble = world.FindObject("EventIndicator");
  // Looked up by name after the HUD and build interface calls. If either object is absent the link
  // is left out and the rest of the interface is still built.
  eng::Object* buildPlay = world.FindObject("BuildPlaySwitch");
  if (bubble && buildPlay)
    if (auto* fo = bubble->Get<plovik::FollowObject>()) fo->keepClearOf.push_back(buildPlay->Get<eng::RectTransform>());
  if (eng::Object* toolbar = root.Find("BuildMenu")) BuildBuildPowerUpBar(*toolbar);
  AddLayoutScreens(world, canvas);
  AddHostScreen(world);
  AddPrePlayWindow(world);
}

// "level07.json" -> 7.
int LevelNumber(const std::string& file) {
  // Joins every digit in the name, wherever it stands: 0 and 7 give 0 * 10 + 7 = 7, but
  // "a2/level07.json" would give 207. A name without digits gives 0.
  int n = 0;
  for (char c : file)
    if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
  return n;
}

}  // namespace

void AddLevelState(eng::World& world, const LevelData& level) {
  eng::Object& state = world.Create("Level");
  auto& acc = state.Add<plovik::Accounting>();
  // Unset tuning values are not written, so the component keeps its own default.
  if (level.tuning.incomeMultiplyer) acc.incomeMultiplyer = *level.tuning.incomeMultiplyer;
  auto& gm = state.Add<plovik::GameManager>();
  if (level.tuning.goalMoney) gm.goalMoney = *level.tuning.goalMoney;
  if (level.tuning.normalRate) gm.normalRate = *level.tuning.normalRate;
  gm.preBuildLevel = false;
}

void AddGameCamera(eng::World& world, const LevelData& level) {
  eng::Object& cam = world.Create("GameCam");
  cam.GetTransform().SetPosition({0, level.surfaceHeight + kCameraHeight, 0});
  cam.GetTransform().SetEulerAngles({90, 0, 0});  // straight down, screen up is +z
  auto& camera = cam.Add<eng::Camera>();
  camera.orthographic = true;
  camera.farClip = kFarClip;
  camera.clearColor = theme::kPaper;
  // Frames the whole area until the game camera takes over.
  const auto [lo, hi] = OutlineBox(level.area);
  // The outline is in x and z, so the y of these vectors is the world's z.
  const glm::vec2 centre = (lo + hi) * 0.5f;
  cam.GetTransform().SetPosition({centre.x, level.surfaceHeight + kCameraHeight, centre.y});
  // The size is half the visible height, so the half width is divided by the aspect to compare the
  // two. An area 320 wide and 100 deep needs max(50, 160 / 1.6) = 100, which the margin makes 108.
  camera.orthographicSize = std::max((hi.y - lo.y) * 0.5f, (hi.x - lo.x) * 0.5f / kDesignAspect) * kFrameMargin;
  cam.Add<eng::AudioListener>();
  cam.Add<plovik::TweenPosGO>();
  cam.Add<plovik::GameCam>();
  world.Create("InGameControls").Add<plovik::InGameControls>();
}

void BuildLevelScene(eng::World& world, const std::string& file) { BuildLevelScene(world, file, LevelNumber(file)); }

bool BuildLevelScene(eng::World& world, const std::string& file, int levelNumber) {
  std::string error;
  const auto level = LoadLevel(file, error);
  if (!level) {
    eng::LogLine(error);
    return false;
  }
  // The level is a local that ends with this call, so nothing built from it may keep a pointer
  // into it.
  BuildLevelScene(world, *level, levelNumber);
  return true;
}

// The number is given by the caller, since digits in the folders of a path would get into one
// derived by LevelNumber.
void BuildLevelSceneFromFile(eng::World& world, const std::string& path, int number) {
  std::string error;
  const auto level = LoadLevelFile(path, error);
  if (!level) {
    eng::LogLine(error);
    return;
  }
  BuildLevelScene(world, *level, number);
}

void BuildLevelScene(eng::World& world, const LevelData& level, int number) {
  const bool dayNight = true;  // every level, the tutorials' too, has its dusk and dawn
  // Written even when the layout is empty, so an entry left by an earlier build under this number
  // is replaced.
  plovik::LayoutManager::Blueprints()[number] = level.layout;
  AddLevelState(world, level);
  AddGround(world, level);
  AddScenery(world, level);
  AddTrainSystems(world, level.tuning, dayNight);
  InGameFrame frame;
  // Must come before the track network, which is handed this root's Canvas, and before
  // AddInterface, which uses the frame filled here.
  eng::Object& canvas = AddCanvasRoot(world, frame);
  AddTrackNetwork(world, {level.area, level.surfaceHeight, canvas.Get<eng::Canvas>(), dayNight});
  AddSheds(world, level.sheds);
  for (const PlatformData& p : level.platforms) AddPlatform(world, p);
  AddGameCamera(world, level);
  AddInterface(world, canvas, frame, level);
  AddEnvironment(world, level, dayNight);
}

}  // namespace scenes
