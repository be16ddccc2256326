/*
 * Checks the shared offer state on every frame and opens the panel once when it becomes 2; any
 * other state closes it and arms the next opening.
 */
#include "shell/double_income_apply.h"

#include "shell/double_income.h"
#include "toolkit/cg_menu.h"

namespace plovik {

namespace {
constexpr float kShowSpeed = 2;
}

void DoubleIncomeApply::OnCreate() {
  if (!cgm) cgm = GetObject().Get<CGMenu>();
  if (cgm) cgm->Hide(true);
}

void DoubleIncomeApply::Tick() {
  if (!cgm) return;
  const bool applied = DoubleIncome::di && DoubleIncome::di->currentState == 2;
  if (!applied) {
    cgm->show = false;
    shown_ = false;
    return;
  }
  if (shown_) return;
  cgm->Show(kShowSpeed);
  shown_ = true;
}

}  // namespace plovik
