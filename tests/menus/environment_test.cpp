// Day and night, lamps, rain, clouds, the world shadow, the sun and detail
// levels, on small scenes of their own.

#include "dispatch/game_cam.h"
#include "engine/animation/animator.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas.h"
#include "menus/cloud.h"
#include "menus/light_object.h"
#include "menus/mesh_lods.h"
#include "menus/night_cam.h"
#include "menus/night_day_panel.h"
#include "menus/night_level_ground.h"
#include "menus/night_manager.h"
#include "menus/night_overlay.h"
#include "menus/rain.h"
#include "menus/sun.h"
#include "menus/world_shadow.h"
#include "shell/game_manager.h"
#include "track/play_polygon.h"
#include "trains/train_shadow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using plovik::GameManager;
using GM = GameManager::GameMode;

constexpr double kStep = 1.0 / 60;

// Base for the tests below: an empty world with a fixed random seed, a clock stepped by hand and a
// GameManager that serves just to hold the mode. Tests add what they need, mostly through
// AddNight, and start the cycle with Play.
class Env : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clock, random seed and execution orders outlive a world, so they are set before the new one
    // is made. A fixed seed makes the random moments the same on every run.
    eng::Clock::Get().Reset();
    eng::Random::Seed(7);
    world_ = std::make_unique<eng::World>();
    eng::World::SetOrder<plovik::NightManager>(-10);
    eng::World::SetOrder<plovik::NightOverlay>(10);
    // Only its mode is read here; its own time-scale rules are not under test.
    gm_ = &World().Create("Level").Add<GameManager>();
    gm_->SetEnabled(false);
    gm_->gameMode = GM::idle;
  }
  void TearDown() override {
    // The world goes first, while the orders and the clock are still as its objects knew them. The
    // orders then return to 0 so that later tests in this process do not inherit them.
    world_.reset();
    eng::World::SetOrder<plovik::NightManager>(0);
    eng::World::SetOrder<plovik::NightOverlay>(0);
    eng::Clock::Get().Reset();
  }
  eng::World& World() { return *world_; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // The clock advances before the world runs, so components see the time step of this very
      // frame.
      eng::Clock::Get().BeginFrame(kStep);
      world_->RunFrame();
    }
  }
  // Returns the number of the frame, counted from 1, after which pred first held, or -1 when max
  // frames were not enough. Success is therefore a result above 0.
  template <class P>
  int FramesUntil(P pred, int max) {
    for (int i = 1; i <= max; ++i) {
      Frames(1);
      if (pred()) return i;
    }
    return -1;
  }
  /// Runs frames for about this many scaled seconds at time scale 1.
  void Seconds(double s) { Frames(static_cast<int>(std::lround(s / kStep))); }

  /// The manager and its four effects, as a level scene has them.
  void AddNight() {
    auto& area = World().Create("Area");
    area.Add<eng::MeshRenderer>().mesh = std::make_shared<eng::Mesh>();
    pp_ = &area.Add<plovik::PlayPolygon>();
    auto& camObj = World().Create("GameCam");
    // The height of 100 is what the rain test builds on: it expects the rain 20 below this camera,
    // at 80.
    camObj.GetTransform().SetPosition({0, 100, 0});
    gameCamera_ = &camObj.Add<eng::Camera>();
    // The camera's own moves are not under test: it stays where it is put.
    camObj.Add<plovik::GameCam>().SetEnabled(false);
    // Half the height of the view, so the overlay is expected to be 400 high.
    gameCamera_->orthographicSize = 200;
    manager_ = &World().Create("Night").Add<plovik::NightManager>();
    auto& nightCam = World().Create("NightCam");
    nightCam.Add<eng::Camera>().depth = 1;
    nightCam.Add<plovik::NightCam>();
    auto& ground = World().Create("NightGround");
    ground.Add<eng::MeshRenderer>();
    ground_ = &ground.Add<plovik::NightLevelGround>();
    // The overlay is a child of the game camera and moves with it; the pattern must then be
    // shifted the other way to seem fixed to the ground.
    auto& overlay = World().Create("Overlay", &camObj.GetTransform());
    overlay.Add<eng::MeshRenderer>();
    overlay_ = &overlay.Add<plovik::NightOverlay>();
    auto& notice = World().Create("Notice");
    notice.Add<eng::CanvasGroup>();
    panel_ = &notice.Add<plovik::NightDayPanel>();
  }
  // Red stands for the grey value. Blackness, as used in the notes below, is one minus this: grey
  // 0.67 is blackness 0.33.
  float GroundGrey() const { return ground_->m->color.x; }
  // Both the overlay and the night camera must be on; a night with just one of them counts as
  // hidden.
  bool NightShown() const { return overlay_->mr->Enabled() && plovik::NightCam::nc->c->Enabled(); }
  void Play() { gm_->gameMode = GM::play; }

  // Owns all the objects the pointers below refer to; they are valid until TearDown resets it.
  std::unique_ptr<eng::World> world_;
  GameManager* gm_ = nullptr;
  plovik::PlayPolygon* pp_ = nullptr;
  eng::Camera* gameCamera_ = nullptr;
  plovik::NightManager* manager_ = nullptr;
  plovik::NightLevelGround* ground_ = nullptr;
  plovik::NightOverlay* overlay_ = nullptr;
  plovik::NightDayPanel* panel_ = nullptr;
};

TEST_F(Env, OutsidePlayTheLevelIsDayWithTheNightHidden) {
  AddNight();
  Frames(2);
  EXPECT_EQ(manager_->state, 0);
  EXPECT_FLOAT_EQ(manager_->timeTillChange, -60);
  EXPECT_FALSE(overlay_->mr->Enabled());  // it showed itself at creation
  EXPECT_FALSE(plovik::NightCam::nc->c->Enabled());
  EXPECT_FLOAT_EQ(GroundGrey(), 0);
  // Longer than the 60 s to dusk, to show that the countdown stands still outside play.
  Seconds(100);
  EXPECT_EQ(manager_->state, 0);
}

// State 0 is day, 1 dusk, 2 night and 3 dawn. The first day lasts 60 s, the three dark phases 20 s
// each, and the next day 90 s, from 120 to 210. The night view is on through all three dark
// phases.
TEST_F(Env, PhasesFollowTheClockFromDuskAtSixtySeconds) {
  AddNight();
  Frames(1);
  Play();
  struct Phase {
    double at;
    int state;
    bool night;
  };
  // Checked half a second after each change.
  const Phase phases[] = {{59.5, 0, false},  {60.5, 1, true},   {80.5, 2, true}, {100.5, 3, true},
                          {120.5, 0, false}, {209.5, 0, false}, {210.5, 1, true}};
  double now = 0;
  for (const Phase& p : phases) {
    // The times in the table count from the start of play, so just the difference to the last
    // check is run.
    Seconds(p.at - now);
    now = p.at;
    EXPECT_EQ(manager_->state, p.state) << "at " << p.at;
    EXPECT_EQ(NightShown(), p.night) << "at " << p.at;
  }
}

TEST_F(Env, GroundDarkensOverDuskHoldsAtNightAndBlackensOverDawn) {
  AddNight();
  Frames(1);
  Play();
  Seconds(60.05);
  EXPECT_NEAR(GroundGrey(), 0.01f, 0.01f);  // blackness 0.99
  Seconds(10);
  // Halfway through dusk the blackness has fallen from 0.99 to 0.66, on its way to 0.33; the grey
  // is therefore 0.34.
  EXPECT_NEAR(GroundGrey(), 1 - (0.33f + 0.33f), 0.01f);
  Seconds(10);
  const float night = GroundGrey();
  EXPECT_NEAR(night, 0.67f, 0.01f);
  Seconds(10);
  EXPECT_FLOAT_EQ(GroundGrey(), night);
  Seconds(10.05);
  // Dawn starts near the night's value and runs the other way, from blackness 0.34 up to 1 when
  // the day begins.
  EXPECT_NEAR(GroundGrey(), 0.66f, 0.01f);  // blackness 0.34
  Seconds(19.9);
  EXPECT_NEAR(GroundGrey(), 0.0f, 0.01f);
}

TEST_F(Env, PausingAtNightGivesDayWithSixtySecondsToDusk) {
  AddNight();
  Frames(1);
  Play();
  Seconds(85);
  ASSERT_EQ(manager_->state, 2);
  gm_->gameMode = GM::pause;
  // One frame outside play is enough to reset the cycle; it must run, or the manager would never
  // see the pause.
  Frames(1);
  Play();
  EXPECT_EQ(manager_->state, 0);
  EXPECT_FALSE(NightShown());
  EXPECT_FLOAT_EQ(GroundGrey(), 0);
  Seconds(59.5);
  EXPECT_EQ(manager_->state, 0);
  Seconds(1);
  EXPECT_EQ(manager_->state, 1);
}

TEST_F(Env, TimeScaleSpeedsOrStopsTheCycle) {
  AddNight();
  Frames(1);
  Play();
  eng::Clock::Get().SetTimeScale(2.5f);
  // At scale 2.5 the 60 s to dusk pass in 24 s of frames. The extra half second brings the scaled
  // time to 61.25 s.
  Seconds(60.0 / 2.5 + 0.5);
  EXPECT_EQ(manager_->state, 1);
  // The mode is still play here, so it is the stopped clock alone that holds the countdown.
  eng::Clock::Get().SetTimeScale(0);
  const float before = manager_->timeTillChange;
  Seconds(100);
  EXPECT_EQ(manager_->state, 1);
  EXPECT_FLOAT_EQ(manager_->timeTillChange, before);
}

TEST_F(Env, NoticeShowsAtDuskAndDawnForThreeSeconds) {
  AddNight();
  auto& anim = panel_->GetObject().Add<eng::Animator>();
  panel_->a = &anim;
  Frames(1);
  EXPECT_FLOAT_EQ(panel_->cg->Alpha(), 0);
  Play();
  Seconds(60.5);
  EXPECT_FLOAT_EQ(panel_->cg->Alpha(), 0.6f);
  // Though visible, the notice must not catch clicks meant for the level beneath it.
  EXPECT_FALSE(panel_->cg->interactable);
  EXPECT_FALSE(panel_->cg->blocksRaycasts);
  Seconds(2.4);
  EXPECT_FLOAT_EQ(panel_->cg->Alpha(), 0.6f);
  // The notice came up at 60 s: at 62.9 s it still shows, at 63.1 s it is gone.
  Seconds(0.2);
  EXPECT_FLOAT_EQ(panel_->cg->Alpha(), 0);
  Seconds(37.5);  // dawn at 100 s
  EXPECT_FLOAT_EQ(panel_->cg->Alpha(), 0.6f);
}

TEST_F(Env, OverlayPatternStaysFixedToTheGroundWhileTheViewPansAndZooms) {
  AddNight();
  Frames(1);
  const float factor = overlay_->factor;
  EXPECT_FLOAT_EQ(factor, 1280.0f / 800.0f);
  EXPECT_FLOAT_EQ(overlay_->GetTransform().LocalScale().y, 400);
  // One tile of the pattern covers 128 units of ground, so a view 400 high shows 400 / 128 tiles.
  EXPECT_FLOAT_EQ(overlay_->m->textureScale.y, 400.0f / 128);
  // The offset counts tiles moved: x 128 gives 128 / 128 = 1, and z -64 gives -64 / 128 = -0.5.
  // The camera's z drives the texture's y.
  gameCamera_->GetTransform().SetPosition({128, 100, -64});
  Frames(1);
  EXPECT_FLOAT_EQ(overlay_->m->textureOffset.x, 1);
  EXPECT_FLOAT_EQ(overlay_->m->textureOffset.y, -0.5f);
  // Zooming out by 64 about the centre: the lower-left corner moves by
  // (-64 * factor, -64), and so does the pattern's origin.
  gameCamera_->orthographicSize = 264;
  Frames(1);
  // With a factor of 1.6 this is 1 - 64 * 1.6 / 128 = 0.2. In y the earlier -0.5 loses another 64
  // / 128 and becomes -1.
  EXPECT_FLOAT_EQ(overlay_->m->textureOffset.x, 1 - 64 * factor / 128);
  EXPECT_FLOAT_EQ(overlay_->m->textureOffset.y, -1);
  EXPECT_FLOAT_EQ(overlay_->m->textureScale.x, 2 * 264 * factor / 128);
  // With the camera at rest the offset must be exactly the same after more frames, so nothing may
  // add up from frame to frame.
  const glm::vec2 still = overlay_->m->textureOffset;
  Frames(3);
  EXPECT_EQ(overlay_->m->textureOffset, still);
}

TEST_F(Env, NightCameraFollowsTheGameCameraZoom) {
  AddNight();
  Frames(1);
  gameCamera_->orthographicSize = 321;
  Frames(1);
  EXPECT_FLOAT_EQ(plovik::NightCam::nc->c->orthographicSize, 321);
}

class Lamps : public Env {
 protected:
  plovik::LightObject& Lamp(float switchTime, bool constantOn = false, bool flickr = false) {
    // Fields are set before creation, as a scene does.
    auto& obj = World().Create("Lamp");
    obj.SetActive(false);
    obj.Add<eng::MeshRenderer>();
    // The first child of the lamp, which HaloShown reads by index; a child added before it would
    // break that.
    World().Create("Halo", &obj.GetTransform());
    auto& lo = obj.Add<plovik::LightObject>();
    lo.switchTime = switchTime;
    lo.constantOn = constantOn;
    lo.flickr = flickr;
    // The lamp starts here with its fields in place. Start-up replaces switchTime by a negative
    // moment, so callers read it back from the returned lamp.
    obj.SetActive(true);
    return lo;
  }
  static bool Lit(plovik::LightObject& lo) { return lo.GetObject().Get<eng::MeshRenderer>()->Enabled(); }
  static bool HaloShown(plovik::LightObject& lo) { return lo.GetObject().Child(0).ActiveSelf(); }
};

// AddNight is not called, so there is no manager. The lamp drops its own component and leaves the
// mesh and the halo lit as they were.
TEST_F(Lamps, WithoutADayNightManagerTheLampRemovesItself) {
  auto& obj = World().Create("Lamp");
  auto& mr = obj.Add<eng::MeshRenderer>();
  World().Create("Halo", &obj.GetTransform());
  obj.Add<plovik::LightObject>();
  Frames(1);
  EXPECT_EQ(obj.Get<plovik::LightObject>(), nullptr);
  EXPECT_TRUE(mr.Enabled());
  EXPECT_TRUE(obj.Child(0).ActiveSelf());
}

TEST_F(Lamps, LightsAtItsMomentInDuskAndGoesOutAtTheSameMomentOfDawn) {
  AddNight();
  // Lamps are created inside a scene assembly; here they come after the manager.
  for (int i = 0; i < 20; ++i) {
    auto& lo = Lamp(5);
    // The 5 given becomes a moment within one second of -5, counted back from the end of the
    // phase. Twenty lamps are made because the exact value is random.
    EXPECT_GE(lo.switchTime, -6.0f);
    EXPECT_LE(lo.switchTime, -4.0f);
    EXPECT_FALSE(Lit(lo));
    EXPECT_FALSE(HaloShown(lo));
  }
  auto& lo = Lamp(5);
  // Dusk ends 80 s after play starts, so a switchTime of -5 lights the lamp at 75 s.
  const double moment = 80 + lo.switchTime;  // seconds after play starts
  Frames(1);
  Play();
  Seconds(moment - 0.1);
  EXPECT_FALSE(Lit(lo));
  Seconds(0.2);
  EXPECT_TRUE(Lit(lo));
  EXPECT_TRUE(HaloShown(lo));
  // Dawn ends at 120 s. For -5 the target is 114.9 s and 75.1 s have passed, so 39.8 s are run.
  Seconds(120 + lo.switchTime - 0.1 - (moment + 0.1));  // to just before its moment in dawn
  EXPECT_TRUE(Lit(lo));
  Seconds(0.2);
  EXPECT_FALSE(Lit(lo));
  EXPECT_FALSE(HaloShown(lo));
}

TEST_F(Lamps, RandomMomentsFallTenToNineteenSecondsBeforeDuskEnds) {
  AddNight();
  for (int i = 0; i < 50; ++i) {
    // A switchTime of 0 asks for a random one. Whole seconds from -19 to -10 put the lighting
    // between 61 and 70 s after play starts.
    const float t = Lamp(0).switchTime;
    EXPECT_EQ(t, std::round(t));
    EXPECT_GE(t, -19.0f);
    EXPECT_LE(t, -10.0f);
  }
}

TEST_F(Lamps, ConstantLampStaysLitThroughDawnUntilDay) {
  AddNight();
  auto& lo = Lamp(5, true);
  Frames(1);
  Play();
  // An ordinary lamp with this switchTime would go out between 114 and 116 s; this one is still
  // lit at 119.5 s and goes out with the day at 120 s.
  Seconds(119.5);
  EXPECT_TRUE(Lit(lo));
  Seconds(1);
  EXPECT_FALSE(Lit(lo));
  EXPECT_FALSE(HaloShown(lo));
}

TEST_F(Lamps, FlickeringLampIsSteadilyLitAfterOneAndAQuarterSeconds) {
  AddNight();
  auto& lo = Lamp(5, false, true);
  const double moment = 80 + lo.switchTime;
  Frames(1);
  Play();
  Seconds(moment);
  int toggles = 0;
  bool prev = Lit(lo);
  for (int i = 0; i < 70; ++i) {  // 1.17 s
    Frames(1);
    toggles += Lit(lo) != prev;
    prev = Lit(lo);
    // The halo has to follow the mesh on each frame of the flicker, not merely at its end.
    EXPECT_EQ(HaloShown(lo), Lit(lo));
  }
  EXPECT_GE(toggles, 2);
  // Brings the time since the lamp's moment to about 1.37 s, past the 1.25 s of flicker; from here
  // one dark frame fails the test.
  Seconds(0.2);
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    ASSERT_TRUE(Lit(lo));
  }
}

class Weather : public Env {
 protected:
  // AddNight comes first because the rain hangs itself under the game camera. ps_ is set on the
  // way, so tests may read it once this returns.
  plovik::Rain& AddRain() {
    AddNight();
    auto& obj = World().Create("Rain");
    ps_ = &obj.Add<eng::ParticleSystem>();
    return obj.Add<plovik::Rain>();
  }
  eng::ParticleSystem* ps_ = nullptr;
};

TEST_F(Weather, RainHangsBelowTheCameraAndStartsDry) {
  auto& rain = AddRain();
  EXPECT_EQ(rain.GetTransform().Parent(), &gameCamera_->GetTransform());
  EXPECT_FLOAT_EQ(rain.GetTransform().Position().y, 80);
  EXPECT_FALSE(ps_->emitting);
  EXPECT_FLOAT_EQ(ps_->rate, 2);
  // The first shower is due after 120 to 359 s, which is why the tests below shorten the wait by
  // hand.
  EXPECT_GE(rain.nextPhaseTime, 120);
  EXPECT_LE(rain.nextPhaseTime, 359);
}

TEST_F(Weather, AShowerRisesDiesAwayAndEnds) {
  auto& rain = AddRain();
  Play();
  // Less than one frame of 1/60 s, so the next frame in play changes the phase and the shower
  // starts.
  rain.nextPhaseTime = 0.001f;
  Frames(1);
  ASSERT_TRUE(ps_->emitting);
  EXPECT_FLOAT_EQ(rain.rainIntensity, 2);
  EXPECT_GE(rain.goalIntensity, 80);
  EXPECT_LE(rain.goalIntensity, 200);
  const float delay = rain.intensityChangeDelay;
  // Until intensityChangeDelay has run out the rate stays at its starting value of 2.
  Seconds(delay - 0.1);
  EXPECT_FLOAT_EQ(ps_->rate, 2);
  Seconds(30);
  EXPECT_GT(ps_->rate, 20);
  // End the shower: the rate falls, is held at 2 for 5 s, then stops.
  rain.nextPhaseTime = 0.001f;
  const int frames = FramesUntil([&] { return rain.awaitingOff; }, 60 * 200);
  ASSERT_GT(frames, 0);
  EXPECT_FLOAT_EQ(ps_->rate, 2);
  EXPECT_TRUE(ps_->emitting);
  // The 5 s hold is checked from both sides: still raining after 4.9 s, stopped after 5.1 s.
  Seconds(4.9);
  EXPECT_TRUE(ps_->emitting);
  Seconds(0.2);
  EXPECT_FALSE(ps_->emitting);
  EXPECT_FLOAT_EQ(rain.rainIntensity, 0);
}

TEST_F(Weather, BuildModeStopsTheDropsAndTheSkyStaysDryUntilTheNextShower) {
  auto& rain = AddRain();
  Play();
  rain.nextPhaseTime = 0.001f;
  Seconds(20);
  ASSERT_TRUE(ps_->emitting);
  gm_->gameMode = GM::build;
  Frames(1);
  EXPECT_FALSE(ps_->emitting);
  const float left = rain.nextPhaseTime;
  Seconds(10);
  // Outside play the wait for the next phase does not count down.
  EXPECT_FLOAT_EQ(rain.nextPhaseTime, left);
  Play();
  Seconds(10);
  EXPECT_FALSE(ps_->emitting);
  // The intensity survives build mode although no drops fall; the emitter waits for the next
  // shower to be switched on again.
  EXPECT_GT(rain.rainIntensity, 0);
}

TEST_F(Weather, DropsFitTheZoom) {
  auto& rain = AddRain();
  Play();
  rain.nextPhaseTime = 0.001f;
  gameCamera_->orthographicSize = 120;
  Frames(1);
  EXPECT_FLOAT_EQ(ps_->radius, 250);
  // In both ranges the smaller size is two thirds of the larger: 2 * 2/3 = 1.333 and 160 * 2/3 =
  // 106.67. Speeds are negative, so the larger size is in max.
  EXPECT_NEAR(ps_->lifetime.min, 1.333f, 0.001f);
  EXPECT_FLOAT_EQ(ps_->lifetime.max, 2);
  EXPECT_NEAR(ps_->startSpeed.min, -106.67f, 0.01f);
  EXPECT_FLOAT_EQ(ps_->startSpeed.max, -160);
  gameCamera_->orthographicSize = 470;
  Frames(1);
  EXPECT_FLOAT_EQ(ps_->radius, 820);
  EXPECT_FLOAT_EQ(ps_->startSpeed.max, -320);
}

// The stronger wind axis decides the edge, and the cloud starts on the side the wind comes from:
// wind (-7, 5) blows towards -x, so x is 100. When both are equal, as in (5, 5), z decides.
TEST_F(Weather, CloudsReturnAtTheUpwindEdge) {
  AddNight();
  pp_->minExt = {-100, 0, -50};
  pp_->maxExt = {100, 0, 50};
  pp_->center = {0, 2, 0};
  struct Case {
    glm::vec3 wind;
    bool xFixed;
    float fixedValue;
  };
  const Case cases[] = {{{1, 0, 0.5f}, true, -100},
                        {{-7, 0, 5}, true, 100},
                        {{0, 0, -1}, false, 50},
                        {{5, 0, 5}, false, -50},
                        {{-6, 0, -6}, false, 50}};
  for (const Case& c : cases) {
    pp_->windDir = c.wind;
    // The place along the edge is random, so several clouds are made for each wind.
    for (int i = 0; i < 5; ++i) {
      auto& cloud = World().Create("Cloud").Add<plovik::Cloud>();
      const glm::vec3 p = cloud.GetTransform().Position();
      // 5 above the centre of the play area, which was set to a height of 2.
      EXPECT_FLOAT_EQ(p.y, 7);
      if (c.xFixed) {
        EXPECT_FLOAT_EQ(p.x, c.fixedValue);
        EXPECT_GE(p.z, -50);
        EXPECT_LE(p.z, 50);
      } else {
        EXPECT_FLOAT_EQ(p.z, c.fixedValue);
        EXPECT_GE(p.x, -100);
        EXPECT_LE(p.x, 100);
      }
    }
  }
}

TEST_F(Weather, ACloudDriftsOffAndComesBackOnlyOutOfSight) {
  AddNight();
  pp_->minExt = {-100, 0, -50};
  pp_->maxExt = {100, 0, 50};
  pp_->windDir = {10, 0, 0};
  auto& obj = World().Create("Cloud");
  auto& mr = obj.Add<eng::MeshRenderer>();
  auto& cloud = obj.Add<plovik::Cloud>();
  Play();
  Seconds(5);
  // Wind 10 moves the cloud one unit a second: from -100 it reaches -95 after 5 s.
  EXPECT_NEAR(cloud.GetTransform().Position().x, -95, 0.05f);
  gm_->gameMode = GM::build;
  Frames(1);
  EXPECT_FALSE(mr.Enabled());
  Play();
  Frames(1);
  EXPECT_TRUE(mr.Enabled());
  // Past the far edge for more than 5 s: back at the start (no mesh, so no camera sees it).
  cloud.GetTransform().SetPosition({101, 5, 0});
  Seconds(4.9);
  EXPECT_GT(cloud.GetTransform().Position().x, 101);
  Seconds(0.2);
  // The tolerance of 0.2 leaves room for the drift between the cloud's return and the check, at
  // most about a tenth of a second.
  EXPECT_NEAR(cloud.GetTransform().Position().x, -100, 0.2f);
}

TEST_F(Weather, SunStandsHighBesideThePlayArea) {
  AddNight();
  pp_->minExt = {-30, 0, -40};
  pp_->maxExt = {30, 0, 40};
  pp_->GetObject().GetTransform().SetPosition({10, 0, 0});
  auto& sun = World().Create("Sun").Add<plovik::Sun>();
  EXPECT_EQ(plovik::Sun::s.Get(), &sun);
  const glm::vec3 p = sun.GetTransform().Position();
  // Measured from the play area's own position, x 10, and not from the middle of its extents,
  // which is 0.
  EXPECT_FLOAT_EQ(p.x, 10 - 200);
  EXPECT_FLOAT_EQ(p.y, 200);
  EXPECT_FLOAT_EQ(p.z, 200);
  const glm::vec3 e = sun.GetTransform().EulerAngles();
  EXPECT_NEAR(e.x, 45, 0.01f);
  EXPECT_NEAR(e.y, 135, 0.01f);
}

TEST_F(Weather, WorldShadowSlidesInEveryModeWithScaledTime) {
  auto& obj = World().Create("Shadow");
  obj.Add<eng::MeshRenderer>().SetMaterial(std::make_shared<eng::Material>());
  auto& ws = obj.Add<plovik::WorldShadow>();
  EXPECT_LE(std::abs(ws.movement.x), 0.02f);
  EXPECT_LE(std::abs(ws.movement.y), 0.02f);
  // The mode is still idle and no night was added, so the shadow must move without play. At 0.02 a
  // second at most, ten seconds shift it by no more than 0.2.
  Seconds(10);
  const glm::vec2 offset = obj.Get<eng::MeshRenderer>()->materials[0]->textureOffset;
  EXPECT_NEAR(offset.x, ws.movement.x * 10, 1e-4f);
  EXPECT_NEAR(offset.y, ws.movement.y * 10, 1e-4f);
}

TEST_F(Weather, DetailObjectsShowOnlyWhenZoomedInBelowTheirSize) {
  AddNight();
  auto& near = World().Create("Near");
  auto& far = World().Create("Far");
  auto& stray = World().Create("Stray");
  near.SetActive(false);
  stray.SetActive(false);
  auto& holder = World().Create("Lods");
  holder.SetActive(false);
  auto& lods = holder.Add<plovik::MeshLODs>();
  lods.g = {&near, &far, &stray};
  // Two sizes for three objects: the third has no partner and must keep the state the scene gave
  // it.
  lods.d = {150, 300};
  // The holder was inactive while the lists were filled, so the squared sizes are worked out from
  // the finished lists.
  holder.SetActive(true);
  ASSERT_EQ(lods.sqrD.size(), 2u);
  // The sizes are compared about once a second, so nothing has changed after 0.9 s and the first
  // result shows at 1.1 s.
  Seconds(0.9);
  EXPECT_FALSE(near.ActiveSelf());  // not checked yet: as the scene left them
  EXPECT_TRUE(far.ActiveSelf());
  Seconds(0.2);
  EXPECT_FALSE(near.ActiveSelf());  // camera at 200
  EXPECT_TRUE(far.ActiveSelf());
  EXPECT_FALSE(stray.ActiveSelf());
  gameCamera_->orthographicSize = 120;
  Seconds(1.1);
  EXPECT_TRUE(near.ActiveSelf());
  EXPECT_TRUE(far.ActiveSelf());
  EXPECT_FALSE(stray.ActiveSelf());  // no size: left alone
  // Above both 150 and 300, so the two sized objects are hidden; at 120 both were shown, and at
  // 200 just the second.
  gameCamera_->orthographicSize = 350;
  Seconds(1.1);
  EXPECT_FALSE(near.ActiveSelf());
  EXPECT_FALSE(far.ActiveSelf());
}

}  // namespace

namespace {

TEST_F(Weather, TrainShadowsFallAwayFromTheSun) {
  AddNight();
  pp_->minExt = {-30, 0, -40};
  pp_->maxExt = {30, 0, 40};
  auto& sun = World().Create("Sun").Add<plovik::Sun>();
  auto& body = World().Create("Body");
  body.GetTransform().SetPosition({20, 0, 0});
  auto& shadowObj = World().Create("Shadow", &body.GetTransform());
  shadowObj.Add<eng::MeshRenderer>();
  shadowObj.Add<plovik::TrainShadow>();
  Frames(2);
  const glm::vec3 s = sun.GetTransform().Position();
  // The height is left out before normalising, so the direction has length 1 on the ground and k
  // alone sets how far the shadow falls.
  const glm::vec3 toSun = glm::normalize(glm::vec3(s.x - 20, 0, s.z));
  // Rotation().x is the quaternion's x part, about 0.146 for the angles 45 and 135, not the pitch.
  // That gives (90 - 0.146) / 66 = 1.36; the pitch would give 0.68.
  const float k = (90 - sun.GetTransform().Rotation().x) / 66;
  EXPECT_NEAR(k, 1.36f, 0.01f);
  const glm::vec3 p = shadowObj.GetTransform().Position();
  EXPECT_NEAR(p.x, 20 - toSun.x * k, 1e-3f);
  // The body stands at z 0, so the shadow's z is the shift itself, away from the sun.
  EXPECT_NEAR(p.z, -toSun.z * k, 1e-3f);
  EXPECT_NEAR(p.y, 0.5f, 1e-3f);
}

}  // namespace
