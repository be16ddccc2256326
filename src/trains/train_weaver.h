#pragma once
// The life of one trip: queued at its start shed, its priority countdown and
// waiting penalties while it waits, then watching its train until it has gone.

#include "engine/core/object.h"
#include "trains/scheduler.h"

#include <memory>

namespace plovik {

class Loco;
class LocoShed;

class TrainWeaver : public eng::Component {
 public:
  /// The trip's train: empty while it waits and again once it is destroyed.
  eng::Ref<Loco> l;
  eng::Ref<LocoShed> ls;
  /// Seconds waited (scaled), until the train exists.
  float spawnDelay = 0;
  /// Seconds: the priority countdown's starting value.
  float startST = 0;
  std::shared_ptr<Scheduler::Trip> t;
  bool highPriority = false;
  /// Seconds left before a priority trip sends itself.
  float spawnTime = 15;
  float initialSpawnTime = 0;
  bool spawned = false;
  /// Seconds: the current interval between two waiting penalties.
  float penaltyTime = 0;
  float elapsedPenaltyTime = 0;

  /// Attaches the trip and queues it at its start shed. Call before the
  /// weaver's first frame.
  void InitWeaver(std::shared_ptr<Scheduler::Trip> trp);

 protected:
  void OnStart() override;
  void Tick() override;
  void OnDestroyed() override;

 private:
  void WaitingStep();
};

}  // namespace plovik
