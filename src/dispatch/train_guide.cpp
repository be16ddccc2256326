/*
 * Draws a route as up to three arrows and a platform marker, then fades them after a set time.
 * ShowTrip takes a queued trip and ShowTrain a running train; each clears the other's reference,
 * so at most one of trp and currentLoco is set. Both get platform ends from GetPlatformPosition,
 * and ShowTrip also asks GetShortestVar which way to run along the platform. Tick only counts
 * showTimer and fades the menu, while Hide also forgets what was shown.
 */
#include "dispatch/train_guide.h"

#include "dispatch/tg_arrow.h"
#include "dispatch/tg_marker.h"
#include "engine/core/clock.h"
#include "toolkit/cg_menu.h"
#include "trains/loco.h"
#include "trains/loco_shed.h"
#include "trains/platform.h"
#include "trains/train_weaver.h"

#include <algorithm>

namespace plovik {

eng::Ref<TrainGuide> TrainGuide::tg;

namespace {

// The timer runs from here up to kFadeAfter, so a trip stays for about 11.3 seconds, while a
// train, starting at 0, gets 1.3.
constexpr float kTripShowFrom = -10;
constexpr float kShowSpeed = 2;
constexpr float kFillSpeed = 3;

// Squared distance, which is enough for comparing and saves the root.
float Sqr(eng::Object& a, eng::Object& b) {
  const glm::vec3 d = a.GetTransform().Position() - b.GetTransform().Position();
  return glm::dot(d, d);
}

}  // namespace

void TrainGuide::OnCreate() {
  tg = this;
  cgm = GetObject().Get<CGMenu>();
  if (cgm) cgm->Hide(true);
  colors = {
      {253 / 255.0f, 49 / 255.0f, 49 / 255.0f, 1},  {75 / 255.0f, 223 / 255.0f, 75 / 255.0f, 1},
      {74 / 255.0f, 145 / 255.0f, 253 / 255.0f, 1}, {253 / 255.0f, 223 / 255.0f, 103 / 255.0f, 1},
      {66 / 255.0f, 190 / 255.0f, 221 / 255.0f, 1}, {0.25f, 0.25f, 0.25f, 1},
  };
}

// Picks one of the platform's two end anchors: the one nearer checkPos, or the opposite one if
// other is set. An end with a buffer stop is then swapped for its opposite unless forceOther is
// set. Say anchor 0 is nearer and anchor 1 has the buffer: both values of other give anchor 0, so
// the route enters and leaves there. Returns null without two valid anchors.
eng::Object* TrainGuide::GetPlatformPosition(Platform& p, glm::vec3 checkPos, bool other, bool forceOther) const {
  if (p.tripAnchors.size() < 2 || !p.tripAnchors[0] || !p.tripAnchors[1]) return nullptr;
  int a = 0;
  float bound = 9999999;
  for (std::size_t i = 0; i < 2; ++i) {
    const glm::vec3 d = p.tripAnchors[i]->GetTransform().Position() - checkPos;
    if (glm::dot(d, d) < bound) {
      bound = glm::dot(d, d);
      a = static_cast<int>(i);
    }
  }
  int index = other ? 1 - a : a;
  const bool anyBuffer = std::find(p.buffers.begin(), p.buffers.end(), true) != p.buffers.end();
  if (!forceOther && anyBuffer) {
    const glm::vec3 anchor = p.tripAnchors[index]->GetTransform().Position();
    int nearest = -1;
    // A squared limit: points about 1000 units or more from the anchor are ignored, and if none is
    // nearer the anchor is kept.
    float best = 999999;
    for (std::size_t i = 0; i < p.rcPos.size(); ++i) {
      if (!p.rcPos[i]) continue;
      const glm::vec3 d = p.rcPos[i]->GetTransform().Position() - anchor;
      if (glm::dot(d, d) < best) {
        best = glm::dot(d, d);
        nearest = static_cast<int>(i);
      }
    }
    // Route around the buffer-stop end.
    if (nearest >= 0 && nearest < static_cast<int>(p.buffers.size()) && p.buffers[nearest]) index = 1 - index;
  }
  return p.tripAnchors[index].Get();
}

// Returns 0 for entering at stop1 and leaving at stop2, 1 for the reverse. The platform leg is the
// same in both sums, so only the outer legs decide: with squares 4 and 9 against 25 and 49,
// variant 0 wins. On a tie the route leaves by the end nearer the exit, and a full tie gives 1.
int TrainGuide::GetShortestVar(eng::Object& start, eng::Object& stop1, eng::Object& stop2, eng::Object& end) const {
  const float v0 = Sqr(start, stop1) + Sqr(stop1, stop2) + Sqr(stop2, end);
  const float v1 = Sqr(start, stop2) + Sqr(stop1, stop2) + Sqr(stop1, end);
  if (v0 < v1) return 0;
  if (v1 < v0) return 1;
  return Sqr(stop2, end) < Sqr(stop1, end) ? 0 : 1;
}

bool TrainGuide::ShowStation(const Loco& l) const {
  return l.goalPFT && !l.stationServed && l.drivingState != Loco::DrivingState::Boarding;
}

void TrainGuide::HideArrows() {
  if (goal) goal->Hide();
  if (connection) connection->Hide();
  if (destination) destination->Hide();
  if (marker) marker->Hide();
}

void TrainGuide::ShowTrip(const std::shared_ptr<Scheduler::Trip>& t) {
  currentLoco.Reset();
  showTimer = kTripShowFrom;
  if (cgm) cgm->Show(kShowSpeed);
  trp = t;
  if (!t || !t->start || !t->end || !goal || !connection || !destination || !marker) return;
  eng::Object& start = t->start->GetObject();
  eng::Object& end = t->end->GetObject();
  const glm::vec4 c = colors[kTripColour];
  // Without a stop a single arrow runs from shed to shed, and the other parts are hidden in case
  // an earlier route left them up.
  if (!t->stop) {
    goal->Hide();
    connection->Hide();
    marker->Hide();
    destination->ShowConnection(start, end, c);
    destination->SetFillAnim(0, 2);
    return;
  }
  Platform& p = *t->stop;
  const glm::vec3 s = start.GetTransform().Position();
  eng::Object* stop1 = GetPlatformPosition(p, s, false, false);
  eng::Object* stop2 = GetPlatformPosition(p, s, true, false);
  if (!stop1 || !stop2) return;
  eng::Object *a = nullptr, *b = nullptr, *c1 = nullptr, *c2 = nullptr;
  // In both branches a and b may be moved off a buffer end, while c1 and c2 keep the true ends, so
  // the middle arrow still spans the whole platform.
  if (GetShortestVar(start, *stop1, *stop2, end) == 0) {
    a = GetPlatformPosition(p, s, false, false);
    c1 = GetPlatformPosition(p, s, false, true);
    c2 = GetPlatformPosition(p, s, true, true);
    b = GetPlatformPosition(p, s, true, false);
  } else {
    const glm::vec3 q = p.GetTransform().Position();
    a = GetPlatformPosition(p, q, true, false);
    c1 = GetPlatformPosition(p, q, true, true);
    c2 = GetPlatformPosition(p, q, false, true);
    b = GetPlatformPosition(p, q, false, false);
  }
  goal->ShowConnection(start, *a, c);
  connection->ShowConnection(*c1, *c2, c);
  destination->ShowConnection(*b, end, c);
  goal->SetFillAnim(0, kFillSpeed);
  connection->SetFillAnim(0.33f, kFillSpeed);
  marker->SetFillAnim(p.GetObject(), 0.5f, kFillSpeed);
  destination->SetFillAnim(0.66f, kFillSpeed);
}

void TrainGuide::ShowTrain(Loco& l) {
  showTimer = 0;
  currentLoco = &l;
  trp.reset();
  if (cgm) cgm->Show(kShowSpeed);
  // The train keeps its trip record; the weaver may already be gone.
  const Scheduler::Trip* trip = l.Trip() ? l.Trip().get() : (l.parentWeaver ? l.parentWeaver->t.get() : nullptr);
  LocoShed* endShed = trip ? trip->end.Get() : nullptr;
  if (!endShed || !goal || !connection || !destination || !marker) return;
  eng::Object& train = l.GetObject();
  eng::Object& end = endShed->GetObject();
  // A meshID outside the table takes the last colour.
  const glm::vec4 c = l.meshID >= 0 && l.meshID < static_cast<int>(colors.size()) ? colors[l.meshID] : colors.back();
  if (ShowStation(l)) {
    Platform& p = *l.goalPFT;
    const glm::vec3 e = end.GetTransform().Position();
    // The train is led to the end away from the exit, so that it passes along the platform towards
    // its exit shed. If the platform lacks its anchors, the code falls through to one direct
    // arrow.
    eng::Object* far = GetPlatformPosition(p, e, true, false);
    eng::Object* near = GetPlatformPosition(p, e, false, false);
    if (far && near) {
      goal->ShowConnection(train, *far, c);
      connection->ShowConnection(*far, *near, c);
      destination->ShowConnection(*near, end, c);
      goal->SetFillAnim(0, kFillSpeed);
      connection->SetFillAnim(0.33f, kFillSpeed);
      marker->SetFillAnim(p.GetObject(), 0.5f, 4);
      destination->SetFillAnim(0.66f, kFillSpeed);
      return;
    }
  }
  goal->Hide();
  connection->Hide();
  marker->Hide();
  destination->ShowConnection(train, end, c);
  destination->SetFillAnim(0, kFillSpeed);
}

void TrainGuide::Hide() {
  currentLoco.Reset();
  trp.reset();
  if (cgm) cgm->Hide();
  HideArrows();
}

void TrainGuide::Tick() {
  showTimer += eng::Clock::Get().DeltaTime();
  if (showTimer > kFadeAfter) {
    if (cgm) cgm->Hide();
    // Set far below zero so that the fade is not requested again on every Tick.
    showTimer = -99;
  }
}

}  // namespace plovik
