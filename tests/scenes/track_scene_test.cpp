// The track network drawn with the level's own templates: laid, forked,
// signalled, then played; and the look checked on screen.

#include "app_fixture.h"
#include "construction/build_manager.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "scenes/execution_order.h"
#include "scenes/track_templates.h"
#include "shell/accounting.h"
#include "shell/game_manager.h"
#include "track/rail_point.h"
#include "track/rail_segment.h"
#include "track/signal.h"
#include "track/switch.h"
#include "track_lay.h"

namespace {

using plovik::BuildManager;
using plovik::GameManager;

class TrackScene : public scenetest::AppFixture {
 protected:
  // The game mode is set after the assembly's scope ends and before the first frames run, so those
  // two frames already run in build mode. The build manager is fetched after them.
  void SetUp() override {
    AppFixture::SetUp();
    scenes::SetExecutionOrder();
    eng::World& w = World();
    {
      eng::World::Assembly a(w);
      eng::Object& camObj = w.Create("Camera");
      camObj.GetTransform().SetPosition({0, 300, 0});
      camObj.GetTransform().SetEulerAngles({90, 0, 0});
      cam = &camObj.Add<eng::Camera>();
      cam->orthographicSize = 70;
      cam->farClip = 1000;
      cam->clearColor = {0.9f, 0.88f, 0.82f, 1};
      gm = &w.Create("GameManager").Add<GameManager>();
      w.Create("Accounting").Add<plovik::Accounting>();
      scenes::TrackSceneOptions o;
      o.playArea = {{-110, -65}, {110, -65}, {110, 65}, {-110, 65}};
      scenes::AddTrackNetwork(w, o);
    }
    gm->gameMode = GameManager::GameMode::build;
    Frames(2);
    bm = BuildManager::bm.Get();
    ASSERT_TRUE(bm);
  }

  // Skips entries that test false, so the count can be lower than the list's size.
  int Live(const auto& list) const {
    int n = 0;
    for (const auto& r : list)
      if (r) ++n;
    return n;
  }

  eng::Camera* cam = nullptr;
  eng::Ref<GameManager> gm;
  BuildManager* bm = nullptr;
};

TEST_F(TrackScene, AForkedLineShowsPencilRailsASwitchAndASignal) {
  scenetest::LayForkedLine(*app, *bm);
  // The fixed piece and the three built after it make four; more are allowed.
  EXPECT_GE(Live(gm->railSegments), 4);
  EXPECT_EQ(Live(gm->switches), 1);
  // The point lies halfway along the straight leg, which runs from the fork at x = 0 to x = 60.
  bm->StartSignalBuild(glm::vec3(30, 0, 0));
  bm->IdleSignalBuild();
  Frames(5);
  EXPECT_EQ(Live(gm->signals), 1);
  Shot("track_scene_build");
  gm->ToggleGameMode(GameManager::GameMode::play);
  Frames(30);
  Shot("track_scene_play");
  // A rail of the straight track is dark pencil; the paper beside it is light.
  const eng::PixelImage img = app->GetRenderer().ReadPixels();
  // Reads the red channel down one pixel column, 2 * reach + 1 rows high, and keeps the lowest
  // value. The point must lie within the image's width, as only the row is clamped.
  auto darkest = [&](glm::vec3 p, int reach) {
    glm::vec3 s = cam->WorldToScreenPoint(p);
    int d = 255;
    for (int dy = -reach; dy <= reach; ++dy) {
      int y = std::clamp(static_cast<int>(s.y) + dy, 0, img.size.y - 1);
      d = std::min(d, img.Pixel(static_cast<int>(s.x), y).x);
    }
    return d;
  };
  // A reach of 12 scans 25 rows, enough to cross a rail beside the centre line.
  EXPECT_LT(darkest({-30, 0, 0}, 12), 140) << "no rail on the drawn track";
  // Here the darkest of seven pixels must still be light, so one inked pixel fails it.
  EXPECT_GT(darkest({-30, 0, -30}, 3), 180) << "paper is not light";
}

}  // namespace
