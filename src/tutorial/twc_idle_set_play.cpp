/*
 * Unlocks the play button when the host's text ends, points the tap hint at it and completes once
 * the game is in play mode. Tick polls the mode from activation on, without waiting for the text.
 */
#include "tutorial/twc_idle_set_play.h"

#include "engine/ui/widgets.h"
#include "shell/game_manager.h"
#include "track/signal.h"
#include "tutorial/t_highlight_button_ui.h"
#include "tutorial/t_move_ui.h"

namespace plovik {

void TWC_IdleSetPlay::OnCreate() {}

void TWC_IdleSetPlay::Activate() {
  active = true;
  TextGate("tut_idle3", [self = eng::Ref<TWC_IdleSetPlay>(this)] {
    if (self) self->TextComplete();
  });
}

void TWC_IdleSetPlay::TextComplete() {
  if (!playButton) return;
  if (T_Move_UI::m) T_Move_UI::m->SetUpMove(playButton.Get(), playButton.Get());
  // playButton is a plain object, so its Button is looked up and may be absent.
  if (auto* b = playButton->Get<eng::Button>()) b->interactable = true;
}

void TWC_IdleSetPlay::Tick() {
  if (!active || GamePaused() || !GameManager::gm) return;
  if (GameManager::gm->gameMode != GameManager::GameMode::play) return;
  // Runs before complete is set; null entries in the list are skipped.
  for (auto& s : GameManager::gm->signals)
    if (s) s->ToggleBC(false);
  complete = true;
}

bool TWC_IdleSetPlay::Complete() { return complete; }

void TWC_IdleSetPlay::Deactivate() {
  active = false;
  if (T_Move_UI::m) T_Move_UI::m->Stop();
  if (T_HighlightButton_UI::h) T_HighlightButton_UI::h->Stop();
}

}  // namespace plovik
