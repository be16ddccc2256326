/*
 * Teaches drawing one segment between two areas. Activate switches to build mode and lifts the
 * build block; Tick does nothing until the text is closed. While the player draws,
 * UpdateRailSegmentPosition remembers the segment in rs and steers it; once drawing has stopped,
 * Tick judges that remembered segment. The build tool can run the same steering through
 * UpdateCurrentStep, outside the tick.
 */
#include "tutorial/twc_ato_b.h"

#include "construction/build_manager.h"
#include "engine/physics/collider.h"
#include "engine/spline/spline_component.h"
#include "shell/game_manager.h"
#include "track/rail_point.h"
#include "track/rail_segment.h"
#include "tutorial/t_move_ui.h"
#include "tutorial/t_step.h"
#include "tutorial/tutorial_manager.h"

namespace plovik {

namespace {

eng::BoxCollider* Box(const eng::Ref<eng::Object>& o) { return o ? o->Get<eng::BoxCollider>() : nullptr; }

/// The first two control points of a segment's spline, when it has them.
bool Ends(RailSegment& rs, glm::vec3& a, glm::vec3& b) {
  // On false the output points are left unset, so callers must not read them.
  if (!rs.meshSpline) return false;
  const eng::Spline& sp = rs.meshSpline->GetSpline();
  if (!sp.Initialised() || sp.Count() < 2) return false;
  a = sp.Point(0).position;
  b = sp.Point(1).position;
  return true;
}

}  // namespace

void TWC_AtoB::OnCreate() {
  startBC = Box(startArea);
  goalBC = Box(goalArea);
  ShownWhileActive({startArea, goalArea});
  Show(fingerAnim, false);
}

void TWC_AtoB::Activate() {
  if (!StartActivation()) return;
  if (GameManager::gm && GameManager::gm->gameMode != GameManager::GameMode::build)
    GameManager::gm->ToggleGameMode(GameManager::GameMode::build);
  SetBlockBuild(false);
  // With no text there will be no callback to open the gate, so it is opened here.
  if (textIDs.empty())
    textClosed = true;
  else
    TextGate(textIDs[0], [self = eng::Ref<TWC_AtoB>(this)] {
      if (self) self->TextComplete();
    });
  if (startArea && goalArea)
    CamMoveTo((startArea->GetTransform().Position() + goalArea->GetTransform().Position()) * 0.5f);
  if (TutorialManager::tm && TutorialManager::tm->currentStepID == kZoomStep) CamZoom(kZoom, 1);
}

void TWC_AtoB::TextComplete() {
  textClosed = true;
  if (T_Move_UI::m) T_Move_UI::m->SetUpMove(startArea.Get(), goalArea.Get());
}

void TWC_AtoB::Tick() {
  // Each tick starts from illegal; only a segment found to join both areas during this tick clears
  // the flag.
  invalid = true;
  if (!active || !textClosed || GamePaused() || !BuildManager::bm) return;
  BuildManager& bm = *BuildManager::bm;
  if (bm.building && bm.currentRailSegment) {
    UpdateRailSegmentPosition();
    // Tested again because the update above may have cancelled the drawing.
    if (bm.currentRailSegment) bm.currentRailSegment->setIllegal = invalid;
  }
  if (complete || bm.building || !rs || !bm.currentRP || !rs->IsValid()) return;
  glm::vec3 a, b;
  if (!Ends(*rs, a, b)) return;
  // Either direction counts, from start to goal or from goal to start.
  complete =
      (InArea(a, startBC.Get()) && InArea(b, goalBC.Get())) || (InArea(a, goalBC.Get()) && InArea(b, startBC.Get()));
}

void TWC_AtoB::UpdateRailSegmentPosition() {
  if (!BuildManager::bm) return;
  BuildManager& bm = *BuildManager::bm;
  rs = bm.currentRailSegment;
  glm::vec3 a, b;
  if (!rs || !Ends(*rs, a, b)) return;
  bool aStart = InArea(a, startBC.Get()), aGoal = InArea(a, goalBC.Get());
  // Point a is the fixed end and b the free one. With a in the start area and b in the goal area,
  // the free end is drawn to the goal's position. With b still halfway, no branch applies: the
  // drawing goes on but stays illegal. With a in neither area, it is cancelled.
  if (aStart && InArea(b, goalBC.Get())) {
    invalid = false;
    bm.UpdateBuild(goalArea->GetTransform().Position());
  } else if (aGoal && InArea(b, startBC.Get())) {
    invalid = false;
    bm.UpdateBuild(startArea->GetTransform().Position());
  } else if (!aStart && !aGoal) {
    bm.CancelBuild();
  }
}

void TWC_AtoB::UpdateCurrentStep() {
  TutorialManager* tm = TutorialManager::tm.Get();
  if (!tm || tm->currentStepID < 0 || tm->currentStepID >= static_cast<int>(tm->steps.size())) return;
  TStep* step = tm->steps[static_cast<std::size_t>(tm->currentStepID)].Get();
  if (!step) return;
  // Only an active condition is updated, so a step that is current but not yet activated leaves
  // the player's drawing alone.
  if (auto* atob = step->GetObject().Get<TWC_AtoB>(); atob && atob->active) atob->UpdateRailSegmentPosition();
}

bool TWC_AtoB::Complete() { return complete; }

void TWC_AtoB::Deactivate() {
  SetBlockBuild(true);
  ClearTalkCallback();
  EndActivation();
  if (T_Move_UI::m) T_Move_UI::m->Stop();
  Show(fingerAnim, false);
}

}  // namespace plovik
