/*
 * Starts the panel transparent and closed to input, passes Show and Hide on to the CGMenu, and
 * reads the outcome back from its canvas group each tick.
 */
#include "ads/more_games_panel.h"

#include "engine/ui/canvas.h"
#include "toolkit/cg_menu.h"

namespace plovik {

eng::Ref<MoreGamesPanel> MoreGamesPanel::mgp;

void MoreGamesPanel::OnCreate() {
  cg = GetObject().Get<eng::CanvasGroup>();
  cgm = GetObject().Get<CGMenu>();
  if (cg) {
    cg->SetAlpha(0);
    cg->interactable = false;
    cg->blocksRaycasts = false;
  }
  mgp = this;
}

void MoreGamesPanel::Tick() { showing = cgm && cgm->cg && cgm->cg->interactable; }

void MoreGamesPanel::Show() {
  if (cgm) cgm->Show();
  showing = true;
}

// showing keeps its old value until the next Tick.
void MoreGamesPanel::Hide() {
  if (cgm) cgm->Hide();
}

}  // namespace plovik
