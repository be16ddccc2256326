/*
 * Recycles passenger figures between an awake list and a pool. Tick prunes the awake list and asks
 * for at most one figure per train in each pass; CreatePassanger moves one from pool to awake
 * list, and MovePgrToSleep moves it back.
 */
#include "trains/pgr_manager.h"

#include "engine/core/clock.h"
#include "shell/game_manager.h"
#include "trains/loco.h"
#include "trains/passenger.h"
#include "trains/platform.h"
#include "trains/train_manager.h"

#include <algorithm>

namespace plovik {

eng::Ref<PgrManager> PgrManager::pgrm;

namespace {
constexpr float kWakeInterval = 0.3f;
constexpr std::size_t kMaxAwake = 50;
constexpr float kFleeFrom = 0.5f;
constexpr float kFleeUntil = 10;
constexpr int kWaitersPerCar = 5;
}  // namespace

void PgrManager::OnCreate() { pgrm = this; }

void PgrManager::Tick() {
  tempDelay += eng::Clock::Get().SmoothDeltaTime();
  if (tempDelay <= kWakeInterval) return;
  tempDelay = 0;
  eng::PruneDead(activePassengers);
  // Tested once before the loop, so it decides whether a pass starts: 49 awake and four boarding
  // trains end at 53.
  if (activePassengers.size() >= kMaxAwake || !TrainManager::tm) return;
  const float sinceLoss = GameManager::gm ? GameManager::gm->timeSinceLoose : 0.0f;
  // A copy: waking never changes the train list, but a destroyed train may be in it.
  const auto trains = TrainManager::tm->locos;
  for (const auto& ref : trains) {
    Loco* l = ref.Get();
    if (!l) continue;
    if (l->crashed && !l->tunnelExploded) {
      // Without a GameManager sinceLoss is 0, which lies below the window, so nobody flees.
      if (sinceLoss > kFleeFrom && sinceLoss < kFleeUntil) CreatePassanger(*l, false);
      continue;
    }
    if (l->crashed) continue;
    // Only figures woken with true count towards spawnedPGRs; a train with 4 coaches gets at most
    // 20 of them.
    if (l->drivingState == Loco::DrivingState::Boarding)
      CreatePassanger(*l, false);
    else if (l->goalPFT && l->spawnedPGRs < kWaitersPerCar * l->noCoaches)
      CreatePassanger(*l, true);
  }
}

void PgrManager::CreatePassanger(Loco& l, bool boarding) {
  eng::PruneDead(passivePassengers);
  // The pool grows by one figure, and only when it is empty.
  if (passivePassengers.empty()) {
    if (!basePassenger) return;
    eng::Object& o = GetWorld().Instantiate(basePassenger, &GetTransform());
    if (auto* p = o.Get<Passenger>()) passivePassengers.emplace_back(p);
    if (passivePassengers.empty()) return;
  }
  // Counted after a figure is secured, so a failed creation does not use up the train's quota.
  if (boarding) ++l.spawnedPGRs;
  eng::Ref<Passenger> p = passivePassengers.front();
  passivePassengers.erase(passivePassengers.begin());
  activePassengers.push_back(p);
  p->Wake(l, boarding);
}

void PgrManager::KillAllPassengers() {
  // SetSleeping moves each one to the pool: walk a copy.
  const auto awake = activePassengers;
  for (const auto& p : awake)
    if (p) p->SetSleeping();
}

void PgrManager::MovePgrToSleep(Passenger& p) {
  // Dead references go too. The test below keeps a second call for the same passenger from pooling
  // it twice.
  std::erase_if(activePassengers, [&](const eng::Ref<Passenger>& r) { return !r || r.Get() == &p; });
  if (std::none_of(passivePassengers.begin(), passivePassengers.end(),
                   [&](const eng::Ref<Passenger>& r) { return r.Get() == &p; }))
    passivePassengers.emplace_back(p);
}

}  // namespace plovik
