#include "track/signal_panel.h"

#include "construction/build_manager.h"
#include "engine/core/clock.h"
#include "engine/ui/canvas.h"
#include "shell/game_manager.h"
#include "toolkit/follow_object.h"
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
  if (!fo) fo = GetObject().Get<FollowObject>();
  if (fo) {
    fo->SetUpFollow(eng::Ref<eng::Object>(&target), false, false, false, false);
    fo->onScreenOffset = {80, 0};
  }
  if (!cg) return;
  cg->SetAlpha(1);
  cg->interactable = true;
  cg->blocksRaycasts = true;
}

void SignalPanel::Hide() {
  if (!cg || !cg->interactable) return;
  target_ = nullptr;
  if (fo) fo->SetUpFollow({}, false, false, false, false);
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
  } else if (fo ? !fo->attach : !target_) {
    target_ = &bm->currentSignal->GetObject();
    if (fo) fo->SetUpFollow(target_, false, false, false, false);
  }
  if (panelJustClosed) {
    justClosedDelay += eng::Clock::Get().DeltaTime();
    if (justClosedDelay > kJustClosedSeconds) panelJustClosed = false;
  }
}

}  // namespace plovik
