#include "tutorial/twc_toggle_to_save.h"

#include "construction/layout_manager.h"
#include "engine/core/clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "tutorial/t_move_ui.h"

namespace plovik {

namespace {

constexpr int kBuiltInLayout = -99;

void Tap(eng::Object* o) {
  if (T_Move_UI::m && o) T_Move_UI::m->SetUpMove(o, o);
}

eng::Object* Of(const eng::Ref<eng::Button>& b) { return b ? &b->GetObject() : nullptr; }

void SetInteractable(const eng::Ref<eng::Button>& b, bool on) {
  if (b) b->interactable = on;
}

bool MenuOpen() { return LayoutManager::lm && LayoutManager::lm->cg && LayoutManager::lm->cg->interactable; }

bool BuiltInSelected() { return LayoutManager::lm && LayoutManager::lm->currentID == kBuiltInLayout; }

}  // namespace

void TWC_ToggleToSave::OnCreate() {
  if (highlight) highlight->SetActive(false);
}

void TWC_ToggleToSave::Activate() {
  if (active) return;
  SetInteractable(signalButton, false);
  if (highlight) highlight->SetActive(true);
  active = true;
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
      textDelay += eng::Clock::Get().UnscaledDeltaTime();
      if (textDelay > kTextDelay) {
        SetInteractable(saveMenu, true);
        currentStep = 2;
        Explanation(-1);
        Tap(Of(saveMenu));
      }
      break;
    case 2:
      if (MenuOpen()) {
        currentStep = 3;
        if (LayoutManager::lm) Tap(LayoutManager::lm->officialButton.Get());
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
  if (saveButton && saveButton->interactable) saveButton->interactable = false;
  if (!BuiltInSelected()) return;
  SetBlockBuild(false);
  SetInteractable(performLoad, true);
  Tap(Of(performLoad));
  currentStep = 4;
}

void TWC_ToggleToSave::Step4_() {
  if (saveButton && saveButton->interactable) saveButton->interactable = false;
  if (!MenuOpen()) {
    complete = true;
    currentStep = 5;
    SetBlockBuild(true);
    SetInteractable(saveMenu, false);
    if (T_Move_UI::m) T_Move_UI::m->Stop();
  }
  if (!BuiltInSelected()) {
    SetInteractable(performLoad, false);
    if (LayoutManager::lm) Tap(LayoutManager::lm->officialButton.Get());
  } else if (performLoad && !performLoad->interactable) {
    SetBlockBuild(false);
    SetInteractable(performLoad, true);
    Tap(Of(performLoad));
  }
}

bool TWC_ToggleToSave::Complete() { return complete; }

void TWC_ToggleToSave::Deactivate() {
  active = false;
  SetBlockBuild(true);
  if (highlight) highlight->SetActive(false);
}

}  // namespace plovik
