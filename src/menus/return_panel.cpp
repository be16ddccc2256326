/*
 * Fades the question in over about half a second and hides it in a single tick. Show, KeepPlaying
 * and ReturnToBuild set the show flag, and Tick applies it to the canvas group. Show also enables
 * input at once, so the buttons respond during the fade.
 */
#include "menus/return_panel.h"

#include "ads/ig_interstitial.h"

#include "engine/core/clock.h"
#include "engine/ui/canvas.h"
#include "shell/game_manager.h"

namespace plovik {

eng::Ref<ReturnPanel> ReturnPanel::rp;

void ReturnPanel::OnCreate() {
  rp = this;
  if (!cg) cg = GetObject().Get<eng::CanvasGroup>();
}

void ReturnPanel::Show() {
  show = true;
  if (!cg) return;
  cg->interactable = true;
  cg->blocksRaycasts = true;
}

void ReturnPanel::Tick() {
  if (!cg) return;
  if (show) {
    if (cg->Alpha() < 1) cg->SetAlpha(cg->Alpha() + 2.0f * eng::Clock::Get().SmoothDeltaTime());
    return;
  }
  // The interactable flag doubles as a mark that the panel is still open, so the closing steps run
  // once.
  if (!cg->interactable) return;
  cg->SetAlpha(0);
  cg->interactable = false;
  cg->blocksRaycasts = false;
}

void ReturnPanel::KeepPlaying() { show = false; }

void ReturnPanel::ReturnToBuild() {
  // From play mode the pre-play window puts the level into idle mode at once.
  if (IGInterstitial::i)
    IGInterstitial::i->TogglePlayMode();
  else if (GameManager::gm)
    GameManager::gm->ToggleGameMode(GameManager::GameMode::idle);
  show = false;
}

}  // namespace plovik
