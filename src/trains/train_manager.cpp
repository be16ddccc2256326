/*
 * Supplies trains, coaches, goal markers and colour numbers on request, preferring a sleeping or
 * pooled object over a new instance of a template. Dead references are pruned from a pool before
 * it is searched, since the code then dereferences its entries unchecked. Each frame it also
 * scrolls the switch-line textures during play and recomputes collapsing from the sheds' queues.
 */
#include "trains/train_manager.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/render/mesh.h"
#include "shell/game_manager.h"
#include "track/rail_point.h"
#include "trains/approach_indicator.h"
#include "trains/coach.h"
#include "trains/loco.h"
#include "trains/loco_shed.h"

#include <algorithm>

namespace plovik {

eng::Ref<TrainManager> TrainManager::tm;

namespace {
constexpr float kMinTopSpeed = 15;
constexpr float kMaxTopSpeed = 27.5f;
constexpr float kLineScrollSpeed = 2;

// Marker colour of a train colour number: 0 red, 1 green, 2 blue, 3 yellow, 4 turq.
bool MarkerColour(int meshID, ApproachIndicator::Color& out) {
  using C = ApproachIndicator::Color;
  static constexpr C kColours[] = {C::red, C::green, C::blue, C::yellow, C::turq};
  if (meshID < 0 || meshID > 4) return false;
  out = kColours[meshID];
  return true;
}
}  // namespace

void TrainManager::OnCreate() {
  tm = this;
  // A random start lets the first colour vary; GetMeshID hands out the one after it.
  lastMatID = eng::Random::Range(0, static_cast<int>(coachMeshes.size()));
  maxSpeed = std::clamp(maxSpeed, kMinTopSpeed, kMaxTopSpeed);
}

void TrainManager::OnDestroyed() {
  // A manager created later may already have taken tm, and its registration must survive this
  // one's end.
  if (tm == this) tm.Reset();
}

void TrainManager::Tick() {
  auto* gm = GameManager::gm.Get();
  if (gm && gm->gameMode == GameManager::GameMode::play) ScrollSwitchLines();
  bool anyCollapsing = false;
  if (gm) {
    for (const auto& shed : gm->locoSheds)
      if (shed && shed->weavers.size() == 3) anyCollapsing = true;
  }
  collapsing = anyCollapsing;
}

void TrainManager::ScrollSwitchLines() {
  switchLineOffset -= kLineScrollSpeed * eng::Clock::Get().SmoothDeltaTime();
  // Falls by 2 per second and starts over below -1, so one cycle takes about half a second.
  if (switchLineOffset < -1) switchLineOffset = 0;
  for (const auto& mat : switchLineMats)
    if (mat) mat->textureOffset = {0.0f, switchLineOffset};
}

int TrainManager::GetMeshID() {
  const int colours = static_cast<int>(coachMeshes.size());
  int id = lastMatID + 1;
  // Wraps round: with five colours, 4 is followed by 0.
  if (id >= colours) id = 0;
  lastMatID = id;
  return id;
}

ApproachIndicator* TrainManager::GetIndicator(int meshID) {
  ApproachIndicator::Color colour{};
  // Colour numbers outside 0 to 4 have no marker colour, so they skip the pool and go straight to
  // the templates.
  if (MarkerColour(meshID, colour)) {
    eng::PruneDead(pooledIndicators);
    for (const auto& marker : pooledIndicators)
      if (marker->color == colour) return marker.Get();
  }
  if (meshID < 0 || meshID >= static_cast<int>(baseIndicators.size())) return nullptr;
  eng::Object& o = GetWorld().Instantiate(baseIndicators[meshID]);
  return o.Get<ApproachIndicator>();
}

Loco* TrainManager::GetLocoFromPool(LocoShed& s) {
  if (locoSrc.empty() || s.prp.empty() || !s.prp[0]) return nullptr;
  const glm::vec3 at = s.prp[0]->GetTransform().Position();
  eng::PruneDead(sleepingLocos);
  if (!sleepingLocos.empty()) {
    Loco* l = sleepingLocos.front().Get();
    sleepingLocos.erase(sleepingLocos.begin());
    l->GetObject().SetActive(true);
    l->GetTransform().SetPosition(at);
    return l;
  }
  eng::Object& o = GetWorld().Instantiate(locoSrc[0]);
  // The template's own rotation stays; only the place is the shed's.
  o.GetTransform().SetPosition(at);
  return o.Get<Loco>();
}

Coach* TrainManager::GetCoachFromPool(int coachID, int coachCount, eng::Transform& TF) {
  if (coachID < 0 || coachID >= static_cast<int>(coachSrc.size())) return nullptr;
  const float size = coachID < static_cast<int>(coachSizes.size()) ? coachSizes[coachID] : 0.0f;
  // With a size of 10, a count of 3 gives a place 30 units behind TF; a count of 0 is raised to 1.
  const glm::vec3 at = TF.Position() - TF.Forward() * size * static_cast<float>(std::clamp(coachCount, 1, 99));
  eng::PruneDead(sleepingCoaches);
  eng::Object* o = nullptr;
  if (!sleepingCoaches.empty()) {
    o = &sleepingCoaches.front()->GetObject();
    sleepingCoaches.erase(sleepingCoaches.begin());
    o->SetActive(true);
  } else {
    o = &GetWorld().Instantiate(coachSrc[coachID]);
  }
  o->GetTransform().SetPosition(at);
  o->GetTransform().SetRotation(TF.Rotation());
  return o->Get<Coach>();
}

}  // namespace plovik
