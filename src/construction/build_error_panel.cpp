/*
 * Fades in a build error panel with separate rail and platform parts. Show selects the parts and
 * raises a flag, Tick does the fading, and both ways out go through Close, which resets the panel
 * at once.
 */
#include "construction/build_error_panel.h"

#include "engine/core/clock.h"
#include "engine/ui/canvas.h"
#include "shell/game_manager.h"

namespace plovik {

eng::Ref<BuildErrorPanel> BuildErrorPanel::bep;

void BuildErrorPanel::OnCreate() {
  bep = this;
  if (!cg) cg = GetObject().Get<eng::CanvasGroup>();
}

void BuildErrorPanel::Tick() {
  if (!show || !cg) return;
  // Two units of alpha a second take the panel from 0 to 1 in half a second.
  cg->SetAlpha(cg->Alpha() + 2 * eng::Clock::Get().DeltaTime());
  // Input is accepted from the first tick of the fade, not its end.
  if (!cg->interactable) {
    cg->interactable = true;
    cg->blocksRaycasts = true;
  }
}

void BuildErrorPanel::Show(bool rail, bool platform) {
  show = true;
  if (railContainer) railContainer->SetActive(rail);
  if (platformContainer) platformContainer->SetActive(platform);
}

void BuildErrorPanel::Close() {
  show = false;
  if (!cg) return;
  cg->SetAlpha(0);
  cg->interactable = false;
  cg->blocksRaycasts = false;
}

void BuildErrorPanel::ProceedAnyway() {
  if (GameManager::gm) GameManager::gm->ToggleGameMode(GameManager::GameMode::play);
  Close();
}

void BuildErrorPanel::ReturnToBuild() { Close(); }

}  // namespace plovik
