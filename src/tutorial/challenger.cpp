/*
 * Creates one extra trip per period for as long as currentChallenge names a mode. Each mode picks
 * a shed, asks the scheduler for a weaver there, and sets currentChallenge back to none when it
 * runs out of sheds or lacks something it needs. The shed indices are members, so each mode goes
 * on from where its last action stopped.
 */
#include "tutorial/challenger.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "shell/game_manager.h"
#include "toolkit/cg_menu.h"
#include "trains/loco_shed.h"
#include "trains/platform.h"
#include "trains/scheduler.h"

namespace plovik {

eng::Ref<Challenger> Challenger::c;

namespace {

int ShedCount() { return GameManager::gm ? static_cast<int>(GameManager::gm->locoSheds.size()) : 0; }

LocoShed* ShedAt(int i) {
  if (i < 0 || i >= ShedCount()) return nullptr;
  return GameManager::gm->locoSheds[static_cast<std::size_t>(i)].Get();
}

/// Through trips are 3 to 5 coaches long, with equal chance.
constexpr int kMinLength = 3;
constexpr int kMaxLength = 5;
// Modes that search for a shed fill queues up to two; InstantFull_ goes one further, to three.
constexpr std::size_t kFullQueue = 2;

}  // namespace

void Challenger::OnCreate() {
  c = this;
  cgm = GetObject().Get<CGMenu>();
  if (cgm) cgm->Hide(true);
  currentChallenge = ChallengeType::none;
}

void Challenger::OnDestroyed() {
  if (c == this) c = nullptr;
}

void Challenger::Tick() {
  if (currentChallenge == ChallengeType::none) return;
  actionDelay += eng::Clock::Get().DeltaTime();
  float period = currentChallenge == ChallengeType::instantFull ? kInstantFullPeriod : kPeriod;
  if (actionDelay <= period) return;
  actionDelay = 0;
  switch (currentChallenge) {
    case ChallengeType::highThrough:
      HighThrough_();
      break;
    case ChallengeType::instantFull:
      InstantFull_();
      break;
    case ChallengeType::allTwoThird:
      AllTwoThird_();
      break;
    case ChallengeType::onePlatform:
      OnePlatform_();
      break;
    case ChallengeType::none:
      break;
  }
}

int Challenger::FindShed_(int& id) const {
  int n = ShedCount();
  if (n == 0) return -1;
  // Each call starts one shed further on, which spreads the trips. With three sheds and id 0 the
  // search begins at shed 1; if that is full it can return 2, but id stays 1.
  id = (id + 1) % n;
  for (int tries = 0, i = id; tries < 2 * n + 1; ++tries, i = (i + 1) % n) {
    LocoShed* s = ShedAt(i);
    if (s && s->weavers.size() < kFullQueue) return i;
  }
  return -1;
}

void Challenger::HighThrough_() {
  int i = FindShed_(highThrouShedId);
  if (i < 0 || !Scheduler::s) {
    currentChallenge = ChallengeType::none;
    return;
  }
  // The upper bound is exclusive for whole numbers, hence the extra 1.
  Scheduler::s->CreateWeaver(false, eng::Random::Range(kMinLength, kMaxLength + 1), false, ShedAt(i));
}

void Challenger::AllTwoThird_() {
  int i = FindShed_(twoThirdShedId);
  if (i < 0 || !Scheduler::s) {
    currentChallenge = ChallengeType::none;
    return;
  }
  Scheduler::s->CreateWeaver(ShedAt(i));
}

void Challenger::InstantFull_() {
  // Nothing chooses the shed to fill; an unset index fills the first one.
  if (instantFullShedId < 0 || instantFullShedId >= ShedCount()) instantFullShedId = 0;
  LocoShed* s = ShedAt(instantFullShedId);
  // Still adds a trip at a queue of two, which makes three, the count at which TrainManager
  // reports collapsing.
  if (!s || !Scheduler::s || s->weavers.size() > kFullQueue) {
    currentChallenge = ChallengeType::none;
    return;
  }
  Scheduler::s->CreateWeaver(s);
}

void Challenger::OnePlatform_() {
  Platform* platform = nullptr;
  if (GameManager::gm && onePFId >= 0 && onePFId < static_cast<int>(GameManager::gm->platforms.size()))
    platform = GameManager::gm->platforms[static_cast<std::size_t>(onePFId)].Get();
  if (onePFShedId >= ShedCount() || !platform || !Scheduler::s) {
    currentChallenge = ChallengeType::none;
    return;
  }
  Scheduler::s->CreateWeaver(ShedAt(onePFShedId), platform);
  // One trip per shed, all to the same platform; the pass ends when the index reaches the shed
  // count.
  ++onePFShedId;
}

}  // namespace plovik
