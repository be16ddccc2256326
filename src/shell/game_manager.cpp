#include "shell/game_manager.h"

#include "engine/core/clock.h"
#include "shell/accounting.h"
#include "shell/loading_screen.h"
#include "shell/major_tom.h"
#include "shell/prefs.h"

namespace plovik {

eng::Ref<GameManager> GameManager::gm;

namespace {
/// Goal reductions of an income-based account.
constexpr int kIncomeGoalCut = 100000;
constexpr int kEarlyLevelGoalCut = 50000;
constexpr int kLastEarlyLevel = 5;
/// A frame this long or longer raises a low time scale by a fixed amount.
constexpr float kLongFrame = 0.05f;
}  // namespace

void GameManager::OnCreate() {
  gm = this;
  gameMode = prevGameMode = GameMode::idle;
  if (Accounting::acc && Accounting::acc->baseOnIncome) {
    if (MajorTom::mt && MajorTom::mt->currentLevelID <= kLastEarlyLevel) goalMoney -= kEarlyLevelGoalCut;
    goalMoney -= kIncomeGoalCut;
  }
}

void GameManager::Tick() {
  if (!lost) WatchLevel();
  if (gameMode != GameMode::pause) RestoreTimeScale();
  if (lost) timeSinceLoose += eng::Clock::Get().SmoothDeltaTime();
  ApplyPowerUp();
}

void GameManager::WatchLevel() {
  eng::Clock::Get().SetFixedDeltaTime(kFixedStep);
  // Crashed trains and collapsed sheds are watched here once trains and sheds exist.
  if (Accounting::acc && Accounting::acc->currentMoney < 0) {
    Accounting::acc->currentMoney = 0;
    Accounting::acc->CompleteTransaction();
  }
  CheckGoal();
}

void GameManager::CheckGoal() {
  if (gameMode != GameMode::play || endless || won || !EnoughMoney()) return;
  MajorTom* mt = MajorTom::mt.Get();
  if (mt && mt->currentLevelID < mt->unlockedLevels - 1) {
    endless = true;  // won before: play simply goes on
  } else {
    won = true;
    if (mt) {
      if (mt->currentLevelID == 1) mt->unlockedLevels = 2;
      mt->unlockedLevels += 1;
      SendAnalytics("level", "unlock", mt->unlockedLevels);
      mt->SaveSettings();
    }
  }
  if (mt) mt->lastLevelSuccess = true;
}

void GameManager::RestoreTimeScale() {
  auto& clock = eng::Clock::Get();
  const float scale = clock.TimeScale();
  if (scale >= 1) {
    clock.SetTimeScale(1);
    return;
  }
  const float udt = clock.UnscaledDeltaTime();
  clock.SetTimeScale(scale + (udt >= kLongFrame ? kLongFrame : udt / 2));
}

void GameManager::ApplyPowerUp() {
  if (lost || won) {
    slowingDown = false;
    return;
  }
  if (!slowingDown || gameMode == GameMode::pause) return;
  auto& clock = eng::Clock::Get();
  clock.SetTimeScale(kSlowDownScale);
  slowingDownTime -= clock.UnscaledDeltaTime();
  if (slowingDownTime <= 0) {
    slowingDown = false;
    clock.SetTimeScale(1);
  }
}

bool GameManager::EnoughMoney() const {
  return Accounting::acc && Accounting::acc->currentMoney > static_cast<float>(goalMoney);
}

void GameManager::SlowDownTime() {
  slowingDownTime = kSlowDownSeconds;
  slowingDown = true;
}

void GameManager::ClearOutcome() {
  crashed = lost = won = endless = false;
  timeSinceLoose = 0;
}

void GameManager::ToggleGameMode(GameMode newGM) {
  if (newGM == gameMode) return;
  MajorTom* mt = MajorTom::mt.Get();
  if (newGM == GameMode::build && (!mt || !mt->building)) {
    if (mt) mt->AddBuilding();
    return;
  }
  clicks = 0;
  eng::Clock::Get().SetTimeScale(1);
  if (newGM == GameMode::play) {
    gameMode = GameMode::play;
    if (Accounting::acc) Accounting::acc->SetBuildFunds();
    if (mt) mt->lastLevelSuccess = false;
  } else {
    gameMode = newGM == GameMode::build ? GameMode::build : GameMode::idle;
    if (Accounting::acc) Accounting::acc->RestoreBuildFunds();
    KillWeavers();
    KillCustomers();
    KillTrains();
  }
  ToggleVis();
  ToggleRailObjects();
  lostTrigger = LostTrigger::fine;
  ClearOutcome();
}

void GameManager::TogglePause() {
  if (gameMode == GameMode::pause) {
    gameMode = prevGameMode;
    return;
  }
  if (LoadingScreen::ls && LoadingScreen::ls->loading) return;
  eng::Clock::Get().SetTimeScale(0);
  prevGameMode = gameMode;
  gameMode = GameMode::pause;
}

void GameManager::ImmediateRetry() {
  gameMode = GameMode::play;
  if (MajorTom::mt) MajorTom::mt->lastLevelSuccess = false;
  KillWeavers();
  KillCustomers();
  KillTrains();
  if (Accounting::acc) Accounting::acc->RestoreBuildFunds();
  lostTrigger = LostTrigger::fine;
  ClearOutcome();
}

void GameManager::DestroyUserElements() {
  if (gameMode == GameMode::play) ToggleGameMode(GameMode::build);
  // The player's rail points, the signals and the guide lines go once the track classes are in.
}

void GameManager::IgnoreLoose() {
  if (blockLost) {
    blockLost = false;
    return;
  }
  if (!lost) return;
  switch (lostTrigger) {
    case LostTrigger::crash:
      IgnoreCrashes();
      break;
    case LostTrigger::collapse:
      IgnoreCollapse();
      break;
    case LostTrigger::bancrupt:
      IgnoreBancrupt();
      break;
    case LostTrigger::fine:
      break;
  }
}

void GameManager::IgnoreCrashes() {
  ClearOutcome();
  const float before = Accounting::acc ? Accounting::acc->currentMoney : 0;
  // The wrecks are removed here once trains exist; whatever that books is booked back.
  if (Accounting::acc) Accounting::acc->AddBonus(before - Accounting::acc->currentMoney);
}

void GameManager::IgnoreCollapse() { ClearOutcome(); }

void GameManager::IgnoreBancrupt() {
  if (Accounting::acc) {
    Accounting::acc->currentMoney = static_cast<float>(goalMoney / 3);
    Accounting::acc->CompleteTransaction();
  }
  ClearOutcome();
}

void GameManager::ToggleVis() {}
void GameManager::ToggleRailObjects() {}
void GameManager::KillWeavers() {}
void GameManager::KillCustomers() {}
void GameManager::KillTrains() {}

}  // namespace plovik
