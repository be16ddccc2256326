/*
 * Shows its menu at level start when the mode is build and otherwise switches its own object off.
 * Clearing removes the player's elements and then closes the dialog, so either answer leaves it
 * hidden and inactive.
 */
#include "construction/build_start_dialog.h"

#include "shell/game_manager.h"
#include "toolkit/cg_menu.h"

namespace plovik {

eng::Ref<BuildStartDialog> BuildStartDialog::bsd;

void BuildStartDialog::OnCreate() {
  if (!cgm) cgm = GetObject().Get<CGMenu>();
  bsd = this;
}

// The mode is read once the level has set it up.
void BuildStartDialog::OnStart() {
  if (!GameManager::gm || GameManager::gm->gameMode != GameManager::GameMode::build) {
    GetObject().SetActive(false);
    return;
  }
  if (cgm) cgm->Show(1);
}

void BuildStartDialog::Show() {
  if (cgm) cgm->Show(1);
}

void BuildStartDialog::Hide() {
  if (cgm) cgm->Hide(true);
  GetObject().SetActive(false);
}

void BuildStartDialog::ClearData() {
  if (GameManager::gm) GameManager::gm->DestroyUserElements();
  Hide();
}

}  // namespace plovik
