/*
 * Counts play time and distance each frame and takes single events through the Add methods,
 * keeping the totals in fields. OnCreate loads them from the settings store before counting
 * begins, and each counted minute writes the whole set back.
 */
#include "shell/statistics.h"

#include "construction/build_manager.h"
#include "engine/core/clock.h"
#include "engine/storage/settings_store.h"
#include "shell/game_manager.h"
#include "shell/prefs.h"
#include "trains/loco.h"
#include "trains/train_manager.h"

namespace plovik {

eng::Ref<Statistics> Statistics::s;

namespace {
constexpr float kMinute = 60;
constexpr float kMetresPerKm = 1000;
/// A world unit counts as half a metre.
constexpr double kUnitsToMetres = 0.5;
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
  // After 59 the minutes return to 0 and the hour goes up by one.
  if (++minutes >= 60) {
    minutes = 0;
    ++hours;
  }
  SaveStats();
}

void Statistics::CountDistance(float dt) {
  if (!GameManager::gm || GameManager::gm->gameMode != GameManager::GameMode::play || !TrainManager::tm) return;
  // At speed 20 a frame of 0.5 s adds 20 * 0.5 / 1000 * 0.5 = 0.005 km.
  for (const auto& loco : TrainManager::tm->locos)
    if (loco) drivenDistance_ += static_cast<double>(loco->currentSpeed) * dt / kMetresPerKm * kUnitsToMetres;
  drivenDistanceKM = static_cast<float>(drivenDistance_);
}

void Statistics::AddTrain() { ++spawnedTrains; }
void Statistics::AddPassanger() { ++passengersTransported; }
void Statistics::AddCrash() { ++crashes; }

void Statistics::AddRailLength(int val) {
  if (BuildManager::bm && BuildManager::bm->automaticBuild) return;  // fixed track of sheds and platforms
  buildRailLengthKM += static_cast<float>(val) / kMetresPerKm;
}

// The keys must match those in LoadStats; the rail key lacks the KM of its field.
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
  // CountDistance overwrites the float from this double, so without the copy the stored kilometres
  // would be lost on the first frame of play.
  drivenDistance_ = drivenDistanceKM;
  spawnedTrains = store.GetInt("s.spawnedTrains", 0);
  passengersTransported = store.GetInt("s.passengersTransported", 0);
  crashes = store.GetInt("s.crashes", 0);
  buildRailLengthKM = store.GetFloat("s.buildRailLength", 0);
}

}  // namespace plovik
