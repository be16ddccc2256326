/*
 * Teaches placing a signal in a marked area. Two host texts come first, and their endings are
 * counted in TextCompleted; only then does Tick repeat the move hint and watch the build tool's
 * current signal. That signal is removed when it lies outside the area and completes the step when
 * it lies inside and its placing is over.
 */
#include "tutorial/twc_build_signal.h"

#include "construction/build_manager.h"
#include "engine/physics/collider.h"
#include "engine/ui/widgets.h"
#include "track/signal.h"
#include "tutorial/t_move_ui.h"
#include "tutorial/t_ui.h"
#include "tutorial/tutorial_gent.h"

namespace plovik {

void TWC_BuildSignal::OnCreate() {
  if (!buildArea) return;
  buildBC = buildArea->Get<eng::BoxCollider>();
  buildArea->SetActive(false);
}

void TWC_BuildSignal::Activate() {
  if (active) return;
  active = true;
  Explanation(0);
  if (buildArea) buildArea->SetActive(true);
  // Cleared so that a signal left over from earlier building is not judged as this step's.
  if (BuildManager::bm) BuildManager::bm->currentSignal = nullptr;
  if (buildArea) CamMoveTo(buildArea->GetTransform().Position());
  CamZoom(kZoom, 1);
  if (T_UI::tui) T_UI::tui->HideAll();
  TextGate(textIDs.empty() ? std::string() : textIDs[0], [self = eng::Ref<TWC_BuildSignal>(this)] {
    if (self) self->TextCompleted();
  });
}

void TWC_BuildSignal::TextCompleted() {
  // The first ending brings up the second text and leaves the gate closed; the next ending opens
  // it.
  if (textCounter++ == 0) {
    if (TutorialGent::tg && textIDs.size() > 1) TutorialGent::tg->ShowText(textIDs[1], true);
    return;
  }
  textClosed = true;
}

void TWC_BuildSignal::Tick() {
  if (!active || !textClosed || GamePaused()) return;
  // The hint is started again each time it has run out, until the step ends.
  if (T_Move_UI::m && !T_Move_UI::m->playing) T_Move_UI::m->SetUpMove(buildArea.Get(), uiEndArea.Get());
  BuildManager* bm = BuildManager::bm.Get();
  if (!bm || !bm->currentSignal) return;
  if (!InArea(bm->currentSignal->GetTransform().Position(), buildBC.Get())) {
    bm->RemoveSignalBuild();
    return;
  }
  // While signalBuild is set the signal is still being placed, so being inside the area is not
  // enough yet.
  if (!bm->signalBuild) complete = true;
}

bool TWC_BuildSignal::Complete() { return complete; }

void TWC_BuildSignal::Deactivate() {
  active = false;
  if (buildArea) buildArea->SetActive(false);
  if (BuildManager::bm) BuildManager::bm->currentSignal = nullptr;
  if (signalButton) {
    signalButton->interactable = false;
    SetBlockBuild(true);
  }
  if (T_Move_UI::m) T_Move_UI::m->Stop();
  ClearTalkCallback();
}

}  // namespace plovik
