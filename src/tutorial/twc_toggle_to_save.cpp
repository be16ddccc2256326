/*
 * Leads the player through the layout menu: open it, select the built-in layout, load it. Tick is
 * a state machine on currentStep, which goes from -1 to 1 and then up to 5, where nothing more
 * happens. Each step unlocks just the button it needs and moves the tap hint there; the closing of
 * the menu in step 4 completes the whole.
 */
#include "tutorial/twc_toggle_to_save.h"

#include "construction/layout_manager.h"
#include "engine/core/clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "tutorial/t_move_ui.h"

namespace plovik {

namespace {

constexpr int kBuiltInLayout = -99;

void SetInteractable(const eng::Ref<eng::Button>& b, bool on) {
  if (b) b->interactable = on;
}

bool MenuOpen() { return LayoutManager::lm && LayoutManager::lm->IsShowing(); }

bool BuiltInSelected() { return LayoutManager::lm && LayoutManager::lm->currentID == kBuiltInLayout; }

bool LayoutLoading() { return LayoutManager::lm && LayoutManager::lm->loadingUserData; }

}  // namespace

void TWC_ToggleToSave::OnCreate() { ShownWhileActive({highlight}); }

void TWC_ToggleToSave::Activate() {
  if (!StartActivation()) return;
  SetInteractable(signalButton, false);
}

void TWC_ToggleToSave::Tick() {
  if (!active || GamePaused()) return;
  switch (currentStep) {
    case -1:
      Explanation(0);
      DeselectRP();
      currentStep = 1;
      break;
    case 1:
      // Unscaled, so the reading time does not depend on the game's speed.
      textDelay += eng::Clock::Get().UnscaledDeltaTime();
      if (textDelay > kTextDelay) {
        SetInteractable(saveMenu, true);
        currentStep = 2;
        Explanation(-1);
        TapHint(saveMenu);
      }
      break;
    case 2:
      if (MenuOpen()) {
        currentStep = 3;
        if (LayoutManager::lm) TapHint(LayoutManager::lm->officialButton.Get());
      }
      break;
    case 3:
      Step3_();
      break;
    case 4:
      Step4_();
      break;
    default:
      break;
  }
}

void TWC_ToggleToSave::Step3_() {
  // Repeated per frame in steps 3 and 4, so saving stays locked even if the menu enables its
  // button again.
  if (saveButton && saveButton->interactable) saveButton->interactable = false;
  if (!BuiltInSelected()) return;
  SetBlockBuild(false);
  SetInteractable(performLoad, true);
  TapHint(performLoad);
  currentStep = 4;
}

void TWC_ToggleToSave::Step4_() {
  if (saveButton && saveButton->interactable) saveButton->interactable = false;
  // A closed menu is taken as the end of the step; building is blocked again and the menu button
  // locked.
  if (!MenuOpen()) {
    complete = true;
    currentStep = 5;
    SetBlockBuild(true);
    SetInteractable(saveMenu, false);
    if (T_Move_UI::m) T_Move_UI::m->Stop();
  }
  // A second tap on Load starts the load again: no finger on it meanwhile.
  if (LayoutLoading()) {
    if (T_Move_UI::m && T_Move_UI::m->playing) T_Move_UI::m->Stop();
    return;
  }
  // The player can still choose another layout: Load is then locked and the hint returns to the
  // official button. Choosing the built-in one again unlocks Load through the branch below.
  if (!BuiltInSelected()) {
    SetInteractable(performLoad, false);
    if (LayoutManager::lm) TapHint(LayoutManager::lm->officialButton.Get());
  } else if (performLoad && !performLoad->interactable) {
    SetBlockBuild(false);
    SetInteractable(performLoad, true);
    TapHint(performLoad);
  }
}

bool TWC_ToggleToSave::Complete() { return complete; }

void TWC_ToggleToSave::Deactivate() {
  EndActivation();
  // Leaving during step 4 would otherwise keep the block lifted that Step3_ took off.
  SetBlockBuild(true);
}

}  // namespace plovik
