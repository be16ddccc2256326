/*
 * Compares the double-income state with the menu's own `interactable` flag each frame, so Show and
 * Play, or Hide and Pause, run when the two disagree.
 */
#include "shell/money_button.h"

#include "engine/ui/canvas.h"
#include "shell/double_income.h"
#include "toolkit/cg_menu.h"
#include "tutorial/cv_comic.h"

namespace plovik {

namespace {
constexpr float kShowSpeed = 2;
}

void MoneyButton::Tick() {
  if (!cgm) return;
  const bool offered = DoubleIncome::di && DoubleIncome::di->currentState == 1;
  const bool interactable = cgm->cg && cgm->cg->interactable;
  if (offered && !interactable) {
    cgm->Show(kShowSpeed);
    if (cvc) cvc->Play();
  } else if (!offered && interactable) {
    cgm->Hide();
    if (cvc) cvc->Pause();
  }
}

}  // namespace plovik
