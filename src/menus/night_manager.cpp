/*
 * Steps through four phases on a timer during play mode and pushes each change to the night
 * camera, overlay, ground mask and notice, skipping absent ones. Outside play mode it returns to
 * day once, then idles until play resumes. The timer starts at minus the phase length, and
 * reaching 0 starts the next phase.
 */
#include "menus/night_manager.h"

#include "engine/core/clock.h"
#include "menus/night_cam.h"
#include "menus/night_day_panel.h"
#include "menus/night_level_ground.h"
#include "menus/night_overlay.h"
#include "shell/game_manager.h"
#include "tutorial/tutorial_manager.h"

#include <cmath>

namespace plovik {

eng::Ref<NightManager> NightManager::n;

namespace {

constexpr int kDay = 0;
constexpr int kDusk = 1;
constexpr int kDawn = 3;
constexpr float kResetTime = -60;

void ShowNight(bool show) {
  if (NightCam::nc) {
    if (show)
      NightCam::nc->EnableRender();
    else
      NightCam::nc->DisableRender();
  }
  if (NightOverlay::no) {
    if (show)
      NightOverlay::no->Show();
    else
      NightOverlay::no->Hide();
  }
}

void SetGround(float blackness) {
  if (NightLevelGround::nlg) NightLevelGround::nlg->SetBlackness(blackness);
}

}  // namespace

void NightManager::OnCreate() {
  n = this;
  lightCasters.clear();
  hasDayNight = true;
}

// A tutorial has no day and night; its driver may be created after this.
void NightManager::OnStart() {
  if (!TutorialManager::tm) return;
  hasDayNight = false;
  SetEnabled(false);
}

void NightManager::AddLightCaster(eng::Object& go) { lightCasters.emplace_back(&go); }

void NightManager::Tick() {
  const bool playing = GameManager::gm && GameManager::gm->gameMode == GameManager::GameMode::play;
  if (hasDayNight && playing) {
    RunCycle();
    return;
  }
  // RunCycle clears the flag, so the reset happens once per departure from play mode.
  if (!reset) ResetToDay();
}

void NightManager::RunCycle() {
  reset = false;
  timeTillChange += eng::Clock::Get().DeltaTime();
  // Falls from 1 to 0 as the phase runs: with 20 seconds, -20 gives 1 and -5 gives 0.25.
  const float progress = std::abs(timeTillChange / phaseTime);
  // Dusk therefore lowers the blackness from 0.99 to 0.33, and dawn raises it from 0.34 back to 1.
  if (state == kDusk) SetGround(0.33f + 0.66f * progress);
  if (state == kDawn) SetGround(1.0f - 0.66f * progress);
  if (timeTillChange >= 0) AdvancePhase();
}

void NightManager::AdvancePhase() {
  state = (state + 1) % 4;
  if (state == kDay) {
    timeTillChange = -kDayLength;
    ShowNight(false);
    return;
  }
  if (NightDayPanel::ndp) {
    if (state == kDusk) NightDayPanel::ndp->SetDayNight();
    if (state == kDawn) NightDayPanel::ndp->SetNightDay();
  }
  ShowNight(true);
  timeTillChange = -phaseTime;
}

void NightManager::ResetToDay() {
  reset = true;
  ShowNight(false);
  SetGround(1);
  state = kDay;
  // The first day after a reset lasts 60 seconds, against 90 for later ones.
  timeTillChange = kResetTime;
}

}  // namespace plovik
