/*
 * Decides whether the level is lost or won and drives the changes between building, playing and
 * pausing. Tick runs WatchLevel until a loss, then lets RestoreTimeScale and ApplyPowerUp settle
 * the clock. ToggleGameMode clears trains and passengers on a change to anything but play and has
 * ToggleRailObjects bake or free the track. A revive through IgnoreLoose must remove the cause of
 * the loss as well as the flags, since WatchLevel tests again on the next frame.
 */
#include "shell/game_manager.h"

#include "construction/architect.h"
#include "construction/build_deco.h"
#include "construction/build_manager.h"
#include "dispatch/event_indicator.h"
#include "dispatch/game_cam.h"
#include "dispatch/train_announcer2.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/spline/spline_component.h"
#include "shell/accounting.h"
#include "shell/loading_screen.h"
#include "shell/major_tom.h"
#include "shell/prefs.h"
#include "shell/speed_rater.h"
#include "shell/star_rating.h"
#include "track/drive_segment.h"
#include "track/rail_point.h"
#include "track/rail_segment.h"
#include "track/signal.h"
#include "track/switch.h"
#include "trains/loco.h"
#include "trains/loco_shed.h"
#include "trains/pgr_manager.h"
#include "trains/scheduler.h"
#include "trains/train_manager.h"
#include "trains/train_weaver.h"
#include "tutorial/gentleman_announcer.h"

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

// Accounting must exist by now, or the goal stays uncut. When based on income, a goal of 350000
// becomes 200000 up to level 5 and 250000 from level 6 on.
void GameManager::OnCreate() {
  gm = this;
  gameMode = prevGameMode = GameMode::idle;
  if (Accounting::acc && Accounting::acc->baseOnIncome) {
    if (MajorTom::mt && MajorTom::mt->currentLevelID <= kLastEarlyLevel) goalMoney -= kEarlyLevelGoalCut;
    goalMoney -= kIncomeGoalCut;
  }
}

// The order matters: RestoreTimeScale raises the scale a little, and ApplyPowerUp then sets it
// back to 0.25 while the slow-down lasts. In pause neither touches the clock, so the scale stays
// at 0.
void GameManager::Tick() {
  if (!lost) WatchLevel();
  if (gameMode != GameMode::pause) RestoreTimeScale();
  if (lost) timeSinceLoose += eng::Clock::Get().SmoothDeltaTime();
  ApplyPowerUp();
}

void GameManager::WatchLevel() {
  // Set again on each frame without a loss, so the finer step chosen at a crash lasts until the
  // loss is cleared.
  eng::Clock::Get().SetFixedDeltaTime(kFixedStep);
  if (!crashed && TrainManager::tm) {
    for (const auto& loco : TrainManager::tm->locos) {
      if (!loco || !loco->crashed) continue;
      lostTrigger = LostTrigger::crash;
      crashed = lost = true;
      eng::Clock::Get().SetFixedDeltaTime(kCrashFixedStep);
    }
  }
  for (const auto& shed : locoSheds) {
    if (!shed || shed->collapseCountdown >= 0) continue;
    lostTrigger = LostTrigger::collapse;
    lost = true;
  }
  if (Accounting::acc && Accounting::acc->currentMoney < 0) {
    Accounting::acc->currentMoney = 0;
    Accounting::acc->CompleteTransaction();
  }
  CheckGoal();
}

// The won and endless flags let this act once per run, until ClearOutcome resets them. A level
// counts as won before when its number is below unlockedLevels - 1: winning level 3 with 4
// unlocked gives 5, so the next win finds 3 < 4 and goes on as endless play.
void GameManager::CheckGoal() {
  if (gameMode != GameMode::play || endless || won || !EnoughMoney()) return;
  MajorTom* mt = MajorTom::mt.Get();
  if (mt && mt->currentLevelID < mt->unlockedLevels - 1) {
    // Won before: play simply goes on.
    if (GentlemanAnnouncer::ge) GentlemanAnnouncer::ge->KeepPlaying();
    endless = true;
  } else {
    won = true;
    if (mt) {
      if (mt->currentLevelID == 1) mt->unlockedLevels = 2;
      mt->unlockedLevels += 1;
      SendAnalytics("level", "unlock", mt->unlockedLevels);
      mt->SaveSettings();
    }
  }
  if (StarRating::sr) StarRating::sr->SaveRating();
  if (mt) mt->lastLevelSuccess = true;
}

// Uses unscaled time, as scaled time stands still at scale 0. Short frames add half their length,
// so going from 0 to 1 takes about two real seconds; a 0.2 s frame adds 0.05. An overshoot past 1
// is cut on the next call.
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

// Counts unscaled seconds, so the effect lasts ten real seconds rather than forty. A pause holds
// the countdown; a loss or win ends the effect and leaves the scale to RestoreTimeScale.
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

// While MajorTom's building is not set, a change to build only calls AddBuilding and keeps the
// mode, so it takes another call later. A request for pause ends in idle; pausing goes through
// TogglePause. gameMode must be set before ToggleVis and ToggleRailObjects, which read it.
void GameManager::ToggleGameMode(GameMode newGM) {
  if (newGM == gameMode) return;
  MajorTom* mt = MajorTom::mt.Get();
  if (newGM == GameMode::build && (!mt || !mt->building)) {
    if (mt) mt->AddBuilding();
    return;
  }
  clicks = 0;
  eng::Clock::Get().SetTimeScale(1);
  if (BuildManager::bm) BuildManager::bm->FinishForModeChange();
  if (newGM == GameMode::play) {
    gameMode = GameMode::play;
    if (Accounting::acc) Accounting::acc->SetBuildFunds();
    if (BuildManager::bm) BuildManager::bm->building = BuildManager::bm->signalBuild = false;
    if (EventIndicator::ei) EventIndicator::ei->ClearEvents();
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
  if (Scheduler::s) Scheduler::s->ResetTimes();
  if (SpeedRater::sr) SpeedRater::sr->ResetRating();
  if (GameCam::gc) GameCam::gc->MoveToStart(true);
  lostTrigger = LostTrigger::fine;
  ClearOutcome();
}

// Resuming does not touch the clock: RestoreTimeScale brings the scale up from 0 over the next
// frames. The earlier mode is kept, so a pause while building returns to building.
void GameManager::TogglePause() {
  if (gameMode == GameMode::pause) {
    gameMode = prevGameMode;
    for (const auto& shed : locoSheds)
      if (shed && shed->ta) shed->ta->SetPanelState(0);
    return;
  }
  if (LoadingScreen::ls && LoadingScreen::ls->loading) return;
  eng::Clock::Get().SetTimeScale(0);
  prevGameMode = gameMode;
  gameMode = GameMode::pause;
}

// Sets the mode directly, because ToggleGameMode returns at once when play is already on. The
// track is not baked again, so it must still be in its play state.
void GameManager::ImmediateRetry() {
  gameMode = GameMode::play;
  if (Scheduler::s) Scheduler::s->ResetTimes();
  if (GameCam::gc) GameCam::gc->MoveToStart(true);
  if (SpeedRater::sr) SpeedRater::sr->ResetRating();
  if (EventIndicator::ei) EventIndicator::ei->ClearEvents();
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
  // Removing a point also removes its segments and the points they leave
  // bare, so the list may shrink by more than one between visits.
  for (std::size_t i = railPoints.size(); i-- > 0;) {
    if (i >= railPoints.size()) continue;
    RailPoint* rp = railPoints[i].Get();
    if (rp && !rp->staticRP && !rp->startPoint) rp->RemoveRailPoint();
  }
  for (const auto& sig : signals)
    if (sig) eng::Destroy(sig->GetObject());
  if (Architect::a) Architect::a->ClearAllLines();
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
  if (SpeedRater::sr) SpeedRater::sr->RemoveStar();
}

// Wrecks must be gone by the next frame, or WatchLevel reports them again. Clearing them and the
// passengers may change the balance, so the difference is made up: 5000 before and 4200 after give
// a bonus of 800.
void GameManager::IgnoreCrashes() {
  ClearOutcome();
  const float before = Accounting::acc ? Accounting::acc->currentMoney : 0;
  if (TrainManager::tm) {
    auto& locos = TrainManager::tm->locos;
    for (std::size_t i = locos.size(); i-- > 0;) {
      if (i >= locos.size()) continue;  // a destruction may shorten the list
      if (Loco* loco = locos[i].Get(); loco && loco->crashed) GetWorld().DestroyImmediate(loco->GetObject());
    }
  }
  KillCustomers();
  if (GentlemanAnnouncer::ge) GentlemanAnnouncer::ge->Reset();
  if (Accounting::acc) Accounting::acc->AddBonus(before - Accounting::acc->currentMoney);
}

// A shed whose countdown is still below zero would end the level again on the next frame.
void GameManager::IgnoreCollapse() {
  if (Scheduler::s) Scheduler::s->ActivatePowerUp();
  if (GentlemanAnnouncer::ge) GentlemanAnnouncer::ge->Reset();
  ClearOutcome();
}

void GameManager::IgnoreBancrupt() {
  if (Accounting::acc) {
    Accounting::acc->currentMoney = static_cast<float>(goalMoney / 3);
    Accounting::acc->CompleteTransaction();
  }
  if (GentlemanAnnouncer::ge) GentlemanAnnouncer::ge->Reset();
  ClearOutcome();
}

void GameManager::ToggleVis() {
  if (!BuildDeco::bd) return;
  if (gameMode == GameMode::build)
    BuildDeco::bd->ShowDeco();
  else
    BuildDeco::bd->HideDeco();
}

// The selected point is released before the points are switched off for play. Segments are walked
// backwards with the index tested again, because baking can remove one from the list.
void GameManager::ToggleRailObjects() {
  const bool play = gameMode == GameMode::play;
  if (BuildManager::bm && BuildManager::bm->currentRP) BuildManager::bm->currentRP->DeSelect();
  eng::PruneDead(railPoints);
  for (const auto& sw : switches)
    if (sw) sw->SetActivity(play);
  for (const auto& rp : railPoints)
    if (rp) rp->GetObject().SetActive(!play);
  eng::PruneDead(signals);
  for (std::size_t i = railSegments.size(); i-- > 0;) {
    if (i >= railSegments.size()) continue;
    if (!railSegments[i]) {
      railSegments.erase(railSegments.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    BakeSegment(*railSegments[i], play);
  }
  for (std::size_t i = driveSegments.size(); i-- > 0;) {
    if (i >= driveSegments.size()) continue;
    if (DriveSegment* d = driveSegments[i].Get())
      d->RefreshConnections();
    else
      driveSegments.erase(driveSegments.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void GameManager::BakeSegment(RailSegment& rs, bool play) {
  // Tells after MakeStatic whether rs still exists; its signals must not be touched once it is
  // gone.
  eng::Ref<RailSegment> keep(rs);
  if (play) {
    rs.RunOutstandingStages();  // a segment drawn just now is finished first
    rs.SetFinalMaterial();
    if (rs.meshSpline) rs.meshSpline->GetSpline().SetLiveUpdate(false);
    for (const auto& d : rs.driveSegments)
      if (d && d->spline) d->spline->GetSpline().SetLiveUpdate(false);
  }
  rs.MakeStatic(play);
  if (!keep) return;  // a segment without a mesh removes itself
  auto& own = rs.signals;
  for (std::size_t j = own.size(); j-- > 0;) {
    if (j >= own.size()) continue;
    if (!own[j]) {
      own.erase(own.begin() + static_cast<std::ptrdiff_t>(j));
      continue;
    }
    if (own[j]->red) own[j]->Toggle();
  }
}
// The sheds hold weaver lists of their own, which must be emptied too, or they keep references to
// destroyed objects.
void GameManager::KillWeavers() {
  if (TrainManager::tm) {
    auto& weavers = TrainManager::tm->trainWeavers;
    for (std::size_t i = weavers.size(); i-- > 0;)
      if (i < weavers.size() && weavers[i]) eng::Destroy(weavers[i]->GetObject());
    weavers.clear();
  }
  for (const auto& shed : locoSheds) {
    if (!shed) continue;
    shed->weavers.clear();
    if (shed->ta) shed->ta->Clean();
    shed->HideMenu();
  }
}

void GameManager::KillCustomers() {
  if (PgrManager::pgrm) PgrManager::pgrm->KillAllPassengers();
}

// Destroying a train may shorten the list at once, so the index is tested before the list is read.
void GameManager::KillTrains() {
  if (!TrainManager::tm) return;
  auto& locos = TrainManager::tm->locos;
  for (std::size_t i = locos.size(); i-- > 0;)
    if (i < locos.size() && locos[i]) GetWorld().DestroyImmediate(locos[i]->GetObject());
}

}  // namespace plovik
