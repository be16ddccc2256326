#pragma once
// Lifetime counters across all runs: play time, kilometres driven, trains
// sent, passengers carried, crashes and kilometres of track built.

#include "engine/core/object.h"

namespace plovik {

class Statistics : public eng::Component {
 public:
  static eng::Ref<Statistics> s;

  int hours = 0;
  /// Minutes beyond the whole hours, 0..59.
  int minutes = 0;
  /// Scaled seconds since the last counted minute (not stored).
  float elapsedTime = 0;
  float drivenDistanceKM = 0;
  int spawnedTrains = 0;
  int crashes = 0;
  int passengersTransported = 0;
  float buildRailLengthKM = 0;

  void AddTrain();
  void AddPassanger();
  void AddCrash();
  /// Whole world units of a completed segment; ignored while fixed track is laid.
  void AddRailLength(int val);
  void SaveStats();
  void LoadStats();

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void CountPlayTime(float dt);
  void CountDistance(float dt);
  /// Kept in double so long runs keep growing; stored as float.
  double drivenDistance_ = 0;
};

}  // namespace plovik
