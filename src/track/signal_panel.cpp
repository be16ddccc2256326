#include "track/signal_panel.h"

#include "construction/build_manager.h"
#include "engine/core/clock.h"
#include "engine/ui/canvas.h"
#include "shell/game_manager.h"
#include "track/signal.h"

namespace plovik {

eng::Ref<SignalPanel> SignalPanel::sp;

namespace {
constexpr float kJustClosedSeconds = 0.25f;
}

void SignalPanel::OnCreate() {
  if (!cg) cg = GetObject().Get<eng::CanvasGroup>();
  sp = this;
}

void SignalPanel::Show(eng::Object& g) { Open(g); }

void SignalPanel::Open(eng::Object& target) {
  target_ = &target;
  if (!cg) return;
  cg->SetAlpha(1);
  cg->interactable = true;
  cg->blocksRaycasts = true;
}

void SignalPanel::Hide() {
  if (!cg || !cg->interactable) return;
  target_ = nullptr;
  cg->SetAlpha(0);
  cg->interactable = false;
  cg->blocksRaycasts = false;
  justClosedDelay = 0;
  panelJustClosed = true;
}

void SignalPanel::Cancel() {
  if (BuildManager::bm) BuildManager::bm->RemoveSignalBuild();
}

void SignalPanel::Tick() {
  BuildManager* bm = BuildManager::bm.Get();
  bool build = GameManager::gm && GameManager::gm->gameMode == GameManager::GameMode::build;
  if (!bm || !bm->currentSignal || !build) {
    Hide();
  } else if (!target_) {
    target_ = &bm->currentSignal->GetObject();
  }
  if (panelJustClosed) {
    justClosedDelay += eng::Clock::Get().DeltaTime();
    if (justClosedDelay > kJustClosedSeconds) panelJustClosed = false;
  }
}

}  // namespace plovik
