#include "shell/money_button.h"

namespace plovik {

// Shows and hides the offer's panel and comic by the double-income offer's
// state once the offer and the panel classes exist.
void MoneyButton::Tick() {}

}  // namespace plovik
