/*
 * Shows explanation 0 once per activation and does no work per frame; Complete only reports the
 * flag, which no method here sets.
 */
#include "tutorial/twc_money.h"

#include "engine/ui/widgets.h"

namespace plovik {

void TWC_Money::OnCreate() {
  if (highlight) highlight->SetActive(false);
}

void TWC_Money::Activate() {
  if (active) return;
  Explanation(0);
  active = true;
}

void TWC_Money::Tick() {}

bool TWC_Money::Complete() { return complete; }

void TWC_Money::Deactivate() {
  active = false;
  if (pu) pu->interactable = false;
  if (highlight) highlight->SetActive(false);
}

}  // namespace plovik
