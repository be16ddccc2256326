/*
 * Has the player select the rail point nearest a marker. Activate finds the point, the end of the
 * text reveals the marker, and from then on Tick compares the build manager's selection with the
 * point.
 */
#include "tutorial/twc_select_rp.h"

#include "construction/build_manager.h"
#include "track/rail_point.h"
#include "tutorial/t_highlight_button_ui.h"
#include "tutorial/t_move_ui.h"
#include "tutorial/t_ui.h"

namespace plovik {

void TWC_SelectRP::OnCreate() {
  if (startArea) startArea->SetActive(false);
}

void TWC_SelectRP::Activate() {
  if (active) return;
  Explanation(0);
  active = true;
  if (startArea) rp = NearestRailPoint(startArea->GetTransform().Position());
  if (!rp) complete = true;  // the player removed the point: nothing to select
  TextGate(textIDs.empty() ? std::string() : textIDs[0], [self = eng::Ref<TWC_SelectRP>(this)] {
    if (self) self->TextComplete();
  });
}

void TWC_SelectRP::TextComplete() {
  textClosed = true;
  if (startArea) startArea->SetActive(true);
}

void TWC_SelectRP::Tick() {
  // Until the text has closed, even selecting the right point does not complete the step.
  if (!active || !textClosed || GamePaused()) return;
  // Tested again here because the point can disappear after activation.
  if (!rp) {
    complete = true;
    return;
  }
  if (BuildManager::bm && BuildManager::bm->currentRP == rp.Get()) {
    complete = true;
  } else if (animState != 0) {
    if (T_Move_UI::m) T_Move_UI::m->SetUpMove(startArea.Get(), startArea.Get());
    animState = 0;
  }
}

bool TWC_SelectRP::Complete() { return complete; }

void TWC_SelectRP::Deactivate() {
  active = false;
  if (startArea) startArea->SetActive(false);
  if (T_HighlightButton_UI::h) T_HighlightButton_UI::h->Stop();
  if (T_Move_UI::m) T_Move_UI::m->Stop();
  if (T_UI::tui) T_UI::tui->HideAll();
  ClearTalkCallback();
}

}  // namespace plovik
