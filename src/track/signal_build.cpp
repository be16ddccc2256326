#include "track/signal_build.h"

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "shell/game_manager.h"

namespace plovik {

eng::Ref<SignalBuild> SignalBuild::sb;

namespace {
constexpr float kFull = 0.99f;
}

void SignalBuild::OnCreate() {
  if (!rt) rt = GetObject().Get<eng::RectTransform>();
  SetFills(0);
  sb = this;
}

void SignalBuild::SetFills(float fill) {
  if (fA) fA->SetFillAmount(fill);
  if (fB) fB->SetFillAmount(fill);
}

void SignalBuild::Show(float fill, glm::vec2 screenPos) {
  pos = screenPos;
  showing = true;
  if (rt) rt->SetAnchoredPosition(screenPos / canvasScale);
  SetFills(fill);
}

void SignalBuild::Hide() { showing = false; }

void SignalBuild::Tick() {
  bool build = GameManager::gm && GameManager::gm->gameMode == GameManager::GameMode::build;
  if (!build) {
    showing = false;
    SetFills(0);
    return;
  }
  if (showing && fA && fA->FillAmount() > kFull) showing = false;
}

}  // namespace plovik
