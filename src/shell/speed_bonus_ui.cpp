/*
 * Registers itself in sb, then hides its menu and switches its own object off at creation; while
 * the menu's group is interactable, Tick counts time and hides it after one second.
 */
#include "shell/speed_bonus_ui.h"

#include "engine/core/clock.h"
#include "engine/ui/canvas.h"
#include "toolkit/cg_menu.h"

namespace plovik {

eng::Ref<SpeedBonus_UI> SpeedBonus_UI::sb;

namespace {
constexpr float kShowSeconds = 1;
}

void SpeedBonus_UI::OnCreate() {
  sb = this;
  if (!cgm) cgm = GetObject().Get<CGMenu>();
  if (cgm) cgm->Hide(true);
  GetObject().SetActive(false);
}

void SpeedBonus_UI::ShowBonus(Loco*) {}

void SpeedBonus_UI::Tick() {
  if (!cgm || !cgm->cg || !cgm->cg->interactable) return;
  showDelay += eng::Clock::Get().DeltaTime();
  if (showDelay > kShowSeconds) cgm->Hide();
}

}  // namespace plovik
