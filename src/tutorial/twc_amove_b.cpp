/*
 * Teaches moving one rail point from the start area to the goal area. Activate picks the point
 * nearest to the start area and stores its position; Tick then keeps that point selected, switches
 * the tap hint between two buttons and tests the result. Losing the point at any time completes
 * the step, so the tutorial cannot get stuck on it.
 */
#include "tutorial/twc_amove_b.h"

#include "construction/build_manager.h"
#include "engine/physics/collider.h"
#include "engine/ui/widgets.h"
#include "track/rail_point.h"
#include "tutorial/t_highlight_button_ui.h"
#include "tutorial/t_move_ui.h"
#include "tutorial/t_ui.h"

namespace plovik {

namespace {

constexpr float kVectorEpsilon = 0.00001f;

}  // namespace

void TWC_AmoveB::OnCreate() {
  if (startArea) startBC = startArea->Get<eng::BoxCollider>();
  if (goalArea) goalBC = goalArea->Get<eng::BoxCollider>();
  ShownWhileActive({startArea, goalArea, highlight});
}

void TWC_AmoveB::Activate() {
  if (!StartActivation()) return;
  if (moveButton) moveButton->interactable = true;
  Explanation(0);
  if (startArea && goalArea) {
    glm::vec3 s = startArea->GetTransform().Position(), g = goalArea->GetTransform().Position();
    CamMoveTo(s);
    // The zoom grows with the gap between the areas: 10 units apart gives a scale of 75.
    CamZoom(kZoomPerDistance * glm::distance(s, g), 1);
    rp = NearestRailPoint(s);
  }
  // Without a point to move (the player removed it) there is nothing to teach.
  if (!rp) {
    complete = true;
    return;
  }
  initPos = rp->GetTransform().Position();
}

void TWC_AmoveB::Tick() {
  if (!active || GamePaused()) return;
  if (!rp) {
    complete = true;
    return;
  }
  BuildManager* bm = BuildManager::bm.Get();
  if (!bm) return;
  // If the player selects another point, the taught one is selected again on the next tick. The
  // selection is read only after this, since the call may change it.
  if (bm->currentRP != rp.Get()) bm->ToggleRailPointSelection(rp.Get());
  RailPoint* sel = bm->currentRP.Get();
  if (sel && sel->move) {
    if (T_HighlightButton_UI::h && T_HighlightButton_UI::h->playing) T_HighlightButton_UI::h->Stop();
    // animState remembers which button is being tapped, so the hint is set up once per change and
    // not restarted each frame. It starts at -1, which matches neither case.
    if (animState != 1) {
      TapHint(actualMoveButton);
      animState = 1;
    }
  } else if (animState != 0) {
    TapHint(moveButton);
    animState = 0;
  }
  glm::vec3 pos = rp->GetTransform().Position();
  bool released = glm::distance(rp->startPosition, pos) < kVectorEpsilon;
  bool moved = glm::distance(pos, initPos) >= kVectorEpsilon;
  // Worked out anew each tick, so it can fall back to false. The point must differ from its
  // position at activation and its startPosition must match where it is now, which keeps a drag
  // still under way from counting.
  complete = released && moved && sel && InArea(sel->GetTransform().Position(), goalBC.Get());
}

bool TWC_AmoveB::Complete() { return complete; }

void TWC_AmoveB::Deactivate() {
  EndActivation();
  if (moveButton) moveButton->interactable = false;
  if (T_Move_UI::m) T_Move_UI::m->Stop();
  HideHints();
}

}  // namespace plovik
