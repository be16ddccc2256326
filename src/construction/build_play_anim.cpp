/*
 * Blends two fill images by game mode, changing one by the frame time and setting the other to 1
 * minus it, so a full change takes one second of game time.
 */
#include "construction/build_play_anim.h"

#include "engine/core/clock.h"
#include "engine/ui/graphic.h"
#include "shell/game_manager.h"

namespace plovik {

void BuildPlayAnim::Tick() {
  if (!GameManager::gm || !build || !play) return;
  float dt = eng::Clock::Get().DeltaTime();
  switch (GameManager::gm->gameMode) {
    case GameManager::GameMode::build:
      showOffDelay += dt;
      // The timer goes back to 0 only once the play symbol is full, so a new show begins about 16
      // s after the last one began: 1 s to fill, then 15 s of waiting.
      if (showOffDelay > 15) showingOff = true;
      if (!showingOff) {
        if (build->FillAmount() < 1) {
          build->SetFillAmount(build->FillAmount() + dt);
          play->SetFillAmount(1 - build->FillAmount());
        }
      } else if (play->FillAmount() >= 1) {
        showOffDelay = 0;
        showingOff = false;
      } else {
        play->SetFillAmount(play->FillAmount() + dt);
        build->SetFillAmount(1 - play->FillAmount());
      }
      break;
    case GameManager::GameMode::play:
      if (play->FillAmount() < 1) {
        play->SetFillAmount(play->FillAmount() + dt);
        build->SetFillAmount(1 - play->FillAmount());
      }
      break;
    default:
      break;
  }
}

}  // namespace plovik
