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

inline eng::CrossSection Bar() {
  eng::CrossSection s;
  s.vertices = {{{-1, 0}, {0, 1}, 0}, {{1, 0}, {0, 1}, 1}};
  return s;
}

/// Two outward-facing connectors on the point's right axis.
inline void PointTemplate(eng::Object& root) {
  root.SetLayer(8);
  root.Add<eng::BoxCollider>().SetSize({4, 2, 4});
  for (int side = 0; side < 2; ++side) {
    eng::Object& c = root.GetWorld().Create(side == 0 ? "con0" : "con1", &root.GetTransform());
    c.GetTransform().SetLocalPosition({side == 0 ? 2.0f : -2.0f, 0, 0});
    c.GetTransform().SetLocalEulerAngles({0, side == 0 ? 90.0f : 270.0f, 0});
    c.Add<RPConnector>();
  }
  root.GetWorld().Create("snapper", &root.GetTransform()).Add<plovik::Snapper>();
  root.Add<RailPoint>();
}

inline void SegmentTemplate(eng::Object& root) {
  root.GetWorld().Create("spline", &root.GetTransform()).Add<eng::SplineComponent>();
  root.GetWorld().Create("generator", &root.GetTransform()).Add<eng::SplineExtruder>().SetTo(0);
  root.Add<RailSegment>();
}

inline void LineTemplate(eng::Object& root, bool ground) {
  root.GetWorld().Create("generator", &root.GetTransform()).Add<eng::SplineExtruder>();
  if (ground)
    root.Add<plovik::SwitchBottomLine>();
  else
    root.Add<plovik::SwitchLine>();
}

inline void SwitchTemplate(eng::Object& root) {
  root.SetLayer(9);
  root.Add<eng::BoxCollider>().SetSize({6, 2, 6});
  root.GetWorld().Create("dirSelector", &root.GetTransform());
  LineTemplate(root.GetWorld().Create("bottomLine", &root.GetTransform()), true);
  root.Add<Switch>();
}

inline void SignalTemplate(eng::Object& root) {
  root.SetLayer(10);
  root.Add<eng::BoxCollider>();
  root.GetWorld().Create("g", &root.GetTransform());
  root.GetWorld().Create("r", &root.GetTransform());
  root.Add<Signal>();
}

/// A temporary data folder, installed as the player's.
struct TempData {
  std::filesystem::path dir;
  std::unique_ptr<eng::Files> files;
  TempData() {
    std::random_device rd;
    dir = std::filesystem::temp_directory_path() / ("plovik-construction-" + std::to_string(rd()));
    files = std::make_unique<eng::Files>(dir);
    plovik::Prefs::Install(nullptr, files.get());
  }
  ~TempData() {
    plovik::Prefs::Install(nullptr, nullptr);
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
    world.Clear();
    eng::Clock::Get().Reset();
  }

  virtual void ExtraObjects() {}

  void BuildLevel() {
    {
      eng::World::Assembly a(world);
      gm = &world.Create("GameManager").Add<GameManager>();
      acc = &world.Create("Accounting").Add<Accounting>();
      eng::Object& b = world.Create("BuildManager");
      auto& tool = b.Add<BuildManager>();
      tool.baseRailPoint = {"RailPoint", PointTemplate};
      tool.baseRailSegment = {"RailSegment", SegmentTemplate};
      tool.baseDriveSegment = {"DriveSegment", [](eng::Object& o) { o.Add<plovik::DriveSegment>(); }};
      tool.baseRRSwitch = {"Switch", SwitchTemplate};
      tool.baseLineRenderer = {"Line", [](eng::Object& o) { LineTemplate(o, false); }};
      tool.baseSignal = {"Signal", SignalTemplate};
      tool.baseBuffer = {"Buffer", [](eng::Object&) {}};
      tool.baseRailShape = tool.baseTopLineShape = tool.baseBottomLineShape = Bar();
      bm = &tool;
      world.Create("RailContainer").Add<RailContainer>();
      eng::Object& field = world.Create("PlayField");
      eng::MeshData quad;
      quad.positions = {{-200, 0, -200}, {200, 0, -200}, {200, 0, 200}, {-200, 0, 200}};
      quad.indices = {0, 2, 1, 0, 3, 2};
      field.Add<eng::MeshCollider>().SetMesh(quad);
      field.Add<PlayPolygon>();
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

  RailPoint& Point(glm::vec3 p, float heading = 0) {
    eng::Object& o = world.Instantiate(bm->baseRailPoint, RailContainer::Parent());
    o.GetTransform().SetPosition(p);
    o.GetTransform().SetEulerAngles({0, heading, 0});
    return *o.Get<RailPoint>();
  }

  /// A drag from the selected point: down, a few moves, lift.
  void Drag(RailPoint& from, std::initializer_list<glm::vec3> path) {
    if (bm->currentRP.Get() != &from) bm->ToggleRailPointSelection(&from);
    bool first = true;
    for (glm::vec3 p : path) {
      if (first) bm->StartBuild(p);
      first = false;
      bm->UpdateBuild(p);
      Frames(1);
    }
    if (bm->building) bm->CompleteBuild();
    Frames(1);
  }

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
