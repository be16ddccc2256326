/*
 * Runs a spawn clock during play and turns it into trips, each carried by a new weaver. Tick
 * adjusts the pace, then tries in order a trip when no weaver is left, a stopping trip when none
 * is pending, a forced trip after inactivity and the timed one. The CreateWeaver overloads settle
 * stop, length and priority; GetNextShed and GetNextPlatform pick places by weights that grow with
 * the time since last use. Making a Trip resets those clocks, which spreads later picks.
 */
#include "trains/scheduler.h"

#include "dispatch/ta_button.h"
#include "dispatch/train_announcer2.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/platform/log.h"
#include "shell/accounting.h"
#include "shell/game_manager.h"
#include "shell/major_tom.h"
#include "shell/star_rating.h"
#include "toolkit/boom_box.h"
#include "trains/loco.h"
#include "trains/loco_shed.h"
#include "trains/platform.h"
#include "trains/train_manager.h"
#include "trains/train_weaver.h"
#include "tutorial/tutorial_manager.h"

#include <algorithm>

namespace plovik {

eng::Ref<Scheduler> Scheduler::s;

namespace {
constexpr float kGateFloor = 3;
constexpr float kStartGate = 15;
constexpr float kEndlessFloor = 7.5f;
constexpr float kEndlessCeiling = 99;
constexpr float kWeaverRiseInterval = 30;
constexpr float kBringForward = 10;
constexpr float kRedirectPerShed = 20;
constexpr float kRedirectMax = 60;
constexpr float kReliefClock = 30;
constexpr float kThroughOnlyTime = 30;
constexpr int kRedirectDrop = 67;
constexpr int kFirstPrioLevel = 4;
constexpr float kShedWeight = 2.5f;
constexpr float kRecentShed = 45;
constexpr int kPlatformBase = 100;
constexpr int kMinPlatformWeight = 10;
constexpr int kMaxPlatformWeight = 200;

float Money() { return Accounting::acc ? Accounting::acc->currentMoney : 0.0f; }

// Never returns zero or less, because callers divide by it.
float Goal() {
  const float g = GameManager::gm ? static_cast<float>(GameManager::gm->goalMoney) : 0.0f;
  return g > 0 ? g : 1.0f;
}

// The level's running star count; a level without a rating keeps the pace of time.
int Stars() { return StarRating::sr ? StarRating::sr->starRating : 1; }

bool TutorialRunning() { return bool(TutorialManager::tm); }

// The static empty list lets callers prune and walk the result without a TrainManager.
std::vector<eng::Ref<TrainWeaver>>& Weavers() {
  static std::vector<eng::Ref<TrainWeaver>> none;
  return TrainManager::tm ? TrainManager::tm->trainWeavers : none;
}

void PlayChooChoo(const LocoShed& shed, float volume) {
  if (BoomBox::bb) BoomBox::bb->Play(BoomBox::SoundCategory::ChooChoo, shed.GetTransform().Position(), volume);
}
}  // namespace

Scheduler::Trip::Trip(LocoShed& start_, LocoShed* end_, int length, bool priority_)
    : start(start_), end(end_), trainLength(length), priority(priority_), status{true, false} {
  // The clock restarts when the trip is planned, not when its train leaves, so the next pick
  // already sees this shed as just used.
  start_.timeSinceLastWeaver = 0;
}

Scheduler::Trip::Trip(LocoShed& start_, Platform& stop_, LocoShed* end_, int length, bool priority_)
    : start(start_), end(end_), stop(stop_), trainLength(length), priority(priority_), status{true, false, false} {
  start_.timeSinceLastWeaver = 0;
  stop_.timeSinceLastWeaver = 0;
}

void Scheduler::OnCreate() {
  s = this;
  // UpdateAverage overwrites avgSpawnTime, so the scene's value is kept here for its formula and
  // for ResetTimes.
  startTime = avgSpawnTime;
  stationProbability.clear();
  shedProbability.clear();
}

// ---------------------------------------------------------------------------
// Per frame

void Scheduler::Tick() {
  // Stands before the mode test, so the redirect is also counted down outside play and in
  // tutorials.
  RedirectCountdown();
  auto* gm = GameManager::gm.Get();
  if (!gm || gm->gameMode != GameManager::GameMode::play || TutorialRunning()) return;
  const auto& clock = eng::Clock::Get();
  const float sdt = clock.SmoothDeltaTime();
  const float money = Money();
  const float goal = Goal();
  // Five stars and no money give 1 + 4 / 7.5, so the clock runs about 1.53 times as fast; one star
  // or a reached goal gives 1.
  const float starFactor = 1 + std::clamp(1 - money / goal, 0.0f, 1.0f) * static_cast<float>(Stars() - 1) / 7.5f;
  elapsedSpawnTime += sdt * starFactor;
  inactiveTime += sdt;
  prioTrainDelay += sdt;
  UpdateAverage(money, goal);

  if (throughOnly) {
    throughOnlyTime -= clock.DeltaTime();
    if (throughOnlyTime < 0) throughOnly = false;
  }
  eng::PruneDead(Weavers());
  // An empty list does not wait for the start gate. The spawn clock is left alone, and a dropped
  // or failed trip is tried again next frame.
  if (Weavers().empty()) {
    CreateWeaver();
    return;
  }
  // The gate sinks from 15 towards 3 while the clock rises, so at factor 1 they meet after about
  // 7.5 s. Later it holds back the steps below whenever a spawn has set the clock under the gate.
  if (startSpawnDelay > kGateFloor) startSpawnDelay -= clock.DeltaTime();
  if (elapsedSpawnTime < startSpawnDelay) return;
  if (!throughOnly && NeedsStoppingTrip()) {
    eng::LogLine("Perspective Weaver Spawn");
    // The upper bound is exclusive, so the length is 3 or 4.
    CreateWeaver(true, eng::Random::Range(3, 5), false, GetNextShed(nullptr));
    return;
  }
  // In endless play UpdateAverage raises baseWeaverCount instead.
  if (!gm->endless) UpdateWeaverCount();
  // Both clocks are cleared, so the timed trip below cannot follow in the same frame.
  if (inactiveTime > forceActionTime) {
    CreateWeaver();
    elapsedSpawnTime = inactiveTime = 0;
  } else if (baseWeaverCount >= 1 && static_cast<int>(Weavers().size()) <= baseWeaverCount &&
             elapsedSpawnTime < avgSpawnTime - kBringForward) {
    // With few weavers the clock jumps ahead: at an average of 30 and 12 elapsed it lands between
    // 25 and 29. That is past the bring-forward limit of 20, so the jump is not rolled again
    // before the next trip.
    elapsedSpawnTime = eng::Random::Range(avgSpawnTime - 5, avgSpawnTime - 1);
  }
  if (elapsedSpawnTime > avgSpawnTime) {
    CreateWeaver();
    // The random restart varies the spacing: with minServeTime 15 it lies between -7.5 and 5, so
    // an average of 30 takes 25 to 37.5 on the clock.
    elapsedSpawnTime = eng::Random::Range(-minServeTime / 2, minServeTime / 3);
  }
}

void Scheduler::RedirectCountdown() {
  if (!redirecting) return;
  redirectTime -= eng::Clock::Get().SmoothDeltaTime();
  if (redirectTime <= 0) redirecting = false;
}

// Each call takes off another frame's time, in addition to the countdown in Tick.
void Scheduler::ApplyPowerUp() { RedirectCountdown(); }

void Scheduler::UpdateAverage(float money, float goal) {
  auto* gm = GameManager::gm.Get();
  if (!gm->endless) {
    // With startTime 30 and minServeTime 15, no money gives 26.25, half the goal 18.75, and three
    // quarters or more 15. The max in the upper bound keeps it from falling below the lower one,
    // which std::clamp requires.
    avgSpawnTime = std::clamp(startTime - (startTime - minServeTime) * (money / goal + 0.25f), minServeTime,
                              std::max(startTime, minServeTime));
    return;
  }
  if (finalEndlessUpdate) return;
  const int sheds = static_cast<int>(gm->locoSheds.size());
  if (avgSpawnTime > kEndlessFloor) {
    // Endless play starts from minServeTime at the latest and loses one second per minute: 15
    // reaches the floor of 7.5 after 7.5 minutes.
    if (avgSpawnTime > minServeTime) avgSpawnTime = minServeTime;
    avgSpawnTime -= eng::Clock::Get().DeltaTime() / 60;
    avgSpawnTime = std::clamp(avgSpawnTime, kEndlessFloor, kEndlessCeiling);
  }
  // The target rises by one every 30 s, up to three weavers per shed.
  if (baseWeaverCount < 3 * sheds) {
    wonWeaverDelay -= eng::Clock::Get().DeltaTime();
    if (wonWeaverDelay < 0) {
      wonWeaverDelay = kWeaverRiseInterval;
      ++baseWeaverCount;
    }
  }
  // With both limits reached, later calls return early, so a change in the number of sheds no
  // longer matters.
  if (avgSpawnTime <= kEndlessFloor && baseWeaverCount >= 3 * sheds) finalEndlessUpdate = true;
}

bool Scheduler::NeedsStoppingTrip() const {
  int count = 0;
  for (const auto& w : Weavers()) {
    if (!w) continue;
    if (!w->spawned) {
      // A waiting weaver counts even if its trip has no stop; only high priority excludes it.
      if (!w->highPriority) ++count;
      continue;
    }
    // A sent trip whose train is already gone is skipped: its weaver leaves
    // next frame and says nothing of the train any more.
    const Loco* l = w->l.Get();
    if (l && !l->stationServed && l->goalPFT) ++count;
  }
  return count == 0;
}

void Scheduler::UpdateWeaverCount() {
  const std::size_t n = percentage.size();
  if (n == 0 || n != weaverCount.size()) return;
  const float progress = Money() / Goal() * 100;
  // Walks from the last entry down, so the thresholds must ascend. With 20 and 50, a progress of
  // 60 takes the second count and 35 the first; at 20 or less the present count stays.
  for (std::size_t i = n; i-- > 0;) {
    if (progress > static_cast<float>(percentage[i])) {
      baseWeaverCount = weaverCount[i];
      return;
    }
  }
}

// ---------------------------------------------------------------------------
// Making trips

void Scheduler::CreateWeaver() {
  const int r = eng::Random::Range(0, 100);
  const bool anyStop = std::any_of(Weavers().begin(), Weavers().end(),
                                   [](const eng::Ref<TrainWeaver>& w) { return w && w->t && w->t->stop; });
  const int throughFactor = anyStop ? 1 : 2;
  const int length = eng::Random::Range(3, 6);
  const bool priority = SpawnPrioTrain();
  // With 40 percent and a stopping trip present, r from 41 to 99 stops, a 59 percent chance. With
  // none present the limit halves to 20 and the chance rises to 79.
  const bool stops = throughPercentage / throughFactor < r && !throughOnly;
  CreateWeaver(stops, length, priority, GetNextShed(nullptr));
}

void Scheduler::CreateWeaver(LocoShed* shed) {
  const int r = eng::Random::Range(0, 100);
  const int length = eng::Random::Range(3, 6);
  const bool priority = SpawnPrioTrain();
  // Uses the plain percentage, without the halving or the throughOnly test of the overload that
  // takes no arguments.
  CreateWeaver(r > throughPercentage, length, priority, shed);
}

bool Scheduler::SpawnPrioTrain() {
  const int level = MajorTom::mt ? MajorTom::mt->currentLevelID : 0;
  // At an average of 30, more than 60 s must have passed since the last priority trip.
  if (level < kFirstPrioLevel || prioTrainDelay <= 2 * avgSpawnTime) return false;
  const int normalRate = GameManager::gm ? GameManager::gm->normalRate : 90;
  // A normalRate of 90 leaves 91 to 99, a 9 percent chance. A lost roll keeps the delay, so the
  // next trip may try again.
  if (eng::Random::Range(0, 100) > normalRate) {
    prioTrainDelay = 0;
    return true;
  }
  return false;
}

void Scheduler::CreateWeaver(bool stops, int length, bool priority, LocoShed* shed) {
  // Drops 67 of 100 trips, before anything is instantiated. Callers still reset their clocks as if
  // the trip had been made.
  if (redirecting && eng::Random::Range(0, 100) < kRedirectDrop) return;
  auto* tm = TrainManager::tm.Get();
  if (!shed || !tm || !tm->baseWeaver) return;
  eng::Object& o = GetWorld().Instantiate(tm->baseWeaver);
  auto* tw = o.Get<TrainWeaver>();
  if (!tw) return;
  std::shared_ptr<Trip> trip;
  const bool havePlatforms = GameManager::gm && !GameManager::gm->platforms.empty();
  // Without a platform to stop at, the trip becomes a through trip.
  Platform* stop = stops && havePlatforms ? GetNextPlatform() : nullptr;
  if (stop)
    trip = std::make_shared<Trip>(*shed, *stop, GetNextShed(shed), length, priority);
  else
    trip = std::make_shared<Trip>(*shed, GetNextShed(shed), length, priority);
  tw->InitWeaver(trip);
  PlayChooChoo(*shed, 0.66f);
}

void Scheduler::CreateWeaver(LocoShed* shed, Platform* p) {
  auto* tm = TrainManager::tm.Get();
  if (!shed || !tm || !tm->baseWeaver) return;
  eng::Object& o = GetWorld().Instantiate(tm->baseWeaver);
  auto* tw = o.Get<TrainWeaver>();
  if (!tw) return;
  const int length = eng::Random::Range(3, 6);
  // A null platform gives a through trip.
  std::shared_ptr<Trip> trip = p ? std::make_shared<Trip>(*shed, *p, GetNextShed(shed), length, false)
                                 : std::make_shared<Trip>(*shed, GetNextShed(shed), length, false);
  tw->InitWeaver(trip);
  PlayChooChoo(*shed, 1);
}

TrainWeaver* Scheduler::CreateTutorialWeaver(bool through, bool inverse) {
  auto* tm = TrainManager::tm.Get();
  auto* gm = GameManager::gm.Get();
  if (!tm || !gm || !tm->baseWeaver) return nullptr;
  eng::Object& o = GetWorld().Instantiate(tm->baseWeaver);
  auto* tw = o.Get<TrainWeaver>();
  if (!tw) return nullptr;
  // Searched by name once, then kept for later calls.
  if (!tutorailShed)
    for (const auto& shed : gm->locoSheds)
      if (shed && shed->GetObject().Name().find("TUT") != std::string::npos) {
        tutorailShed = shed;
        break;
      }
  // Replaces the kept shed with the first other one, so later calls start there too.
  if (inverse)
    for (const auto& shed : gm->locoSheds)
      if (shed && shed != tutorailShed.Get()) {
        tutorailShed = shed;
        break;
      }
  // The caller then gets a weaver that has not been given a trip.
  if (!tutorailShed) return tw;
  LocoShed& start = *tutorailShed;
  std::shared_ptr<Trip> trip;
  Platform* stop = through ? nullptr : GetNextPlatform();
  if (stop)
    trip = std::make_shared<Trip>(start, *stop, GetNextShed(&start), 6, false);
  else
    trip = std::make_shared<Trip>(start, GetNextShed(&start), through ? 4 : 6, false);
  tw->InitWeaver(trip);
  PlayChooChoo(start, 1);
  return tw;
}

// ---------------------------------------------------------------------------
// Choices

int Scheduler::WeightedPick(const std::vector<int>& weights) {
  if (weights.empty()) return -1;
  int sum = 0;
  for (int w : weights) sum += w;
  const int r = sum > 0 ? eng::Random::Range(0, sum) : 0;
  int before = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    // Strict at both ends: weights 3 and 2 give r from 0 to 4, where 1 and 2 pick the first, 4
    // picks the second, and 0 and 3 match nothing.
    if (before < r && r < before + weights[i]) return static_cast<int>(i);
    before += weights[i];
  }
  // Boundary values and a sum of zero end here, so even a place of weight 0 can be chosen.
  return eng::Random::Range(0, static_cast<int>(weights.size()));
}

LocoShed* Scheduler::GetNextShed(LocoShed* startShed) {
  auto* gm = GameManager::gm.Get();
  if (!gm) return nullptr;
  std::vector<LocoShed*> cand;
  for (const auto& shed : gm->locoSheds)
    if (shed) cand.push_back(shed.Get());
  const int sheds = static_cast<int>(cand.size());
  freeSheds.clear();
  if (!startShed) {
    // Runs backwards because entries are erased on the way. Flags go in at the front, so freeSheds
    // ends up in the same order as cand.
    for (int i = static_cast<int>(cand.size()) - 1; i >= 0; --i) {
      LocoShed* shed = cand[i];
      eng::PruneDead(shed->weavers);
      // A shed with three weavers cannot start another trip.
      if (shed->weavers.size() > 2) {
        cand.erase(cand.begin() + i);
        continue;
      }
      const bool busy = std::any_of(Weavers().begin(), Weavers().end(), [&](const eng::Ref<TrainWeaver>& w) {
        // A sent trip whose train is already gone is skipped, as in the stopping-trip count.
        if (!w || !w->t || w->t->end.Get() != shed || !w->spawned || !w->l) return false;
        // The shed is busy once a train bound for it has no stop left to serve.
        return !w->t->stop || w->l->stationServed;
      });
      freeSheds.insert(freeSheds.begin(), !busy);
    }
  } else {
    // With a single shed the trip may end where it began.
    if (sheds >= 2) std::erase(cand, startShed);
    std::erase_if(cand, [&](LocoShed* shed) {
      return std::any_of(startShed->blockedSheds.begin(), startShed->blockedSheds.end(),
                         [&](const eng::Ref<eng::Object>& o) { return o.Get() == &shed->GetObject(); });
    });
  }
  if (cand.empty()) return nullptr;
  const bool anyFree = std::find(freeSheds.begin(), freeSheds.end(), true) != freeSheds.end();
  shedProbability.clear();
  for (std::size_t i = 0; i < cand.size(); ++i) {
    int w = static_cast<int>(cand[i]->timeSinceLastWeaver * kShedWeight);
    // Applies to start sheds only. After 40 s the weight is 100: a free shed doubles it to 200,
    // while a busy one halves it to 50 if another is free. The number of sheds is taken before
    // full ones were removed.
    if (!startShed && sheds >= 3) {
      if (freeSheds[i])
        w *= 2;
      else if (anyFree && cand[i]->timeSinceLastWeaver < kRecentShed)
        w /= 2;
    }
    shedProbability.push_back(w);
  }
  // cand is not empty here, so the pick cannot return -1.
  return cand[WeightedPick(shedProbability)];
}

Platform* Scheduler::GetNextPlatform() {
  auto* gm = GameManager::gm.Get();
  if (!gm) return nullptr;
  std::vector<Platform*> cand;
  for (const auto& p : gm->platforms)
    if (p) cand.push_back(p.Get());
  if (cand.empty()) return nullptr;
  stationProbability.clear();
  for (Platform* p : cand) stationProbability.push_back(static_cast<int>(p->timeSinceLastWeaver) + kPlatformBase);
  for (const auto& w : Weavers()) {
    if (!w || !w->t || !w->t->stop) continue;
    // Halves once per trip that stops here, waiting or sent: 40 s gives 140, and two such trips
    // bring it to 35.
    for (std::size_t i = 0; i < cand.size(); ++i)
      if (cand[i] == w->t->stop.Get()) stationProbability[i] /= 2;
  }
  // Keeps a crowded platform possible and stops a long unused one from dominating.
  for (int& w : stationProbability) w = std::clamp(w, kMinPlatformWeight, kMaxPlatformWeight);
  return cand[WeightedPick(stationProbability)];
}

// ---------------------------------------------------------------------------
// Timers and power-ups

void Scheduler::ResetTimes() {
  elapsedSpawnTime = inactiveTime = prioTrainDelay = 0;
  startSpawnDelay = kStartGate;
  avgSpawnTime = startTime;
  if (GameManager::gm)
    for (const auto& shed : GameManager::gm->locoSheds)
      if (shed) shed->collapseCountdown = avgSpawnTime;
}

void Scheduler::ActivatePowerUp() {
  auto* gm = GameManager::gm.Get();
  const int sheds = gm ? static_cast<int>(gm->locoSheds.size()) : 0;
  redirecting = true;
  // Two sheds give 40 s; none or one gives 20, and three or more give 60.
  redirectTime = std::clamp(kRedirectPerShed * static_cast<float>(sheds), kRedirectPerShed, kRedirectMax);
  auto& weavers = Weavers();
  eng::PruneDead(weavers);
  const int q = static_cast<int>(
      std::count_if(weavers.begin(), weavers.end(), [](const eng::Ref<TrainWeaver>& w) { return w && !w->spawned; }));
  // Of the waiting trips, 1 of 1, 1 of 2 and 3 of 5 are removed. With none waiting n is -1 and the
  // loop does not run.
  int n = q == 1 ? 1 : std::min(q / 2 + 1, q - 1);
  // Destroyed trips leave their queues at once (the weaver's destruction
  // takes it out of both lists), so walk a copy.
  const auto snapshot = weavers;
  for (auto it = snapshot.rbegin(); it != snapshot.rend() && n > 0; ++it) {
    if (!*it || (*it)->spawned) continue;
    GetWorld().DestroyImmediate((*it)->GetObject());
    --n;
  }
  if (gm) {
    for (const auto& shed : gm->locoSheds) {
      if (!shed) continue;
      eng::PruneDead(shed->weavers);
      // Relieves sheds that are still full after the removal above. The pruning before it ensures
      // that the front entry is alive.
      if (shed->weavers.size() == 3) GetWorld().DestroyImmediate(shed->weavers.front()->GetObject());
    }
    for (const auto& shed : gm->locoSheds)
      if (shed) shed->collapseCountdown = kReliefClock;
  }
}

void Scheduler::ActivateThroughOnly() {
  // Only waiting trips lose their stop; trains already sent keep theirs.
  for (const auto& w : Weavers())
    if (w && !w->spawned && w->t) w->t->stop.Reset();
  if (TrainManager::tm)
    for (const auto& a : TrainManager::tm->announcers)
      if (a)
        for (const auto& b : a->taButtons)
          if (b) b->SetButtonState(TAButton::ButtonState::through);
  throughOnlyTime = kThroughOnlyTime;
  // While set, Tick skips the stopping-trip check and its own random trips get no stop.
  throughOnly = true;
}

}  // namespace plovik
