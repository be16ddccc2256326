/*
 * Registers the shed on start, then during play lets a full queue drain the collapse clock and a
 * shorter one refill it. Queued trips enter through AddWeaver and leave once SpawnLoco has put
 * their train on an exit track. The box collider fetched at start backs the point test, while
 * indicators are passed on to the positioner found among the shed's children.
 */
#include "trains/loco_shed.h"

#include "construction/build_manager.h"
#include "dispatch/train_announcer2.h"
#include "engine/core/clock.h"
#include "engine/physics/collider.h"
#include "shell/game_manager.h"
#include "track/rail_point.h"
#include "track/rail_segment.h"
#include "track/rp_connector.h"
#include "trains/approach_positioner.h"
#include "trains/loco.h"
#include "trains/scheduler.h"
#include "trains/train_manager.h"
#include "trains/train_weaver.h"

#include <algorithm>

namespace plovik {

namespace {
constexpr float kRayLift = 25;
constexpr float kRayRange = 100;
constexpr float kMinClockCeiling = 15;
constexpr float kMaxClockCeiling = 99;
}  // namespace

void LocoShed::OnStart() {
  if (GameManager::gm) GameManager::gm->locoSheds.emplace_back(this);
  colCheck = GetObject().Get<eng::BoxCollider>();
  weavers.clear();
  if (auto* tm = TrainManager::tm.Get(); tm && tm->baseAnnouncer) {
    ta = GetWorld().Instantiate(tm->baseAnnouncer).Get<TrainAnnouncer2>();
    if (ta) ta->Init(*this);
  }
  for (std::size_t i = 0; i < GetObject().ChildCount() && !ap; ++i)
    ap = GetObject().Child(i).GetInChildren<ApproachPositioner>();
  collapseCountdown = Scheduler::s ? Scheduler::s->avgSpawnTime : 30.0f;
}

void LocoShed::Tick() {
  auto* gm = GameManager::gm.Get();
  if (!gm || gm->gameMode != GameManager::GameMode::play) return;
  CollapseClock();
  timeSinceLastWeaver += eng::Clock::Get().SmoothDeltaTime();
}

void LocoShed::CollapseClock() {
  const float dt = eng::Clock::Get().SmoothDeltaTime();
  // Dead entries must go first, or they would count towards the three waiting trips that drain the
  // clock.
  eng::PruneDead(weavers);
  if (weavers.size() == 3) {
    collapseCountdown -= dt;
    return;
  }
  const float avg = Scheduler::s ? Scheduler::s->avgSpawnTime : 30.0f;
  const float ceiling = std::clamp(avg, kMinClockCeiling, kMaxClockCeiling);
  // Recovery runs at the rate of the drain: with an average of 30, a countdown at 12 needs 18
  // seconds to climb back, and the first step past 30 is cut back to 30.
  if (collapseCountdown < ceiling)
    collapseCountdown += dt;
  else if (collapseCountdown > ceiling)
    collapseCountdown = avg;
}

void LocoShed::AddWeaver(TrainWeaver& tw) { weavers.emplace_back(tw); }

Loco* LocoShed::SpawnLoco(TrainWeaver& tw) {
  if (!TrainManager::tm || prp.empty()) return nullptr;
  if (currentID >= static_cast<int>(prp.size())) currentID = 0;
  RailPoint* p = prp[currentID].Get();
  if (!p || p->connectors.size() < 2) return nullptr;
  RPConnector* c = p->connectors[0].Get();
  // The exit track may hang on either connector, so the second is tried when the first has none.
  if (!c || c->railSegments.empty()) c = p->connectors[1].Get();
  if (!c || c->railSegments.empty() || !c->railSegments[0]) return nullptr;
  // Taken from the pool only once the track is known; a return before the removal below leaves the
  // trip queued.
  Loco* loco = TrainManager::tm->GetLocoFromPool(*this);
  if (!loco) return nullptr;
  loco->InitLoco(*c->railSegments[0], tw);
  std::erase_if(weavers, [&](const eng::Ref<TrainWeaver>& w) { return !w || w.Get() == &tw; });
  // Exits take turns: with three points the order is 0, 1, 2, 0.
  currentID = (currentID + 1) % static_cast<int>(prp.size());
  return loco;
}

void LocoShed::HideMenu() {
  if (ta) ta->SetPanelState(0);
}

eng::BoxCollider* LocoShed::CheckCollider() const { return colCheck.Get(); }

bool LocoShed::IsPointInShed(glm::vec3 p) const {
  if (BuildManager::bm && BuildManager::bm->automaticBuild) return false;
  if (!colCheck) return false;
  eng::RayHit hit;
  // The ray starts 25 above p and ends 75 below it, so p may lie somewhat above or below the
  // collider and still count.
  const eng::Ray ray{p + glm::vec3(0, kRayLift, 0), {0, -1, 0}};
  return colCheck->Raycast(ray, hit, kRayRange);
}

bool LocoShed::RailPointInShed(const RailPoint* rp) const {
  // Without this, a null argument would match an empty entry in prp.
  if (!rp) return false;
  return std::any_of(prp.begin(), prp.end(), [&](const eng::Ref<RailPoint>& r) { return r.Get() == rp; });
}

void LocoShed::AddIndicator(ApproachIndicator& i) {
  if (ap) ap->AddIndicator(i);
}

void LocoShed::RemoveIndicator(ApproachIndicator& i) {
  if (ap) ap->RemoveIndicator(i);
}

}  // namespace plovik
