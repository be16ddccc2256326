#pragma once
// The money account of a level: balance, the pending amount the build tool
// prices while the player draws, the income and penalty rules of the traffic
// and the double-income boost. Income-based: play starts at 0 and the
// balance is never left below 0.

#include "engine/core/object.h"

namespace plovik {

class Loco;
class RailSegment;
class Signal;

class Accounting : public eng::Component {
 public:
  static eng::Ref<Accounting> acc;

  /// Set at creation and never cleared.
  bool baseOnIncome = false;
  /// Factor on every train income and exit booking.
  float incomeMultiplyer = 1;
  /// Balance restored by Reset; from the scene.
  float startMoney = 0;
  /// The balance, in dollars.
  float currentMoney = 0;
  float buildEndMoney = 0;
  /// The value on the money display, stepping towards currentMoney.
  float displayMoney = 0;
  /// The pending booking; negative for a cost.
  float dollarDelta = 0;
  /// Display speed in dollars per second; 0 while the display rests.
  float changeSpeed = 0;
  /// Seconds since the last booking.
  float moneyShowDelay = 0;
  /// Dollars per unit of track length.
  int lengthMultiplyer = 100;
  int signalCost = 1000;
  /// The waiting penalty, set by level at creation.
  int penalty = -2500;
  bool firstBonusServed = false;
  bool doubleIncome = false;
  /// Seconds of double income left.
  float diTime = 0;

  void AddBonus(float v);
  void CompleteTransaction();
  /// Price preview of the segment being drawn or the point being moved.
  void UpdateTransaction(RailSegment* segment, bool update);
  /// Books nothing on an income-based account.
  void UpdateTransaction(Signal* signal, bool update);
  void SetBuildFunds();
  void RestoreBuildFunds();
  void CancelTransaction();
  /// A served stop.
  void StopTrain();
  /// A train leaving the map; only in play mode.
  void CompleteTrain(Loco* loco);
  void PayPenalty();
  void ActivateDoubleIncome();
  bool Affordable() const { return true; }
  void Reset();
  void RefundObject(RailSegment* segment);
  void RefundObject(float amount);
  void RefundObject(Signal* signal);
  void SingleTransaction(int amount);
  void CallTrain() {}
  void UpdateRunningCosts() {}

  static constexpr float kStopIncome = 7500;
  static constexpr float kRightExitIncome = 5000;
  static constexpr float kWrongExitCost = -10000;
  static constexpr float kMissedStopCost = -25000;
  static constexpr float kDoubleIncomeSeconds = 45;

  /// Books the amount of a leaving train (exit through its end shed or not,
  /// stop served or not), before double income.
  float TrainExitAmount(bool leftThroughEndShed, bool hadStop, bool stopServed) const;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void StepDisplay(float dt);
  void RunDoubleIncome(float dt);
  float Boosted(float amount);
};

}  // namespace plovik
