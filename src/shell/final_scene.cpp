/*
 * Runs the closing flight and fills its texts. FinalCamera alternates between holding and moving
 * on one phase timer, and MoveOn hands the next viewpoint and facing to the two tweens.
 * FinalTextElement builds its string at creation, mostly from Statistics; only the time text keeps
 * changing in Tick. A rating text also lights the FinalStars on its own object, so both show the
 * same average.
 */
#include "shell/final_scene.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/storage/culture.h"
#include "engine/storage/settings_store.h"
#include "shell/loading_screen.h"
#include "shell/major_tom.h"
#include "shell/prefs.h"
#include "shell/statistics.h"
#include "toolkit/tween_fwdgo.h"
#include "toolkit/tween_pos_go.h"

#include <algorithm>

namespace plovik {

namespace {
/// The time text starts at a random second below this.
constexpr int kSecondsBound = 45;
/// Counts on the notes: grouped, with no leading zero ("0", "3", "12,500").
constexpr const char* kCount = "#,0";
constexpr const char* kKilometres = "#,0.00";
}  // namespace

void FinalCamera::OnCreate() {
  if (!tp) tp = GetObject().Get<TweenPosGO>();
  if (!tf) tf = GetObject().Get<TweenFWDGO>();
  if (tp && camPos.size() > 1) tp->Play(GetTransform().LocalPosition(), camPos[1], kFirstMove, true);
  moveTime = kStartTime;
}

// The timer runs at double speed while holding, so a move takes 4 s and a hold 2 s. The opening
// hold has 12 units to cover, from -8 to 4, which takes 6 s, the length of the first move. Only
// the end of a hold starts a new move; the end of a move just begins the next hold.
void FinalCamera::Tick() {
  if (!LoadingScreen::ls || LoadingScreen::ls->loading) return;
  const float dt = eng::Clock::Get().DeltaTime();
  moveTime += wait ? 2 * dt : dt;
  if (moveTime <= kMoveTime) return;
  moveTime = 0;
  const bool wasMoving = !wait;
  wait = !wait;
  if (wasMoving) return;
  MoveOn();
}

// Index 1 was the goal of the first move, so the later stops are 2, 4 and so on, with look-at
// targets 1, 2 and so on. With six viewpoints, index 6 ends the flight.
void FinalCamera::MoveOn() {
  currentCamPos += 2;
  currentLookAt = currentCamPos / 2;
  if (currentCamPos >= static_cast<int>(camPos.size())) {
    if (MajorTom::mt) MajorTom::mt->LoadNewLevel(MajorTom::mt->mainMenu);
    return;
  }
  const glm::vec3 goal = camPos[currentCamPos];
  if (tp) tp->Play(GetTransform().LocalPosition(), goal, kMoveTime, true);
  if (!tf || currentLookAt >= static_cast<int>(lookAt.size()) || !lookAt[currentLookAt]) return;
  // Taken from the goal, so the facing fits the place of arrival; target and camera must share one
  // parent space.
  const glm::vec3 towards = lookAt[currentLookAt]->GetTransform().LocalPosition() - goal;
  tf->Play(GetTransform().Forward(), towards, kTurnTime);
}

// The fraction is cut off: 2.7 lights two stars. Stars beyond that keep their material, so a lower
// rating later would not dim them.
void FinalStars::SetRating(float val) {
  if (!starOn) return;
  // A stored rating above three lights the whole row, no more.
  const int lit = std::clamp(static_cast<int>(val), 0, static_cast<int>(stars.size()));
  for (int i = 0; i < lit; ++i) {
    if (!stars[i]) continue;
    if (auto* r = stars[i]->Get<eng::MeshRenderer>()) r->SetMaterial(starOn);
  }
}

void FinalTextElement::OnCreate() {
  if (!tm) tm = GetObject().Get<eng::TextMesh>();
  seconds = eng::Random::Range(0, kSecondsBound);
  const Statistics* s = Statistics::s.Get();
  const eng::Culture culture = DeviceCulture();
  auto number = [&](double v, const char* pattern) { return eng::FormatNumber(v, culture, pattern); };
  switch (statisticField) {
    case StatisticsField::time:
      goalText = TimeText();
      break;
    case StatisticsField::trains:
      goalText = s ? number(s->spawnedTrains, kCount) : "";
      break;
    case StatisticsField::distance:
      goalText = s ? number(s->drivenDistanceKM, "0.00") + "km" : "";
      break;
    case StatisticsField::passengers:
      goalText = s ? number(s->passengersTransported, kCount) : "";
      break;
    case StatisticsField::crashes:
      goalText = s ? number(s->crashes, kCount) : "";
      break;
    case StatisticsField::rails:
      goalText = s ? number(s->buildRailLengthKM, kKilometres) + "km" : "";
      break;
    case StatisticsField::custom:
      goalText = customText;
      break;
    case StatisticsField::rating:
      goalText = CalcAvgRating();
      break;
  }
  if (tm) tm->text = goalText;
}

std::string FinalTextElement::TimeText() const {
  const Statistics* s = Statistics::s.Get();
  const int hours = s ? s->hours : 0;
  const int minutes = s ? s->minutes : 0;
  return std::to_string(hours) + ":" + std::to_string(minutes) + ":" + std::to_string(seconds);
}

void FinalTextElement::Tick() {
  if (statisticField != StatisticsField::time) return;
  secondDelta += eng::Clock::Get().DeltaTime();
  if (secondDelta <= 1) return;
  ++seconds;
  secondDelta = 0;
  goalText = TimeText();
  if (tm) tm->text = goalText;
}

std::string FinalTextElement::CalcAvgRating() {
  const float avg = MeanBestStars();
  if (auto* stars = GetObject().Get<FinalStars>()) stars->SetRating(avg);
  return eng::FormatNumber(avg, DeviceCulture(), "0.00");
}

}  // namespace plovik
