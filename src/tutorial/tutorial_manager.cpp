/*
 * Works through the list of steps from Tick, one step at a time. After a short opening wait it
 * shows the first instructions and moves the camera; the current step is polled each frame, and a
 * finished one is deactivated before its successor shows its instructions. All of this shares
 * currentStepID, which equals the number of steps once the tutorial is through. The loss check
 * runs apart from the steps, so it still works after the last one.
 */
#include "tutorial/tutorial_manager.h"

#include "dispatch/game_cam.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "shell/game_manager.h"
#include "shell/loading_screen.h"
#include "shell/major_tom.h"
#include "track/play_polygon.h"
#include "tutorial/t_step.h"
#include "tutorial/t_win_condition.h"

namespace plovik {

eng::Ref<TutorialManager> TutorialManager::tm;

namespace {

bool SceneChanging() { return LoadingScreen::ls && LoadingScreen::ls->loading; }

/// Where the camera looks from at the opening, relative to the play area's centre.
constexpr glm::vec3 kOpeningOffset{0, 100, -50};

}  // namespace

void TutorialManager::OnCreate() {
  tm = this;
  blockBuild = true;
  steps.clear();
  // The order in which the engine returns the children is the order in which the steps are played.
  for (TStep* s : GetObject().GetAllInChildren<TStep>(false)) steps.emplace_back(s);
}

void TutorialManager::Tick() {
  if (currentStepID < static_cast<int>(steps.size())) {
    Opening_();
    // While the pause menu is up a step change would undo its time stop.
    if (!TWinCondition::GamePaused()) Advance_();
  }
  LossWatch_();
}

void TutorialManager::Opening_() {
  if (debugTrigger || SceneChanging()) return;
  if (startDelay <= kOpeningDelay) {
    startDelay += eng::Clock::Get().DeltaTime();
    return;
  }
  if (auto& step = steps[static_cast<std::size_t>(currentStepID)]) step->ShowInstructions();
  if (GameCam::gc && PlayPolygon::pp) GameCam::gc->AutoMoveToPosition(PlayPolygon::pp->center + kOpeningOffset);
  debugTrigger = true;
}

void TutorialManager::Advance_() {
  auto& step = steps[static_cast<std::size_t>(currentStepID)];
  // A step whose reference is null counts as done, so the index moves past it instead of stopping
  // there.
  if (step && !step->Complete()) return;
  if (step) step->Deactivate();
  ++currentStepID;
  if (currentStepID < static_cast<int>(steps.size()))
    if (auto& next = steps[static_cast<std::size_t>(currentStepID)]) next->ShowInstructions();
}

void TutorialManager::LossWatch_() {
  // No reload is requested while a loading screen is busy, though lost may stay set for several
  // frames.
  if (!GameManager::gm || !GameManager::gm->lost || SceneChanging() || !MajorTom::mt) return;
  MajorTom::mt->LoadNewLevel(GetWorld().ActiveSceneIndex());
}

void TutorialManager::ActivateStep() {
  if (currentStepID < 0 || currentStepID >= static_cast<int>(steps.size())) return;
  if (auto& step = steps[static_cast<std::size_t>(currentStepID)]) step->Activate();
}

void TutorialManager::BackToMenu() {
  if (MajorTom::mt) MajorTom::mt->LoadNewLevel(kLevelSelectionScene);
}

void TutorialManager::OnDestroyed() {
  if (tm == this) tm = nullptr;
  // Runs whenever the manager goes away, whichever step was reached. With unlockedLevels at 1 it
  // becomes 2 and is saved; from 2 upwards nothing is written.
  if (!MajorTom::mt || MajorTom::mt->unlockedLevels > 1) return;
  ++MajorTom::mt->unlockedLevels;
  MajorTom::mt->SaveSettings();
}

}  // namespace plovik
