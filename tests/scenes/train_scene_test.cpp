// A small level made of the game's own train, shed and platform pieces: a
// train leaves one shed, stops at the platform, boards and leaves by the
// other shed; the pictures are written for a person to look at.

#include "app_fixture.h"
#include "construction/build_manager.h"
#include "engine/core/clock.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/assets.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/spline/extruder.h"
#include "engine/spline/spline_component.h"
#include "scenes/level_scene.h"
#include "scenes/scenery.h"
#include "scenes/theme.h"
#include "scenes/track_templates.h"
#include "scenes/train_templates.h"
#include "shell/accounting.h"
#include "shell/game_manager.h"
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
#include "trains/coach.h"
#include "trains/loco.h"
#include "trains/loco_shed.h"
#include "trains/platform.h"
#include "trains/scheduler.h"
#include "trains/train_manager.h"
#include "trains/train_weaver.h"

#include <functional>

namespace scenetest {
namespace {

using plovik::GameManager;
using plovik::Loco;
using plovik::LocoShed;
using plovik::RailPoint;

class TrainScene : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    scenes::LevelData level;
    level.surfaceHeight = 0;
    level.area = {{-170, -100}, {170, -100}, {170, 100}, {-170, 100}};
    {
      eng::World::Assembly assembly(World());
      scenes::AddLevelState(World(), level);
      scenes::AddGround(World(), level);
      eng::Object& cam = World().Create("Camera");
      cam.GetTransform().SetPosition({0, 100, 0});
      cam.GetTransform().SetEulerAngles({90, 0, 0});
      auto& camera = cam.Add<eng::Camera>();
      camera.orthographic = true;
      camera.orthographicSize = 105;
      camera.farClip = 400;
      camera.clearColor = scenes::theme::kPaper;
      scenes::TrackSceneOptions track;
      track.playArea = level.area;
      scenes::AddTrackNetwork(World(), track);
      scenes::AddTrainSystems(World(), {});
      scenes::AddSheds(World(), {{"West", {-130, 15}, 90, {}}, {"East", {130, 15}, -90, {}}});
      scenes::PlatformData pf;
      pf.name = "Station";
      scenes::AddPlatform(World(), pf);
    }
    gm = GameManager::gm.Get();
    ASSERT_TRUE(gm);
    gm->gameMode = GameManager::GameMode::build;
    Frames(3);
  }

  void TearDown() override { World().Clear(); }

  LocoShed& Shed(const char* name) {
    for (const auto& s : gm->locoSheds)
      if (s && s->GetObject().Name() == name) return *s;
    ADD_FAILURE() << "no shed " << name;
    return *gm->locoSheds.front();
  }

  /// The shed's rail point at the map's edge (the inner end of its exit track).
  RailPoint* Mouth(LocoShed& shed) {
    RailPoint* best = nullptr;
    float bestD = 1e9f;
    for (const auto& rp : gm->railPoints) {
      if (!rp) continue;
      const float d = glm::distance(rp->GetTransform().Position(), shed.GetTransform().Position());
      if (d < bestD) {
        bestD = d;
        best = rp.Get();
      }
    }
    return best;
  }

  /// Draws track from rail point a to b the way a finger does, one stroke
  /// at a time from the end drawn last, until the track snaps onto b.
  void Draw(RailPoint& a, RailPoint& b) {
    auto* bm = plovik::BuildManager::bm.Get();
    const glm::vec3 to = b.GetTransform().Position();
    eng::Ref<RailPoint> at = &a;
    for (int stroke = 0; stroke < 8 && at && at.Get() != &b; ++stroke) {
      if (bm->currentRP.Get() != at.Get()) bm->ToggleRailPointSelection(at.Get());
      const glm::vec3 from = at->GetTransform().Position();
      const glm::vec3 end = glm::distance(from, to) > 40 ? from + glm::normalize(to - from) * 35.0f : to;
      bm->StartBuild(from + (end - from) * 0.1f);
      for (int i = 1; i <= 8; ++i) {
        bm->UpdateBuild(from + (end - from) * (static_cast<float>(i) / 8));
        Frames(1);
      }
      if (bm->building) bm->CompleteBuild();
      Frames(20);
      at = bm->currentRP;
    }
  }

  /// Track from the west shed along the platform's first track to the east shed.
  void LayTrack() {
    ASSERT_EQ(gm->platforms.size(), 1u);
    plovik::Platform& station = *gm->platforms.front();
    ASSERT_EQ(station.rps.size(), 4u);
    RailPoint* westMouth = Mouth(Shed("West"));
    RailPoint* eastMouth = Mouth(Shed("East"));
    ASSERT_TRUE(westMouth && eastMouth && station.rps[0] && station.rps[1]);
    Draw(*westMouth, *station.rps[0]);
    Draw(*eastMouth, *station.rps[1]);
    // Entering play joins every drive segment to the ones after it.
    for (const auto& ds : gm->driveSegments)
      if (ds) ds->RefreshConnections();
  }

  /// Sends a trip at once from its shed, with the scheduler's own trips held back.
  Loco* Send(LocoShed& from, LocoShed& to, int cars, plovik::Platform* stop) {
    auto* tm = plovik::TrainManager::tm.Get();
    eng::Object& wo = World().Instantiate(tm->baseWeaver);
    auto& tw = *wo.Get<plovik::TrainWeaver>();
    tw.InitWeaver(stop ? std::make_shared<plovik::Scheduler::Trip>(from, *stop, &to, cars, false)
                       : std::make_shared<plovik::Scheduler::Trip>(from, &to, cars, false));
    Frames(2);
    return from.SpawnLoco(tw);
  }

  /// Runs frames until done() or the game time is up; returns whether done.
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    const double end = eng::Clock::Get().Time() + seconds;
    while (eng::Clock::Get().Time() < end) {
      Frames(1);
      if (done()) return true;
    }
    return false;
  }

  GameManager* gm = nullptr;
};

TEST_F(TrainScene, ATrainLeavesAShedStopsAtThePlatformAndLeavesByTheOtherShed) {
  LocoShed& west = Shed("West");
  LocoShed& east = Shed("East");
  plovik::Platform& station = *gm->platforms.front();
  LayTrack();

  // Play, with one stopping trip from west to east and nothing else queued.
  if (plovik::Scheduler::s) plovik::Scheduler::s->SetEnabled(false);
  gm->gameMode = GameManager::GameMode::play;
  auto* tm = plovik::TrainManager::tm.Get();
  ASSERT_TRUE(tm);
  Loco* l = Send(west, east, 4, &station);
  ASSERT_TRUE(l);
  eng::Ref<Loco> train = l;

  // Every car comes out of the shed in the train's colour.
  ASSERT_TRUE(RunUntil([&] { return train && train->coaches.size() == 4 && train->TF().Position().x > -60; }, 30));
  EXPECT_EQ(train->c->mf->mesh, tm->locoMeshes[train->meshID]);
  for (const auto& car : train->coaches) EXPECT_EQ(car->mf->mesh, tm->coachMeshes[train->meshID]);
  Shot("train_leaving_shed");

  ASSERT_TRUE(RunUntil([&] { return train && train->drivingState == Loco::DrivingState::Waiting; }, 60));
  // It halts with the whole train along the platform.
  const glm::vec3 head = train->TF().Position();
  const glm::vec3 tail = train->coaches.back()->TF().Position();
  EXPECT_NEAR(head.z, 15, 1);
  EXPECT_NEAR(tail.z, 15, 1);
  EXPECT_GT(head.x, -62);
  EXPECT_LT(head.x, 62);
  EXPECT_GT(tail.x, -62);
  Shot("train_at_platform");
  // A close look, as after a pinch.
  eng::Camera* cam = eng::Camera::Main();
  ASSERT_TRUE(cam);
  const glm::vec3 camAt = cam->GetTransform().Position();
  const float size = cam->orthographicSize;
  cam->GetTransform().SetPosition({(head.x + tail.x) / 2, camAt.y, head.z});
  cam->orthographicSize = 30;
  Frames(1);
  Shot("train_at_platform_close");
  cam->GetTransform().SetPosition(camAt);
  cam->orthographicSize = size;

  const float before = plovik::Accounting::acc->currentMoney;
  train->Interact();
  EXPECT_EQ(train->drivingState, Loco::DrivingState::Boarding);
  RunUntil([&] { return false; }, 3);
  Shot("train_boarding");
  ASSERT_TRUE(RunUntil([&] { return train->drivingState == Loco::DrivingState::ReadyForDeparture; }, 20));
  EXPECT_GT(plovik::Accounting::acc->currentMoney, before);
  train->Interact();
  ASSERT_TRUE(RunUntil([&] { return !train; }, 60)) << "the train never left";
  // +7,500 for the stop, +5,000 for the right shed.
  EXPECT_EQ(plovik::Accounting::acc->currentMoney - before, 12500);
}

// Track is joined at a shed's mouth, and the samples of a track that starts
// there land a rounding error to either side of it: the shed's box begins just
// behind the mouth, wherever the shed stands and whichever way it faces.
TEST_F(TrainScene, AShedsMouthLiesOutsideItsBoxWhereverItStands) {
  const std::vector<scenes::ShedData> sheds = {{"A", {-355, -40}, 90, {}},  {"B", {335, 50}, 270, {}},
                                               {"C", {-305, 165}, 180, {}}, {"D", {45, -395}, 0, {}},
                                               {"E", {-375, 230}, 90, {}},  {"F", {-325, 400}, 90, {}}};
  scenes::AddSheds(World(), sheds);
  Frames(2);
  for (const scenes::ShedData& d : sheds) {
    LocoShed& shed = Shed(d.name.c_str());
    const glm::vec3 mouth(d.position.x, 0, d.position.y);
    const float yaw = glm::radians(d.yaw);
    const glm::vec3 forward(std::sin(yaw), 0, std::cos(yaw));
    EXPECT_FALSE(shed.IsPointInShed(mouth)) << d.name;
    EXPECT_FALSE(shed.IsPointInShed(mouth - forward * 0.01f)) << d.name;
    EXPECT_FALSE(shed.IsPointInShed(mouth + forward * 2.0f)) << d.name;
    EXPECT_TRUE(shed.IsPointInShed(mouth - forward * 3.0f)) << d.name;
  }
}

TEST_F(TrainScene, TrainsMeetingHeadOnExplodeAndLeaveStains) {
  LayTrack();
  if (plovik::Scheduler::s) plovik::Scheduler::s->SetEnabled(false);
  gm->gameMode = GameManager::GameMode::play;
  eng::Ref<Loco> a = Send(Shed("West"), Shed("East"), 3, nullptr);
  eng::Ref<Loco> b = Send(Shed("East"), Shed("West"), 3, nullptr);
  ASSERT_TRUE(a && b);
  ASSERT_TRUE(RunUntil([&] { return a->crashed && b->crashed; }, 40));
  ASSERT_TRUE(World().FindObject("Explosion")) << "no explosion at the crash";
  Frames(6);
  Shot("trains_crash");
  // Clearing the wrecks leaves a stain where each train stood.
  auto* tm = plovik::TrainManager::tm.Get();
  gm->KillTrains();
  Frames(2);
  EXPECT_EQ(tm->stains.size(), 2u);
  Frames(240);
  Shot("trains_stains");
}

}  // namespace
}  // namespace scenetest
