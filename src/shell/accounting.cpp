/*
 * Keeps a level's balance and the displayed number that trails behind it. Bookings put an amount
 * in dollarDelta and call CompleteTransaction, which moves it into currentMoney, clears it and
 * sets the display going; Tick then closes the gap over the next frames. Previews write
 * dollarDelta without booking it, so the field holds one pending amount at a time and a later
 * writer replaces it. Train income passes through Boosted first, which applies the double-income
 * boost and starts its countdown.
 */
#include "shell/accounting.h"

#include "construction/build_manager.h"
#include "engine/core/clock.h"
#include "shell/game_manager.h"
#include "shell/major_tom.h"
#include "shell/money_panel.h"
#include "track/drive_segment.h"
#include "track/rail_point.h"
#include "track/rp_connector.h"
#include "trains/loco.h"
#include "trains/loco_shed.h"
#include "trains/platform.h"
#include "trains/train_weaver.h"

#include <cmath>
#include <cstdlib>

namespace plovik {

eng::Ref<Accounting> Accounting::acc;

namespace {
constexpr int kBasePenalty = -2500;
/// Levels up to this one get a milder waiting penalty.
constexpr int kLastGentleLevel = 4;
/// After this long since a booking the display jumps to the balance.
constexpr float kDisplayCatchUp = 0.6f;
/// Closer than this the display snaps to the balance.
constexpr float kDisplaySnap = 100;

bool InMode(GameManager::GameMode mode) { return GameManager::gm && GameManager::gm->gameMode == mode; }
}  // namespace

void Accounting::OnCreate() {
  acc = this;
  baseOnIncome = true;
  currentMoney = 0;
  displayMoney = startMoney;
  penalty = kBasePenalty;
  // Integer division: level 4 gives -2500 / 2 = -1250, level 3 gives -833 and level 1 gives -500.
  // The level limit keeps the divisor at 2 or more.
  if (MajorTom::mt && MajorTom::mt->currentLevelID <= kLastGentleLevel)
    penalty = kBasePenalty / (6 - MajorTom::mt->currentLevelID);
}

void Accounting::Tick() {
  if (InMode(GameManager::GameMode::pause)) return;
  const float dt = eng::Clock::Get().DeltaTime();
  StepDisplay(dt);
  RunDoubleIncome(dt);
}

void Accounting::StepDisplay(float dt) {
  if (changeSpeed == 0) return;
  float step = std::trunc(changeSpeed * dt);
  // Truncation to whole dollars could stall the display on short frames, so it moves by at least
  // one: 40 dollars per second over 0.02 s truncates to 0 and becomes 1.
  if (step == 0 && dt != 0) step = changeSpeed > 0 ? 1.0f : -1.0f;
  displayMoney += step;
  moneyShowDelay += dt;
  if (moneyShowDelay > kDisplayCatchUp) displayMoney = currentMoney;
  if (std::abs(displayMoney - currentMoney) < kDisplaySnap) {
    displayMoney = currentMoney;
    changeSpeed = 0;
  }
}

void Accounting::RunDoubleIncome(float dt) {
  if (!doubleIncome) return;
  // The countdown waits for the first boosted booking, so the boost keeps its full time until a
  // train is booked.
  if (firstBonusServed) diTime -= dt;
  if (diTime < 0) doubleIncome = false;
}

void Accounting::AddBonus(float v) {
  dollarDelta = v;
  CompleteTransaction();
}

void Accounting::CompleteTransaction() {
  // In build mode a gain that would pass the goal is dropped whole, not trimmed: at 9000 with a
  // goal of 10000, 1500 books nothing while 1000 is booked.
  if (InMode(GameManager::GameMode::build) && dollarDelta > 0 &&
      currentMoney + dollarDelta > static_cast<float>(GameManager::gm->goalMoney))
    dollarDelta = 0;
  moneyShowDelay = 0;
  currentMoney += dollarDelta;
  // Twice the gap per second closes it in about half a second, just before kDisplayCatchUp forces
  // the jump: 7500 behind gives 15000 per second.
  changeSpeed = (currentMoney - displayMoney) * 2;
  dollarDelta = 0;
}

void Accounting::UpdateTransaction(RailSegment* segment, bool /*update*/) {
  if (!segment || !BuildManager::bm || !BuildManager::bm->currentRP) return;
  // Overwrites instead of adding, so repeated calls while drawing do not pile up; 3 units of added
  // length at 100 dollars give -300.
  dollarDelta = -BuildManager::bm->currentRP->LengthDelta() * static_cast<float>(lengthMultiplyer);
}

void Accounting::UpdateTransaction(Signal* /*signal*/, bool update) {
  if (!baseOnIncome && !update) dollarDelta = static_cast<float>(-signalCost);
}

void Accounting::SetBuildFunds() {
  currentMoney = 0;
  buildEndMoney = displayMoney = currentMoney;
  dollarDelta = 0;
}

void Accounting::RestoreBuildFunds() {
  currentMoney = displayMoney = buildEndMoney;
  dollarDelta = 0;
}

void Accounting::CancelTransaction() {
  displayMoney = currentMoney;
  dollarDelta = 0;
  changeSpeed = 0;
  if (MoneyPanel::mp) MoneyPanel::mp->SetStatic();
}

float Accounting::Boosted(float amount) {
  if (!doubleIncome) return amount;
  firstBonusServed = true;
  return amount * 2;
}

void Accounting::StopTrain() {
  dollarDelta = Boosted(kStopIncome * incomeMultiplyer);
  CompleteTransaction();
}

float Accounting::TrainExitAmount(bool leftThroughEndShed, bool hadStop, bool stopServed) const {
  float amount = (leftThroughEndShed ? kRightExitIncome : kWrongExitCost) * incomeMultiplyer;
  // A missed stop replaces the exit amount instead of adding to it: at a multiplier of 1 the
  // result is -25000 even through the right shed.
  if (hadStop && !stopServed) amount = kMissedStopCost * incomeMultiplyer;
  return amount;
}

void Accounting::CompleteTrain(Loco* loco) {
  if (!InMode(GameManager::GameMode::play) || !loco) return;
  const RailPoint* exit = nullptr;
  if (DriveSegment* d = loco->currentDriveSegment.Get(); d && d->goalCon) exit = d->goalCon->prp.Get();
  const LocoShed* end = nullptr;
  if (TrainWeaver* w = loco->parentWeaver.Get(); w && w->t)
    end = w->t->end.Get();
  else if (loco->Trip())
    end = loco->Trip()->end.Get();
  const bool rightShed = end && end->RailPointInShed(exit);
  dollarDelta = Boosted(TrainExitAmount(rightShed, static_cast<bool>(loco->goalPFT), loco->stationServed));
  CompleteTransaction();
}

// Bypasses Boosted and incomeMultiplyer, so a penalty is not doubled and does not start the
// boost's countdown.
void Accounting::PayPenalty() {
  dollarDelta = static_cast<float>(penalty);
  CompleteTransaction();
}

void Accounting::ActivateDoubleIncome() {
  diTime = kDoubleIncomeSeconds;
  firstBonusServed = false;
  doubleIncome = true;
}

void Accounting::Reset() {
  currentMoney = displayMoney = startMoney;
  dollarDelta = 0;
}

// Refunds book nothing: every level's account is income-based.
void Accounting::RefundObject(RailSegment* /*segment*/) {}
void Accounting::RefundObject(float /*amount*/) {}
void Accounting::RefundObject(Signal* /*signal*/) {}

void Accounting::SingleTransaction(int amount) {
  if (baseOnIncome) return;
  dollarDelta = static_cast<float>(amount);
  CompleteTransaction();
}

}  // namespace plovik
