/*
 * Moves a canvas group's alpha towards the state in show each frame; Show and Hide only set
 * fields, except an instant Hide, which clears the group at once.
 */
#include "toolkit/cg_menu.h"

#include "engine/core/clock.h"
#include "engine/ui/canvas.h"

namespace plovik {

void CGMenu::FindGroup() {
  if (!cg) cg = GetObject().Get<eng::CanvasGroup>();
}

void CGMenu::OnStart() {
  FindGroup();
  if (initialShow) show = true;
}

void CGMenu::Show() {
  show = true;
  speed = 1;
}

void CGMenu::Show(float newSpeed) {
  show = true;
  speed = newSpeed;
}

void CGMenu::Hide() { show = false; }

void CGMenu::Hide(bool instant) {
  if (instant) {
    // An instant Hide may come before OnStart, when cg is not yet looked up.
    FindGroup();
    if (cg) {
      cg->SetAlpha(0);
      cg->interactable = false;
      cg->blocksRaycasts = false;
    }
  }
  show = false;
}

void CGMenu::Tick() {
  if (!cg) return;
  float dt = eng::Clock::Get().UnscaledDeltaTime();
  if (show) {
    // At speed 1 a 0.5 s hitch would otherwise jump half the fade.
    if (dt > kLongFrame) return;
    if (cg->Alpha() < 1) cg->SetAlpha(cg->Alpha() + dt * speed);
    if (!cg->interactable) {
      cg->blocksRaycasts = true;
      cg->interactable = true;
    }
    return;
  }
  // A group without input (faded in by a tween) is left as it is.
  if (!cg->interactable) return;
  if (cg->Alpha() > 0) cg->SetAlpha(cg->Alpha() - dt * speed);
  if (cg->Alpha() <= 0) {
    cg->blocksRaycasts = false;
    cg->interactable = false;
  }
}

}  // namespace plovik
