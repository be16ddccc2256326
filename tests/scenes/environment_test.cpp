// Level 1 dressed with its weather and day/night effects, drawn headless:
// day, dusk, night with rain, and what the night does to the picture.

#include "scenes/environment.h"
#include "app_fixture.h"
#include "dispatch/game_cam.h"
#include "engine/core/clock.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "menus/light_object.h"
#include "menus/night_cam.h"
#include "menus/night_manager.h"
#include "menus/night_overlay.h"
#include "menus/rain.h"
#include "scenes/execution_order.h"
#include "scenes/level_data.h"
#include "scenes/level_scene.h"
#include "scenes/scenery.h"
#include "scenes/track_templates.h"
#include "shell/game_manager.h"

namespace {

using GM = plovik::GameManager::GameMode;

class EnvironmentScene : public scenetest::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    scenes::SetExecutionOrder();
    const auto level = ShippedLevel("level01.json");
    ASSERT_TRUE(level);
    {
      eng::World::Assembly assembly(World());
      scenes::AddLevelState(World(), *level);
      scenes::AddGround(World(), *level);
      scenes::AddScenery(World(), *level);
      scenes::AddPlayArea(World(), level->area, level->surfaceHeight);
      scenes::AddGameCamera(World(), *level);
      scenes::AddEnvironment(World(), *level);
    }
    Frames(2);
  }
  plovik::NightManager& Night() { return *plovik::NightManager::n; }
  void Play() { plovik::GameManager::gm->gameMode = GM::play; }
  /// Plays on to this many seconds after play started (time scale 1).
  void PlayTo(double seconds) {
    Frames(static_cast<int>(std::lround((seconds - played_) * 60)));
    played_ = seconds;
  }
  /// Mean brightness (0..255) of the screen's middle.
  double MeanCentre() {
    const eng::PixelImage img = eng::Renderer::Current()->ReadPixels();
    double sum = 0;
    int n = 0;
    for (int y = img.size.y / 4; y < 3 * img.size.y / 4; y += 4)
      for (int x = img.size.x / 4; x < 3 * img.size.x / 4; x += 4) {
        const glm::ivec4 p = img.Pixel(x, y);
        sum += (p.x + p.y + p.z) / 3.0;
        ++n;
      }
    return sum / n;
  }
  /// How much darker the middle of the screen is with the night drawn than
  /// without it, in the same frame; the picture without it in unshaded_.
  double ShadeAmount() {
    auto* overlay = plovik::NightOverlay::no.Get();
    auto* cam = plovik::NightCam::nc->c.Get();
    const bool shown = overlay->mr->Enabled();
    const bool rendering = cam->Enabled();
    overlay->Hide();
    app->Step(true);
    const glm::vec3 hold = plovik::GameCam::gc->GetTransform().Position();
    unshaded_ = MeanCentre();
    if (shown) overlay->Show();
    cam->SetEnabled(rendering);
    eng::Clock::Get().SetTimeScale(0);  // the same world, drawn again
    app->Step(true);
    eng::Clock::Get().SetTimeScale(1);
    EXPECT_EQ(plovik::GameCam::gc->GetTransform().Position(), hold);
    return unshaded_ - MeanCentre();
  }
  double played_ = 0;
  double unshaded_ = 0;
};

TEST_F(EnvironmentScene, NightHatchesThePaperAndLampsStayLit) {
  Play();
  app->Step(true);
  Shot("env_day");
  PlayTo(70);  // halfway through dusk
  ASSERT_EQ(Night().state, 1);
  const double duskShade = ShadeAmount();
  Shot("env_dusk");
  // A shower at night.
  auto* rain = World().FindComponent<plovik::Rain>();
  ASSERT_NE(rain, nullptr);
  rain->nextPhaseTime = 0.01f;
  PlayTo(90);
  ASSERT_EQ(Night().state, 2);
  EXPECT_TRUE(rain->GetObject().Get<eng::ParticleSystem>()->emitting);
  const double nightShade = ShadeAmount();
  Shot("env_night_rain");
  EXPECT_GT(duskShade, 2);
  EXPECT_GT(nightShade, duskShade + 2);
  // Pencil, not a dark filter: most of the paper's light is kept.
  EXPECT_LT(nightShade, 0.3 * unshaded_);
  int lit = 0;
  for (auto* lamp : World().FindComponents<plovik::LightObject>()) lit += lamp->GetObject().Child(0).ActiveSelf();
  EXPECT_GT(lit, 0);
  // Leaving play: day again.
  plovik::GameManager::gm->gameMode = GM::idle;
  Frames(1);
  EXPECT_FALSE(plovik::NightOverlay::no->mr->Enabled());
  EXPECT_NEAR(ShadeAmount(), 0, 0.01);
}

TEST_F(EnvironmentScene, ABlackNightTextureLeavesThePictureUnchanged) {
  Play();
  Frames(1);
  // Night shown by day, while the mask is still fully black: nothing may change.
  plovik::NightCam::nc->EnableRender();
  plovik::NightOverlay::no->Show();
  ASSERT_EQ(Night().state, 0);
  EXPECT_NEAR(ShadeAmount(), 0, 0.01);
}

}  // namespace
