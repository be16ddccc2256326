/*
 * Fades the panel at 2 alpha per second, out in pause and in for the other modes, on unscaled time
 * so that game speed does not matter.
 */
#include "construction/ui_build_play_switch.h"

#include "engine/core/clock.h"
#include "engine/ui/canvas.h"
#include "shell/game_manager.h"

namespace plovik {

eng::Ref<UIBuildPlaySwitch> UIBuildPlaySwitch::bpSwitch;

void UIBuildPlaySwitch::OnCreate() {
  bpSwitch = this;
  if (!cg) cg = GetObject().Get<eng::CanvasGroup>();
}

void UIBuildPlaySwitch::Tick() {
  if (!cg || !GameManager::gm) return;
  float step = 2 * eng::Clock::Get().UnscaledDeltaTime();
  if (GameManager::gm->gameMode == GameManager::GameMode::pause) {
    // Touch goes off on the first tick that finds alpha at 0, not while fading.
    if (cg->Alpha() > 0) {
      cg->SetAlpha(cg->Alpha() - step);
    } else if (cg->interactable) {
      cg->interactable = false;
      cg->blocksRaycasts = false;
    }
    return;
  }
  if (cg->Alpha() < 1) cg->SetAlpha(cg->Alpha() + step);
  if (!cg->interactable) {
    cg->interactable = true;
    cg->blocksRaycasts = true;
  }
}

}  // namespace plovik
