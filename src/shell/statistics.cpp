#include "shell/statistics.h"

#include "engine/core/clock.h"
#include "engine/storage/settings_store.h"
#include "shell/prefs.h"

namespace plovik {

eng::Ref<Statistics> Statistics::s;

namespace {
constexpr float kMinute = 60;
constexpr float kMetresPerKm = 1000;
}  // namespace

void Statistics::OnCreate() {
  s = this;
  LoadStats();
}

void Statistics::Tick() {
  const float dt = eng::Clock::Get().DeltaTime();
  CountPlayTime(dt);
  CountDistance(dt);
}

void Statistics::CountPlayTime(float dt) {
  elapsedTime += dt;
  if (elapsedTime <= kMinute) return;
  elapsedTime = 0;
  if (++minutes >= 60) {
    minutes = 0;
    ++hours;
  }
  SaveStats();
}

void Statistics::CountDistance(float /*dt*/) {
  // Trains report their distance here once the level's train registry exists.
  drivenDistanceKM = static_cast<float>(drivenDistance_);
}

void Statistics::AddTrain() { ++spawnedTrains; }
void Statistics::AddPassanger() { ++passengersTransported; }
void Statistics::AddCrash() { ++crashes; }

void Statistics::AddRailLength(int val) {
  // The fixed track laid at a level's start is not the player's: skipped once the build tool can say so.
  buildRailLengthKM += static_cast<float>(val) / kMetresPerKm;
}

void Statistics::SaveStats() {
  auto& store = Prefs::Store();
  store.SetInt("s.hours", hours);
  store.SetInt("s.minutes", minutes);
  store.SetFloat("s.drivenDistanceKM", drivenDistanceKM);
  store.SetInt("s.spawnedTrains", spawnedTrains);
  store.SetInt("s.passengersTransported", passengersTransported);
  store.SetInt("s.crashes", crashes);
  store.SetFloat("s.buildRailLength", buildRailLengthKM);
}

void Statistics::LoadStats() {
  const auto& store = Prefs::Store();
  hours = store.GetInt("s.hours", 0);
  minutes = store.GetInt("s.minutes", 0);
  drivenDistanceKM = store.GetFloat("s.drivenDistanceKM", 0);
  drivenDistance_ = drivenDistanceKM;
  spawnedTrains = store.GetInt("s.spawnedTrains", 0);
  passengersTransported = store.GetInt("s.passengersTransported", 0);
  crashes = store.GetInt("s.crashes", 0);
  buildRailLengthKM = store.GetFloat("s.buildRailLength", 0);
}

}  // namespace plovik
