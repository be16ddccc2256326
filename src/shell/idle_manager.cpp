#include "shell/idle_manager.h"

#include "engine/core/clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "shell/accounting.h"
#include "shell/game_manager.h"
#include "shell/loading_screen.h"

namespace plovik {

eng::Ref<IdleManager> IdleManager::im;

namespace {
constexpr float kFadeOutSpeed = 2;
}

void IdleManager::OnCreate() {
  im = this;
  if (!cg) cg = GetObject().Get<eng::CanvasGroup>();
  if (!cg) return;
  cg->interactable = true;
  cg->blocksRaycasts = true;
  cg->SetAlpha(1);
}

void IdleManager::Tick() {
  const bool idle = !GameManager::gm || GameManager::gm->gameMode == GameManager::GameMode::idle;
  if (!idle) {
    FadeOut(eng::Clock::Get().UnscaledDeltaTime());
    return;
  }
  if (cg && cg->Alpha() < 1) {
    cg->SetAlpha(cg->Alpha() + eng::Clock::Get().DeltaTime());
    cg->interactable = true;
    cg->blocksRaycasts = true;
  }
  if (startAnim) RunStartSequence();
}

void IdleManager::FadeOut(float dt) {
  if (!cg) return;
  if (cg->Alpha() == 0 && cg->interactable) {
    cg->interactable = false;
    cg->blocksRaycasts = false;
  }
  cg->SetAlpha(cg->Alpha() - kFadeOutSpeed * dt);
  if (cg->Alpha() <= 0) GetObject().SetActive(false);
}

void IdleManager::RunStartSequence() {
  if (animStep == 0) {
    if (LoadingScreen::ls && LoadingScreen::ls->loading) return;
    initDelay += eng::Clock::Get().DeltaTime();
    if (initDelay > kLoadDelay) animStep = 1;  // the built-in layout's drawing starts here
    return;
  }
  if (animStep == 1) {
    animStep = 2;
    SetInteractable();
    startAnim = false;
  }
}

void IdleManager::StartLoading() { startAnim = true; }

void IdleManager::SkipAnim() {
  startAnim = true;
  if (animStep == 0) {
    initDelay = 2;
    animStep = 1;
  }
}

void IdleManager::Show() {
  if (startAnim) return;
}

void IdleManager::SetInteractable() {
  if (cg) cg->interactable = true;
  if (playButton) playButton->interactable = true;
}

void IdleManager::Play() {
  if (GameManager::gm) GameManager::gm->ToggleGameMode(GameManager::GameMode::play);
}

void IdleManager::Build() {
  if (Accounting::acc) Accounting::acc->buildEndMoney = Accounting::acc->currentMoney;
  if (GameManager::gm) GameManager::gm->ToggleGameMode(GameManager::GameMode::build);
}

}  // namespace plovik
