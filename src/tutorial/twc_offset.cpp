/*
 * Explains the offset button, waits, then hints at it until the build offset mode is top. Tick
 * walks currentStep from -1 to 2 and ends the step itself by calling Deactivate.
 */
#include "tutorial/twc_offset.h"

#include "construction/build_manager.h"
#include "engine/core/clock.h"
#include "engine/ui/widgets.h"
#include "shell/speed_rater.h"
#include "tutorial/t_move_ui.h"

namespace plovik {

void TWC_Offset::OnCreate() {}

void TWC_Offset::Activate() { active = true; }

void TWC_Offset::Tick() {
  if (!active || GamePaused()) return;
  if (currentStep == -1) {
    showTimer = 0;
    currentStep = 0;
    Explanation(0);
    if (button)
      if (auto* b = button->Get<eng::Button>()) b->interactable = true;
    DeselectRP();
  }
  if (currentStep == 0) {
    // Unscaled, so the text stays up for the same real time at any time scale.
    showTimer += eng::Clock::Get().UnscaledDeltaTime();
    if (showTimer > kShowTime) {
      showTimer = 0;
      currentStep = 1;
      Explanation(1);
      if (T_Move_UI::m) T_Move_UI::m->SetUpMove(button.Get(), button.Get());
      if (SpeedRater::sr) SpeedRater::sr->currentBonusPosition = 0;
    }
  }
  // The steps are separate ifs, not else branches: if top is already set when the wait ends, steps
  // 1 and 2 both run in that frame.
  if (currentStep == 1 && BuildManager::bm && BuildManager::bm->offsetMode == BuildManager::OffsetMode::top) {
    currentStep = 2;
    if (T_Move_UI::m) T_Move_UI::m->Stop();
  }
  if (currentStep == 2) {
    complete = true;
    Deactivate();
  }
}

bool TWC_Offset::Complete() { return complete; }

void TWC_Offset::Deactivate() {
  active = false;
  eng::Clock::Get().SetTimeScale(1);
}

}  // namespace plovik
