/*
 * Moves a trip from waiting to running: InitWeaver queues it, Tick counts its wait, and once l is
 * set the object lives on only until l is empty again. On destruction it takes itself off both the
 * manager's and the shed's list.
 */
#include "trains/train_weaver.h"

#include "dispatch/train_announcer2.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "shell/accounting.h"
#include "trains/loco.h"
#include "trains/loco_shed.h"
#include "trains/train_manager.h"

#include <algorithm>

namespace plovik {

namespace {
constexpr float kMinPrioCountdown = 15;
constexpr float kMaxPrioCountdown = 35;
constexpr float kPenaltyStep = 5;
constexpr float kShortestPenaltyGap = 5;

template <class T>
void EraseRef(std::vector<eng::Ref<T>>& list, const T* item) {
  std::erase_if(list, [&](const eng::Ref<T>& r) { return !r || r.Get() == item; });
}
}  // namespace

void TrainWeaver::InitWeaver(std::shared_ptr<Scheduler::Trip> trp) {
  t = std::move(trp);
  if (!t || !t->start) return;
  ls = t->start;
  // A second priority trip at the same shed is demoted, and the change is written to the shared
  // trip itself.
  for (const auto& queued : ls->weavers)
    if (queued && queued->highPriority) t->priority = false;
  highPriority = t->priority;
  if (highPriority) {
    const float avg = Scheduler::s ? Scheduler::s->avgSpawnTime : 30.0f;
    // An average of 10 s gives a countdown of 20 s; 30 s would give 60 and is cut to 35.
    spawnTime = initialSpawnTime = startST = std::clamp(2 * avg, kMinPrioCountdown, kMaxPrioCountdown);
  }
  spawnDelay = 0;
  ls->AddWeaver(*this);
}

void TrainWeaver::OnStart() {
  if (TrainManager::tm) TrainManager::tm->trainWeavers.emplace_back(this);
  penaltyTime = Scheduler::s ? Scheduler::s->penaltyTime : 30.0f;
}

void TrainWeaver::Tick() {
  if (!spawned) WaitingStep();
  if (spawned && !l) eng::Destroy(GetObject());
}

void TrainWeaver::WaitingStep() {
  const auto& clock = eng::Clock::Get();
  spawnDelay += clock.DeltaTime();
  elapsedPenaltyTime += clock.DeltaTime();
  if (highPriority) {
    spawnTime -= clock.SmoothDeltaTime();
    // The shed's dispatch panel sends the trip, open or not; a shed without
    // a panel creates the train itself.
    if (spawnTime <= 0 && ls && !l) {
      if (ls->ta)
        ls->ta->SendOff(*this);
      else
        ls->SpawnLoco(*this);
    }
  }
  if (elapsedPenaltyTime > penaltyTime) {
    elapsedPenaltyTime = 0;
    const float base = Scheduler::s ? Scheduler::s->penaltyTime : 30.0f;
    // From 30 the gaps shrink to 25, 20 and so on down to 5; the inner max keeps the upper bound
    // from falling below the lower, which std::clamp requires.
    penaltyTime = std::clamp(penaltyTime - kPenaltyStep, kShortestPenaltyGap, std::max(base, kShortestPenaltyGap));
    if (Accounting::acc) Accounting::acc->PayPenalty();
  }
  // Latched here, so that an empty l afterwards means the train has gone and not that it has yet
  // to come.
  if (l) spawned = true;
}

void TrainWeaver::OnDestroyed() {
  if (TrainManager::tm) EraseRef(TrainManager::tm->trainWeavers, this);
  if (ls) EraseRef(ls->weavers, this);
}

}  // namespace plovik
