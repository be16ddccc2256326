#pragma once
// Decides when a trip is made, where it starts, whether and where it stops,
// where it ends, how long its train is and whether it is a priority trip.
// Its pace follows the level's money; it also runs the redirect and
// through-only power-ups.

#include "engine/core/object.h"

#include <memory>
#include <vector>

namespace plovik {

class LocoShed;
class Platform;
class TrainWeaver;

class Scheduler : public eng::Component {
 public:
  /// One trip. Shared by its weaver and its train.
  struct Trip {
    eng::Ref<LocoShed> start;
    /// Empty only when the scene leaves no allowed end shed.
    eng::Ref<LocoShed> end;
    /// Empty for a through trip.
    eng::Ref<Platform> stop;
    int trainLength = 0;
    bool priority = false;
    /// [true, stop served, end reached] with a stop; [true, end reached] without.
    std::vector<bool> status;

    /// A through trip. Resets the start shed's timeSinceLastWeaver.
    Trip(LocoShed& start, LocoShed* end, int length, bool priority);
    /// A trip with a stop. Resets the start shed's and the stop's clocks.
    Trip(LocoShed& start, Platform& stop, LocoShed* end, int length, bool priority);
  };

  static eng::Ref<Scheduler> s;

  /// Seconds: the shortest average time between trips outside endless play.
  float minServeTime = 15;
  /// Seconds: the current average time between trips (the scene's value starts the level).
  float avgSpawnTime = 30;
  float elapsedSpawnTime = 0;
  /// Seconds: first interval between waiting penalties, and their upper bound.
  float penaltyTime = 30;
  int baseWeaverCount = 4;
  /// Percent: base chance that a new trip is a through trip.
  int throughPercentage = 40;
  /// Seconds without a player action after which a trip is forced.
  float forceActionTime = 10;
  /// Money thresholds (percent of the goal) and the baseWeaverCount above each.
  std::vector<int> percentage;
  std::vector<int> weaverCount;
  /// Seconds since the player's last action in play; player actions set it to 0.
  float inactiveTime = 0;
  bool redirecting = false;
  float redirectTime = 0;
  bool throughOnly = false;
  float throughOnlyTime = 0;

  /// The one place where trips are made. s may be null (no trip then).
  void CreateWeaver(bool stops, int length, bool priority, LocoShed* s);
  /// A trip from shed s: stop chance from throughPercentage, length 3 to 5.
  void CreateWeaver(LocoShed* s);
  /// A trip from s via p, never priority, never dropped by the redirect.
  void CreateWeaver(LocoShed* s, Platform* p);
  /// A tutorial trip from the tutorial shed. Valid for the call.
  TrainWeaver* CreateTutorialWeaver(bool through, bool inverse);
  void ResetTimes();
  /// Starts the redirect power-up (the revive after a collapse).
  void ActivatePowerUp();
  void ActivateThroughOnly();
  /// Runs the redirect countdown once more (bound in the scene).
  void ApplyPowerUp();

  /// With no shed: a start shed (null when every shed queues three);
  /// with a start shed: the end shed for a trip from it.
  LocoShed* GetNextShed(LocoShed* startShed);
  /// A stop platform by the weighted pick, or null without platforms.
  Platform* GetNextPlatform();
  /// Index into weights by the weighted pick (strict at both ends, uniform
  /// fallback); -1 for an empty list.
  static int WeightedPick(const std::vector<int>& weights);

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void CreateWeaver();
  bool SpawnPrioTrain();
  void UpdateWeaverCount();
  void UpdateAverage(float money, float goal);
  bool NeedsStoppingTrip() const;
  void RedirectCountdown();

  float wonWeaverDelay = 0;
  std::vector<int> stationProbability;
  std::vector<int> shedProbability;
  float prioTrainDelay = 0;
  float startTime = 30;
  eng::Ref<LocoShed> tutorailShed;
  float startSpawnDelay = 15;
  bool finalEndlessUpdate = false;
  std::vector<bool> freeSheds;
};

}  // namespace plovik
