#include "shell/money_button.h"

namespace plovik {

// Not yet: while DoubleIncome::di->currentState is 1 and cgm is not
// interactable, cgm->Show(2) and cvc->Play(); otherwise, when it is,
// cgm->Hide() and cvc->Pause().
void MoneyButton::Tick() {}

}  // namespace plovik
