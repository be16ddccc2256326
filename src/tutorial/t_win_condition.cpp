/*
 * Supplies what tutorial conditions share: picking scene objects near a marker, testing areas,
 * showing a step's own objects while it is active, and driving host texts, hints, camera and time
 * scale. A derived condition registers its objects with ShownWhileActive and then brackets its
 * activity with StartActivation and EndActivation. Helpers that need the game manager, camera or
 * host check for the shared instance first and do nothing, or return null or false, without it.
 */
#include "tutorial/t_win_condition.h"

#include "construction/build_manager.h"
#include "dispatch/game_cam.h"
#include "engine/core/clock.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/ui/widgets.h"
#include "shell/game_manager.h"
#include "track/play_polygon.h"
#include "track/rail_point.h"
#include "track/signal.h"
#include "track/switch.h"
#include "tutorial/t_highlight_button_ui.h"
#include "tutorial/t_step.h"
#include "tutorial/t_ui.h"
#include "tutorial/tutorial_gent.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_trains.h"

#include <algorithm>

namespace plovik {

namespace {

constexpr float kOverviewTime = 2;
constexpr float kOverviewZoomShare = 0.4f;
constexpr float kOverviewZoomSpeed = 2;

/// The entry of list nearest to marker with a squared distance below limit;
/// the earlier entry stays on ties.
template <class T>
T* Nearest(const std::vector<eng::Ref<T>>& list, glm::vec3 marker, float limit) {
  T* best = nullptr;
  // The limit acts as the first best distance, and the comparison is strict: with 9999, an entry
  // 99 away (9801) is accepted and one 100 away (10000) is not.
  float bestD = limit;
  for (const auto& r : list) {
    if (!r) continue;
    glm::vec3 d = r->GetTransform().Position() - marker;
    float sq = glm::dot(d, d);
    if (sq < bestD) {
      bestD = sq;
      best = r.Get();
    }
  }
  return best;
}

}  // namespace

bool TWinCondition::InArea(glm::vec3 p, eng::BoxCollider* bc) {
  if (!bc) return false;
  // The ray starts 10 above p and is 25 long, so it reaches 15 below: for p at height 2 it runs
  // from 12 down to -13. Only this collider is tested, so others in the way do not matter.
  eng::Ray ray{p + glm::vec3(0, kAreaRayLift, 0), glm::vec3(0, -1, 0)};
  eng::RayHit hit;
  return bc->Raycast(ray, hit, kAreaRayLength);
}

RailPoint* TWinCondition::NearestRailPoint(glm::vec3 marker) {
  if (!GameManager::gm) return nullptr;
  return Nearest(GameManager::gm->railPoints, marker, kPickLimit);
}

Signal* TWinCondition::NearestSignal(glm::vec3 marker) {
  if (!GameManager::gm) return nullptr;
  return Nearest(GameManager::gm->signals, marker, kPickLimit);
}

Switch* TWinCondition::NearestSwitch(glm::vec3 marker) {
  if (!GameManager::gm) return nullptr;
  return Nearest(GameManager::gm->switches, marker, kSwitchPickLimit);
}

void TWinCondition::ShownWhileActive(std::initializer_list<eng::Ref<eng::Object>> objects) {
  ownObjects_.assign(objects);
  for (const auto& o : ownObjects_) Show(o, false);
}

bool TWinCondition::StartActivation() {
  // The false result lets a caller skip its own setup on a repeated activation.
  if (active) return false;
  active = true;
  for (const auto& o : ownObjects_) Show(o, true);
  return true;
}

void TWinCondition::EndActivation() {
  // complete is left untouched, so a condition that was met still reads as complete afterwards.
  active = false;
  for (const auto& o : ownObjects_) Show(o, false);
}

void TWinCondition::HideHints() {
  // HideAll stops the button hint too, but only when a T_UI exists; this call covers the case
  // without one.
  if (T_HighlightButton_UI::h) T_HighlightButton_UI::h->Stop();
  if (T_UI::tui) T_UI::tui->HideAll();
}

void TWinCondition::TapHint(eng::Object* control) { tutorial::TapHint(control); }

void TWinCondition::TapHint(const eng::Ref<eng::Button>& control) {
  if (control) TapHint(&control->GetObject());
}

void TWinCondition::Show(const eng::Ref<eng::Object>& o, bool on) {
  if (o) o->SetActive(on);
}

void TWinCondition::Explanation(int k, bool removeOld) {
  if (auto* step = GetObject().Get<TStep>()) step->ShowExplanation(k, removeOld);
}

void TWinCondition::TextGate(const std::string& key, std::function<void()> callback) {
  // Without a host the callback is neither stored nor run.
  if (!TutorialGent::tg) return;
  // Replaces any callback still waiting from an earlier talk.
  TutorialGent::tg->tc = std::move(callback);
  TutorialGent::tg->ShowText(key, true);
}

void TWinCondition::ClearTalkCallback() {
  if (TutorialGent::tg) TutorialGent::tg->tc = nullptr;
}

void TWinCondition::SetBlockBuild(bool block) {
  if (TutorialManager::tm) TutorialManager::tm->blockBuild = block;
}

void TWinCondition::DeselectRP() {
  if (!BuildManager::bm || !BuildManager::bm->currentRP) return;
  BuildManager::bm->currentRP->DeSelect();
}

void TWinCondition::PlayAreaOverview() {
  if (!PlayPolygon::pp || !GameCam::gc) return;
  const PlayPolygon& pp = *PlayPolygon::pp;
  GameCam::gc->AutoMoveToPosition(pp.center, kOverviewTime);
  // The zoom follows the diagonal of the play area: corners 100 apart give 40.
  GameCam::gc->AutoZoomToScale(kOverviewZoomShare * glm::distance(pp.minExt, pp.maxExt), kOverviewZoomSpeed);
}

void TWinCondition::CamMoveTo(glm::vec3 p) {
  if (GameCam::gc) GameCam::gc->AutoMoveToPosition(p);
}

void TWinCondition::CamZoom(float size, float speedFactor) {
  if (GameCam::gc) GameCam::gc->AutoZoomToScale(size, speedFactor);
}

void TWinCondition::RampTimeDown() {
  auto& clock = eng::Clock::Get();
  // Unscaled time keeps the ramp even, about one second from 1 to 0; a scaled delta would shrink
  // along with the time scale.
  clock.SetTimeScale(std::clamp(clock.TimeScale() - clock.UnscaledDeltaTime(), 0.0f, 1.0f));
}

void TWinCondition::RampTimeUp() {
  auto& clock = eng::Clock::Get();
  // The delta must be unscaled here: at a time scale of 0 a scaled delta is 0 and the game would
  // never start moving again.
  clock.SetTimeScale(std::clamp(clock.TimeScale() + clock.UnscaledDeltaTime(), 0.0f, 1.0f));
}

bool TWinCondition::GamePaused() {
  return GameManager::gm && GameManager::gm->gameMode == GameManager::GameMode::pause;
}

}  // namespace plovik
