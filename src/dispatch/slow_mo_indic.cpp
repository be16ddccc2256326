/*
 * In play mode, sets an image's fill from the in-game menu's slow-down time or, while none runs,
 * its cooldown: 30 of 60 cooldown seconds fill half.
 */
#include "dispatch/slow_mo_indic.h"

#include "engine/ui/graphic.h"
#include "menus/in_game_menu.h"
#include "shell/game_manager.h"

namespace plovik {

namespace {

constexpr float kSlowDownSeconds = 5;
constexpr float kCooldownSeconds = 60;

}  // namespace

void SlowMoIndic::Tick() {
  if (!effectIMG || !InGameMenu::igm) return;
  if (!GameManager::gm || GameManager::gm->gameMode != GameManager::GameMode::play) return;
  const InGameMenu& m = *InGameMenu::igm;
  effectIMG->SetFillAmount(m.slowDown ? m.slowDownTime / kSlowDownSeconds : m.slowDownCooldown / kCooldownSeconds);
}

}  // namespace plovik
