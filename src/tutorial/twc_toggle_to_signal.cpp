/*
 * Step that asks nothing of the player. Activate gives the hints and pays the bonus; the first
 * unpaused Tick after it locks both buttons and sets complete, which Complete reports.
 */
#include "tutorial/twc_toggle_to_signal.h"

#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"
#include "shell/accounting.h"
#include "tutorial/t_move_ui.h"

namespace plovik {

void TWC_ToggleToSignal::OnCreate() {
  if (highlight) highlight->GetObject().SetActive(false);
}

void TWC_ToggleToSignal::Activate() {
  // A repeated call while active stops here, so the bonus of 5000 is not paid twice.
  if (active) return;
  Explanation(0);
  if (signalButton) signalButton->interactable = true;
  if (highlight) highlight->GetObject().SetActive(true);
  DeselectRP();
  active = true;
  CamZoom(kZoom, 1);
  if (T_Move_UI::m && signalButton) T_Move_UI::m->SetUpMove(&signalButton->GetObject(), &signalButton->GetObject());
  if (Accounting::acc) Accounting::acc->AddBonus(kBonus);
}

void TWC_ToggleToSignal::Tick() {
  if (!active || GamePaused()) return;
  if (railButton) railButton->interactable = false;
  // Takes back what Activate enabled, in the same Tick that finishes the step.
  if (signalButton) signalButton->interactable = false;
  complete = true;
}

bool TWC_ToggleToSignal::Complete() { return complete; }

void TWC_ToggleToSignal::Deactivate() {
  active = false;
  if (highlight) highlight->GetObject().SetActive(false);
}

}  // namespace plovik
