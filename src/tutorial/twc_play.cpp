/*
 * Enables and highlights the play button, then waits for play mode. Activate sets up the hint,
 * Tick polls the mode and locks the track controls, and Deactivate removes the hints and locks the
 * button again.
 */
#include "tutorial/twc_play.h"

#include "engine/ui/widgets.h"
#include "shell/game_manager.h"
#include "track/signal.h"
#include "track/switch.h"
#include "tutorial/t_highlight_button_ui.h"
#include "tutorial/t_move_ui.h"
#include "tutorial/t_ui.h"

namespace plovik {

void TWC_Play::OnCreate() {
  if (highlight) highlight->SetActive(false);
}

void TWC_Play::Activate() {
  // A repeated call must not restart the explanation and the hint.
  if (active) return;
  Explanation(0);
  if (playButton) playButton->interactable = true;
  if (highlight) highlight->SetActive(true);
  active = true;
  if (T_Move_UI::m && playButton) T_Move_UI::m->SetUpMove(&playButton->GetObject(), &playButton->GetObject());
  PlayAreaOverview();
}

void TWC_Play::Tick() {
  if (!active || GamePaused() || !GameManager::gm) return;
  if (GameManager::gm->gameMode != GameManager::GameMode::play) return;
  for (auto& s : GameManager::gm->signals)
    if (s) s->ToggleBC(false);
  // Switches lose their input in the same frame that completes the step, so they stay locked until
  // something enables them again.
  for (auto& s : GameManager::gm->switches)
    if (s) s->SetInteractable(false);
  complete = true;
}

bool TWC_Play::Complete() { return complete; }

void TWC_Play::Deactivate() {
  active = false;
  if (highlight) highlight->SetActive(false);
  if (T_HighlightButton_UI::h) T_HighlightButton_UI::h->Stop();
  if (T_UI::tui) T_UI::tui->HideAll();
  if (playButton) playButton->interactable = false;
}

}  // namespace plovik
