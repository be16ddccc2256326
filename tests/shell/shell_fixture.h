#pragma once
// A player's data folder on a temporary path, a device with a settable date
// and culture, and worlds built from the shell's real components.

#include "engine/audio/audio_system.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "engine/platform/services.h"
#include "engine/storage/files.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"
#include "shell/accounting.h"
#include "shell/game_manager.h"
#include "shell/language_selector.h"
#include "shell/loading_screen.h"
#include "shell/localization.h"
#include "shell/major_tom.h"
#include "shell/major_tom_trigger.h"
#include "shell/prefs.h"
#include "shell/statistics.h"

#include "support/recording_links.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace shelltest {

class FakeDevice : public eng::SystemInfo {
 public:
  eng::RuntimePlatform Platform() const override { return platform; }
  eng::Reachability Network() const override { return eng::Reachability::None; }
  eng::DateTime Now() const override { return now; }
  eng::Culture DeviceCulture() const override { return culture; }
  std::string ProductName() const override { return "Plovik"; }

  eng::DateTime now = eng::MakeDateTime(2026, 3, 10, 14, 30);
  eng::Culture culture = eng::Culture::EnUs();
  eng::RuntimePlatform platform = eng::RuntimePlatform::LinuxDesktop;
};

using testsupport::RecordingLinks;

/// The shipped table: staged with the assets, or from the source tree when run by hand.
inline std::string ReadTableAsset() {
  const char* root = std::getenv("PLOVIK_ASSETS");
  std::filesystem::path dir =
      root ? std::filesystem::path(root) : std::filesystem::path(__FILE__).parent_path() / "../../assets";
  std::ifstream in(dir / "text" / "translations.csv", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Installs the player's data folder and a fake device for one test.
class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        std::filesystem::temp_directory_path() / ("plovik_shell_" + std::to_string(::getpid()) + "_" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    files_ = std::make_unique<eng::Files>(folder_);
    OpenStore();
    auto device = std::make_unique<FakeDevice>();
    device_ = device.get();
    eng::Services::Get().system = std::move(device);
    auto analytics = std::make_unique<eng::RecordingAnalytics>();
    analytics_ = analytics.get();
    eng::Services::Get().analytics = std::move(analytics);
    auto links = std::make_unique<RecordingLinks>();
    links_ = links.get();
    eng::Services::Get().links = std::move(links);
    eng::SetLogSink([this](std::string_view line) { log_.emplace_back(line); });
    eng::Clock::Get().Reset();
  }
  void TearDown() override {
    world_.reset();
    plovik::Prefs::Install(nullptr, nullptr);
    store_.reset();
    eng::Services::Get().system.reset();
    eng::Services::Get().analytics.reset();
    eng::Services::Get().links.reset();
    eng::SetLogSink({});
    std::filesystem::remove_all(folder_);
    eng::Clock::Get().Reset();
  }

  /// A fresh store on the same file, as at the next start of the game.
  void OpenStore() {
    plovik::Prefs::Install(nullptr, nullptr);
    if (store_) store_->FlushNow();
    store_.reset();
    store_ = std::make_unique<eng::SettingsStore>(folder_ / "settings.txt", std::chrono::milliseconds(1));
    plovik::Prefs::Install(store_.get(), files_.get());
  }

  eng::SettingsStore& Store() { return *store_; }
  eng::Files& Files() { return *files_; }
  std::string Pu() { return files_->ReadText("pu").value_or("<missing>"); }

  /// The application object as the logo scene holds it: disabled components
  /// woken by the trigger, the overlay as an inactive child.
  static eng::Object& BuildAppObject(eng::World& w, int fills = 3) {
    eng::Object& app = w.Create("App");
    app.Add<plovik::MajorTom_Trigger>();
    auto& tom = app.Add<plovik::MajorTom>();
    tom.lang = ReadTableAsset();
    tom.SetEnabled(false);
    app.Add<plovik::Statistics>().SetEnabled(false);
    app.Add<plovik::Localization>().SetEnabled(false);
    eng::Object& overlay = w.Create("Overlay", &app.GetTransform());
    overlay.SetActive(false);
    overlay.Add<eng::CanvasGroup>();
    auto& screen = overlay.Add<plovik::LoadingScreen>();
    for (int i = 0; i < fills; ++i) {
      eng::Object& holder = w.Create("FillHolder" + std::to_string(i), &overlay.GetTransform());
      eng::Object& fill = w.Create("Fill" + std::to_string(i), &holder.GetTransform());
      screen.fillings.push_back(&fill.Add<eng::Image>());
    }
    eng::Object& skip = w.Create("Skip", &overlay.GetTransform());
    screen.skipAd = &skip.Add<eng::Button>();
    return app;
  }

  /// The game's scene numbers: 1 logo with the application object and the
  /// chooser, 2 menu, 3 board, 4 and 5 tutorials, 6.. levels named "L1"...
  void MakeWorld(std::function<void(eng::World&, int)> levelExtras = {}) {
    world_.reset();
    world_ = std::make_unique<eng::World>();
    world_->RegisterScene(0, {"Start", [](eng::World& w) { w.Create("Start"); }});
    world_->RegisterScene(1, {"Logo", [](eng::World& w) {
                                BuildAppObject(w);
                                eng::Object& chooser = w.Create("Chooser");
                                chooser.Add<eng::CanvasGroup>().SetAlpha(0);
                                chooser.Add<plovik::LanguageSelector>();
                              }});
    world_->RegisterScene(2, {"Menu", [](eng::World& w) { w.Create("Menu"); }});
    world_->RegisterScene(3, {"Board", [](eng::World& w) { w.Create("Board"); }});
    for (int scene = 4; scene <= 12; ++scene) {
      std::string name = scene == 4 ? "TrainTutorial" : scene == 5 ? "BuildTutorial" : "L" + std::to_string(scene - 5);
      world_->RegisterScene(scene, {name, [scene, levelExtras](eng::World& w) {
                                      eng::Object& lvl = w.Create("Level");
                                      lvl.Add<plovik::Accounting>();
                                      lvl.Add<plovik::GameManager>();
                                      if (levelExtras) levelExtras(w, scene);
                                    }});
    }
  }

  /// Loads a scene directly, as the start-up scene does.
  void Open(int scene) {
    world_->LoadScene(scene);
    world_->RunEndOfFrame();
  }
  /// Starts the game: logo scene with the application object.
  void Start() {
    MakeWorld();
    Open(1);
  }
  void Frames(int n, double step = 1.0 / 60) {
    for (int i = 0; i < n; ++i) {
      eng::Clock::Get().BeginFrame(step);
      world_->RunFrame();
    }
  }
  /// Runs frames until pred holds; returns the frames run, or -1 after max.
  template <class P>
  int FramesUntil(P pred, int max = 2000) {
    for (int i = 1; i <= max; ++i) {
      Frames(1);
      if (pred()) return i;
    }
    return -1;
  }
  /// Starts the game and enters a level (scene level + 5) through the overlay.
  void EnterLevel(int level, int unlocked = 1, std::function<void(eng::World&, int)> levelExtras = {}) {
    MakeWorld(std::move(levelExtras));
    Open(1);
    Tom().unlockedLevels = unlocked;
    Tom().LoadNewLevel(level + 5);
    ASSERT_GT(
        FramesUntil([&] { return World().ActiveSceneIndex() == level + 5 && !plovik::LoadingScreen::ls->endLoad; }), 0);
    Frames(1);  // the overlay's last frame still counts as loading
  }
  eng::World& World() { return *world_; }
  plovik::MajorTom& Tom() { return *plovik::MajorTom::mt; }

  std::filesystem::path folder_;
  std::unique_ptr<eng::Files> files_;
  std::unique_ptr<eng::SettingsStore> store_;
  std::unique_ptr<eng::World> world_;
  FakeDevice* device_ = nullptr;
  eng::RecordingAnalytics* analytics_ = nullptr;
  RecordingLinks* links_ = nullptr;
  std::vector<std::string> log_;
};

}  // namespace shelltest
