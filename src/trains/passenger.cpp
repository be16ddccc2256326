/*
 * Moves a pooled passenger through one errand per waking. Wake picks start and goal for boarding,
 * alighting or fleeing; after a short delay, Tick lets Decide judge whether the current leg is
 * over before Walk steers and moves the figure. A waiting passenger strolls about the platform
 * until its train is boarding, then heads for a door. Each errand ends in SetSleeping, which hides
 * the figure and hands it to the pool manager.
 */
#include "trains/passenger.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "shell/statistics.h"
#include "trains/coach.h"
#include "trains/door.h"
#include "trains/loco.h"
#include "trains/pgr_manager.h"
#include "trains/platform.h"

#include <algorithm>

namespace plovik {

namespace {
constexpr float kDecideAfter = 0.3f;
// Squared length: a passenger has arrived within about 1.41 units of the goal.
constexpr float kArrivedSqr = 2;
constexpr float kFleeRange = 40;
constexpr float kSpeedChange = 5;
constexpr float kMaxWalkSpeed = 10;
constexpr float kLift = 3;

float Sqr(glm::vec3 v) { return glm::dot(v, v); }
}  // namespace

void Passenger::OnCreate() {
  mr = GetObject().GetInChildren<eng::MeshRenderer>(true);
  mf = mr;
  roamingTimer = eng::Random::Range(10.0f, 20.0f);
  if (mr && sleeping) mr->SetEnabled(false);
}

void Passenger::Wake(Loco& l, bool boarding) {
  sleeping = false;
  goalL = l;
  if (Statistics::s) Statistics::s->AddPassanger();
  currentSpeedMulti = 1;
  if (boarding) {
    waitForTrain = true;
    if (l.goalPFT) {
      startPos = WalkwayEnd(*l.goalPFT);
      GetTransform().SetPosition(startPos);
      FaceTowards(l.goalPFT->GetTransform().Position());
    }
    goalPos = WaitingPlace();
    // Start and goal share one height, so the walk along the platform stays level.
    goalPos.y = startPos.y;
  } else {
    waitForTrain = false;
    if (l.crashed) {
      psychotic = true;
      const glm::vec3 p = CrashPlace(l);
      startPos = p + glm::vec3(0, 2, 0);
      goalPos =
          p + glm::vec3(eng::Random::Range(-kFleeRange, kFleeRange), 2, eng::Random::Range(-kFleeRange, kFleeRange));
    } else if (l.goalPFT) {
      Platform& platform = *l.goalPFT;
      goalPos = WalkwayEnd(platform);
      const glm::vec3 right = l.TF().Right();
      const glm::vec3 at = l.TF().Position();
      const glm::vec3 centre = platform.GetTransform().Position();
      // Faces the side of the train on which the platform lies. With the train at x = 0, its right
      // along +x and the platform at x = 5, the squared distances are 16 and 36, so right wins.
      GetTransform().SetForward(Sqr(at + right - centre) < Sqr(at - right - centre) ? right : -right);
      const glm::vec3 door = ExitDoor(l);
      // Takes the door's place but the walkway's height, so the passenger steps out level with its
      // goal.
      startPos = {door.x, goalPos.y, door.z};
    }
  }
  GetTransform().SetPosition(startPos);
  if (mr) {
    mr->SetEnabled(true);
    // A train without a colour has meshID -1, so the index is checked and the old mesh stays.
    if (auto* pm = PgrManager::pgrm.Get(); pm && l.meshID >= 0 && l.meshID < static_cast<int>(pm->pgrColors.size()))
      mr->mesh = pm->pgrColors[l.meshID];
  }
  walkedDistance = 0;
  sqrDist = Sqr(goalPos - startPos);
  dist = std::sqrt(sqrDist);
}

void Passenger::SetSleeping() {
  sleeping = true;
  if (mr) mr->SetEnabled(false);
  psychotic = false;
  goalL.Reset();
  pf.Reset();
  if (PgrManager::pgrm) PgrManager::pgrm->MovePgrToSleep(*this);
}

// ---------------------------------------------------------------------------
// Places

glm::vec3 Passenger::WalkwayEnd(Platform& p) {
  // Remembered so that a passenger whose train vanishes can still find its way off the platform.
  pf = p;
  glm::vec3 end = p.GetTransform().Position();
  if (!p.startPos.empty()) end = p.startPos[eng::Random::Range(0, static_cast<int>(p.startPos.size()))];
  return end + glm::vec3(0, kLift, 0) + p.GetTransform().Forward() * eng::Random::Range(-4.0f, 4.0f);
}

glm::vec3 Passenger::WaitingPlace() {
  Platform* p = goalL ? goalL->goalPFT.Get() : nullptr;
  if (!p) return GetTransform().Position();
  const eng::Transform& t = p->GetTransform();
  return t.Position() + t.Right() * static_cast<float>(eng::Random::Range(-30, 30)) + glm::vec3(0, kLift, 0) +
         t.Forward() * eng::Random::Range(-4.0f, 4.0f);
}

glm::vec3 Passenger::CrashPlace(Loco& l) {
  const int n = static_cast<int>(l.coaches.size());
  // With no cars the range still holds 0, which then fails k < n, and the locomotive's position is
  // used.
  const int k = eng::Random::Range(0, std::max(1, n));
  if (k < n && l.coaches[k]) return l.coaches[k]->TF().Position();
  return l.TF().Position();
}

glm::vec3 Passenger::NearestDoor(Loco& l) {
  const glm::vec3 me = GetTransform().Position();
  // A squared limit: only doors within about 31.6 units compete. If none is that near, the first
  // door of the train serves, and a train without doors yields its own position.
  float best = 999;
  const Door* found = nullptr;
  const Door* first = nullptr;
  for (const auto& car : l.coaches) {
    if (!car) continue;
    for (const auto& door : car->doors) {
      if (!door) continue;
      if (!first) first = door.Get();
      const float d2 = Sqr(door->GetTransform().Position() - me);
      if (d2 < best) {
        best = d2;
        found = door.Get();
      }
    }
  }
  if (!found) found = first;
  return found ? found->GetTransform().Position() : l.TF().Position();
}

glm::vec3 Passenger::ExitDoor(Loco& l) {
  const int n = static_cast<int>(l.coaches.size());
  if (n == 0 || !l.coaches[0]) return l.TF().Position();
  const int side = l.coaches[0]->GetDoorSideId();
  const Door* last = nullptr;
  // Draws doors at random until one is on the platform side, as told by the first car. After ten
  // tries the last door drawn stands, whichever side it is on.
  for (int tries = 0; tries < 10; ++tries) {
    const Coach* car = l.coaches[eng::Random::Range(0, n)].Get();
    if (!car || car->doors.empty()) continue;
    last = car->doors[eng::Random::Range(0, static_cast<int>(car->doors.size()))].Get();
    if (last && last->sideID == side) break;
  }
  return last ? last->GetTransform().Position() : l.TF().Position();
}

bool Passenger::VisibleOnScreen() {
  if (!mr) return false;
  for (auto* cam : eng::Camera::AllInDepthOrder())
    if (mr->IsVisibleFrom(*cam)) return true;
  return false;
}

// ---------------------------------------------------------------------------
// Walking

void Passenger::FaceTowards(glm::vec3 p) {
  glm::vec3 d = p - GetTransform().Position();
  d.y = 0;
  if (glm::dot(d, d) > 0) GetTransform().SetForward(d);
}

// The from point only sets the planned length; the turn is measured from where the passenger
// stands.
void Passenger::StartWalk(glm::vec3 from, glm::vec3 to) {
  goalPos = to;
  sqrDist = Sqr(to - from);
  FaceTowards(to);
  walkedDistance = 0;
  dist = std::sqrt(sqrDist);
}

void Passenger::Tick() {
  if (sleeping) return;
  checkDelay += eng::Clock::Get().DeltaTime();
  if (checkDelay > kDecideAfter) Decide();
  // Decide may just have put the passenger to sleep, and a sleeping figure must not move.
  if (sleeping) return;
  Walk();
}

void Passenger::Decide() {
  const glm::vec3 me = GetTransform().Position();
  // A leg ends when the planned length has been walked or the goal is near, whichever comes first,
  // so a passenger that misses its goal still stops.
  if (walkedDistance <= dist && Sqr(goalPos - me) >= kArrivedSqr) {
    chillaxing = false;
    return;
  }
  if (psychotic) {
    // A fleeing passenger gets a further goal for as long as a camera sees it, so it vanishes only
    // out of view.
    if (VisibleOnScreen())
      goalPos += glm::vec3(eng::Random::Range(-kFleeRange, kFleeRange), 0, eng::Random::Range(-kFleeRange, kFleeRange));
    else
      SetSleeping();
    return;
  }
  // Reached by passengers that have alighted, got to their door or left the platform after losing
  // their train.
  if (!waitForTrain) {
    SetSleeping();
    return;
  }
  Loco* l = goalL.Get();
  if (!l || !l->GetObject().ActiveInHierarchy()) {
    // Clearing the flag makes the next arrival end in sleep instead of another wait.
    waitForTrain = false;
    if (pf) StartWalk(startPos, WalkwayEnd(*pf));
    return;
  }
  if (l->drivingState == Loco::DrivingState::Boarding) {
    StartWalk(me, NearestDoor(*l));
    GetTransform().Rotate({0, eng::Random::Range(-15.0f, 15.0f), 0});
    waitForTrain = false;
    chillaxing = false;
    return;
  }
  // The timer runs down only while standing at a waiting place, so strolling does not shorten the
  // next rest.
  if (roamingTimer < 0) {
    roamingTimer = eng::Random::Range(5.0f, 30.0f);
    chillaxing = false;
    glm::vec3 next = WaitingPlace();
    next.y = me.y;
    startPos = me;
    StartWalk(startPos, next);
  } else {
    chillaxing = true;
    roamingTimer -= eng::Clock::Get().DeltaTime();
  }
}

void Passenger::Walk() {
  const auto& clock = eng::Clock::Get();
  // Speed ramps by 5 per second: from the 1 set in Wake to the limit of 10 takes 1.8 seconds, and
  // coming to rest from 10 takes 2. While slowing, the figure coasts along its last newForward.
  currentSpeedMulti += (chillaxing ? -kSpeedChange : kSpeedChange) * clock.DeltaTime();
  currentSpeedMulti = std::clamp(currentSpeedMulti, 0.0f, kMaxWalkSpeed);
  if (currentSpeedMulti <= 0) return;
  const float s = clock.SmoothDeltaTime();
  if (!chillaxing) {
    // A walk of no length (a waiting place at the passenger's own feet) turns nowhere.
    const float f = sqrDist > 0 ? s * std::clamp((sqrDist - walkedDistance) / sqrDist, 0.0f, 2 * s) : 0.0f;
    // The goal vector is not normalised, so a far goal pulls harder and lengthens the step. With s
    // = 0.02 and a goal 20 units straight ahead, f is capped at 0.04 and newForward is 0.96 + 0.8
    // = 1.76 long.
    newForward = glm::mix(GetTransform().Forward(), goalPos - GetTransform().Position(), f);
  }
  // Flattened so that a goal at another height neither tilts the figure nor lifts it off its
  // level.
  newForward.y = 0;
  if (glm::dot(newForward, newForward) > 0) GetTransform().SetForward(newForward);
  GetTransform().SetPosition(GetTransform().Position() + newForward * s * currentSpeedMulti);
  // Fleeing adds no walked distance, so only nearness to the goal ends such a leg.
  if (!psychotic) walkedDistance += s * currentSpeedMulti;
}

}  // namespace plovik
