/*
 * Gives each test a fresh world: SetUp resets the clock, seeds the random generator with a fixed
 * number and calls BuildLevel, which lets a derived fixture add its own objects through
 * ExtraObjects. Frames then steps the clock and the world together, 1/60 s at a time, so a test
 * decides how many ticks lie between two actions. Point and Drag play the player's part, and the
 * counts read the game manager's lists.
 */
#pragma once
// A small level for the construction tests: level state, money account, build
// tool with its templates, rail container, layout manager, save reminder and a
// 400 x 400 play area at height 0.

#include "construction/build_manager.h"
#include "construction/layout_manager.h"
#include "construction/save_reminder.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/spline/extruder.h"
#include "engine/spline/spline_component.h"
#include "engine/storage/files.h"
#include "engine/ui/canvas.h"
#include "shell/accounting.h"
#include "shell/game_manager.h"
#include "shell/major_tom.h"
#include "shell/prefs.h"
#include "track/drive_segment.h"
#include "track/play_polygon.h"
#include "track/rail_container.h"
#include "track/rail_point.h"
#include "track/rail_segment.h"
#include "track/rp_connector.h"
#include "track/signal.h"
#include "track/snapper.h"
#include "track/switch.h"
#include "track/switch_bottom_line.h"
#include "track/switch_line.h"

#include "support/track_kit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>

namespace constructiontest {

using plovik::Accounting;
using plovik::BuildManager;
using plovik::GameManager;
using plovik::LayoutManager;
using plovik::PlayPolygon;
using plovik::RailContainer;
using plovik::RailPoint;
using plovik::RailSegment;
using plovik::RPConnector;
using plovik::SaveReminder;
using plovik::Signal;
using plovik::Switch;

/// A temporary data folder, installed as the player's.
struct TempData {
  std::filesystem::path dir;
  std::unique_ptr<eng::Files> files;
  TempData() {
    std::random_device rd;
    // The random suffix keeps test processes that run side by side out of each other's folders.
    dir = std::filesystem::temp_directory_path() / ("plovik-construction-" + std::to_string(rd()));
    files = std::make_unique<eng::Files>(dir);
    plovik::Prefs::Install(nullptr, files.get());
  }
  ~TempData() {
    // Prefs was handed a plain pointer to files, so it is detached before that object dies.
    plovik::Prefs::Install(nullptr, nullptr);
    // With an error code remove_all reports failure instead of throwing, and an exception leaving
    // a destructor would end the process.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

class ConstructionTest : public ::testing::Test {
 protected:
  eng::World world;
  eng::Ref<GameManager> gm;
  eng::Ref<BuildManager> bm;
  eng::Ref<LayoutManager> lm;
  eng::Ref<Accounting> acc;

  void SetUp() override {
    eng::Clock::Get().Reset();
    eng::Random::Seed(7);
    BuildLevel();
  }
  void TearDown() override {
    // Runs before the members of derived fixtures are destroyed, so a TempData there is still
    // installed while the objects go.
    world.Clear();
    eng::Clock::Get().Reset();
  }

  // Called while the level's Assembly is still open, before build mode is set and before any frame
  // has run.
  virtual void ExtraObjects() {}

  // May be called again after world.Clear(), as each ref is assigned anew. The inner scope closes
  // the Assembly first, so the first frame finds the whole level in build mode.
  void BuildLevel() {
    {
      eng::World::Assembly a(world);
      gm = &world.Create("GameManager").Add<GameManager>();
      acc = &world.Create("Accounting").Add<Accounting>();
      eng::Object& b = world.Create("BuildManager");
      auto& tool = b.Add<BuildManager>();
      trackkit::SetTemplates(tool);
      bm = &tool;
      world.Create("RailContainer").Add<RailContainer>();
      trackkit::AddPlayField(world);
      eng::Object& menu = world.Create("LoadSave");
      menu.Add<eng::CanvasGroup>();
      lm = &menu.Add<LayoutManager>();
      world.Create("SaveReminder").Add<SaveReminder>();
      ExtraObjects();
    }
    gm->gameMode = GameManager::GameMode::build;
    Frames(1);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      eng::Clock::Get().BeginFrame(1.0 / 60);
      world.RunFrame();
    }
  }

  RailPoint& Point(glm::vec3 p, float heading = 0) { return trackkit::PlacePoint(world, *bm, p, heading); }

  /// A drag from the selected point: down, a few moves, lift.
  void Drag(RailPoint& from, std::initializer_list<glm::vec3> path) {
    // Selection is a toggle, so a point that is already selected must not be toggled again.
    if (bm->currentRP.Get() != &from) bm->ToggleRailPointSelection(&from);
    bool first = true;
    for (glm::vec3 p : path) {
      if (first) bm->StartBuild(p);
      first = false;
      bm->UpdateBuild(p);
      Frames(1);
    }
    // A drag that never started, or that the tool has already ended, must not be completed.
    if (bm->building) bm->CompleteBuild();
    Frames(1);
  }

  // Entries whose object has been destroyed can remain in a list as empty refs, so size() would
  // count too many.
  int Live(const auto& list) const {
    int n = 0;
    for (const auto& r : list)
      if (r) ++n;
    return n;
  }
  int Points() const { return Live(gm->railPoints); }
  int Segments() const { return Live(gm->railSegments); }
  int Switches() const { return Live(gm->switches); }
  int Signals() const { return Live(gm->signals); }
};

}  // namespace constructiontest
