/*
 * Enables a button and shows a highlight, then polls the account every unpaused frame until the
 * balance is high enough.
 */
#include "tutorial/twc_money2.h"

#include "engine/ui/widgets.h"
#include "shell/accounting.h"

namespace plovik {

void TWC_Money2::OnCreate() {
  if (highlight) highlight->SetActive(false);
}

void TWC_Money2::Activate() {
  if (active) return;
  active = true;
  if (topButton) topButton->interactable = true;
  if (highlight) highlight->SetActive(true);
}

void TWC_Money2::Tick() {
  if (!active || GamePaused() || !Accounting::acc) return;
  // The flag latches: spending the money afterwards does not take completion back.
  if (Accounting::acc->currentMoney > kMoney) complete = true;
}

bool TWC_Money2::Complete() { return complete; }

void TWC_Money2::Deactivate() {
  active = false;
  if (highlight) highlight->SetActive(false);
}

}  // namespace plovik
