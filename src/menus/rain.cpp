/*
 * Alternates dry spells and showers with a countdown that runs in play mode. NextPhase picks the
 * goal and the speed, MoveIntensity blends the emission rate towards that goal, and HoldNearEnd
 * cuts the long tail of a fading shower short. While drops are emitted, FitToZoom refits the
 * emitter to the camera on each tick.
 */
#include "menus/rain.h"

#include "dispatch/game_cam.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "shell/game_manager.h"

#include <algorithm>

namespace plovik {

namespace {

constexpr float kDrizzle = 2;
/// Below this a dying shower is held at a drizzle before it stops.
constexpr float kNearlyDry = 10;
constexpr float kLastDrizzleSeconds = 5;

float Dt() { return eng::Clock::Get().DeltaTime(); }

}  // namespace

void Rain::OnCreate() {
  ps = GetObject().Get<eng::ParticleSystem>();
  SetRate(kDrizzle);
  if (ps) ps->emitting = false;
  nextPhaseTime = static_cast<float>(eng::Random::Range(120, 360));
  if (!GameCam::gc) return;
  GetTransform().SetParent(&GameCam::gc->GetTransform(), false);
  GetTransform().SetLocalPosition(glm::vec3(0.0f));
  // Subtracted from the world position, so the drop is straight down however the camera is turned.
  GetTransform().SetPosition(GetTransform().Position() - glm::vec3(0, kCameraDrop, 0));
}

void Rain::SetRate(float rate) {
  pc = rate;
  if (ps) ps->rate = rate;
}

void Rain::Tick() {
  if (!ps) return;
  const bool playing = GameManager::gm && GameManager::gm->gameMode == GameManager::GameMode::play;
  // Outside play the phase timer and the fade stand still as well.
  if (!playing) {
    if (ps->emitting) ps->emitting = false;
    return;
  }
  const float dt = Dt();
  nextPhaseTime -= dt;
  if (nextPhaseTime < 0) NextPhase();
  // Only a falling intensity qualifies, since a rising one is below its goal. HoldNearEnd sets
  // exactly kDrizzle, which fails the first test, so the hold starts once per shower.
  if (rainIntensity > kDrizzle && rainIntensity < kNearlyDry && rainIntensity > goalIntensity) HoldNearEnd();
  if (rainIntensity != goalIntensity) MoveIntensity(dt);
  if (ps->emitting) FitToZoom();
}

void Rain::NextPhase() {
  if (rainIntensity > 0) {
    goalIntensity = 0;
    nextPhaseTime = eng::Random::Range(60.0f, 180.0f);
    changeSpeed = eng::Random::Range(10.0f, 20.0f) / 100;
    return;
  }
  nextPhaseTime = static_cast<float>(eng::Random::Range(60, 120));
  goalIntensity = eng::Random::Range(80.0f, 200.0f);
  changeSpeed = eng::Random::Range(0.05f, 0.10f);
  intensityChangeDelay = eng::Random::Range(5.0f, 10.0f);
  rainIntensity = kDrizzle;
  SetRate(kDrizzle);
  ps->emitting = true;
}

void Rain::HoldNearEnd() {
  rainIntensity = kDrizzle;
  awaitingOff = true;
  intensityChangeDelay = kLastDrizzleSeconds;
  SetRate(kDrizzle);
}

void Rain::MoveIntensity(float dt) {
  if (intensityChangeDelay > 0) {
    intensityChangeDelay -= dt;
    return;
  }
  // The last drizzle has run out. Jumping to 0 makes the intensity equal the goal, which a
  // proportional blend would only creep towards.
  if (awaitingOff) {
    awaitingOff = false;
    rainIntensity = 0;
    ps->emitting = false;
  }
  // The step shrinks with the remaining distance: from 2 to a goal of 102 at speed 0.05 and dt
  // 0.02 it adds 0.1. The cap at 1 prevents overshoot on a long frame.
  rainIntensity += (goalIntensity - rainIntensity) * std::min(1.0f, dt * changeSpeed);
  SetRate(rainIntensity);
}

void Rain::FitToZoom() {
  if (!GameCam::gc || !GameCam::gc->c) return;
  // Size 120 gives a = 0, radius 250 and lifetimes up to 2; size 470 gives a = 1, radius 820 and
  // lifetimes up to 3.
  const float a = (GameCam::gc->c->orthographicSize - 120) / 350;
  ps->radius = 570 * a + 250;
  lifetime = {(a + 2) / 1.5f, a + 2};
  speed = {(-160 * a - 160) / 1.5f, -160 * a - 160};
  ps->lifetime = lifetime;
  ps->startSpeed = speed;
}

}  // namespace plovik
