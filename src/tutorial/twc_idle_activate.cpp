/*
 * Switches to idle mode, locks both buttons and then lets Tick run two waits: step 0 ends by
 * starting the load, step 1 ends by setting complete. The waits count from activation and do not
 * depend on the text being closed.
 */
#include "tutorial/twc_idle_activate.h"

#include "engine/core/clock.h"
#include "engine/ui/widgets.h"
#include "shell/game_manager.h"
#include "shell/idle_manager.h"
#include "tutorial/text_writer.h"

namespace plovik {

void TWC_IdleActivate::OnCreate() {}

void TWC_IdleActivate::Activate() {
  active = true;
  if (GameManager::gm) GameManager::gm->ToggleGameMode(GameManager::GameMode::idle);
  TextGate("tut_idle1", [self = eng::Ref<TWC_IdleActivate>(this)] {
    if (self) self->TextComplete();
  });
  if (buildButton) buildButton->interactable = false;
  if (playButton) playButton->interactable = false;
}

void TWC_IdleActivate::TextComplete() {}

void TWC_IdleActivate::Tick() {
  if (!active || GamePaused()) return;
  auto& clock = eng::Clock::Get();
  if (step == 0) {
    // Unscaled, so a changed time scale does not stretch this wait; the one in step 1 is scaled.
    buildDelay += clock.UnscaledDeltaTime();
    if (buildDelay > kBuildDelay) {
      SetBlockBuild(false);
      if (IdleManager::im) IdleManager::im->StartLoading();
      step = 1;
      if (buildButton) buildButton->interactable = false;
    }
  } else if (step == 1) {
    stepDelay += clock.DeltaTime();
    if (stepDelay > kStepDelay) {
      SetBlockBuild(true);
      Explanation(-1);
      complete = true;
      if (TextWriter::tw) TextWriter::tw->Continue();
    }
  }
  // Checked in each active, unpaused frame, so the lock holds even if other code enables the
  // button during the sequence.
  if (playButton && playButton->interactable) playButton->interactable = false;
}

bool TWC_IdleActivate::Complete() { return complete; }

void TWC_IdleActivate::Deactivate() {
  active = false;
  ClearTalkCallback();
}

}  // namespace plovik
