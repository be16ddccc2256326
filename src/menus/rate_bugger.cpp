/*
 * Waits for the level to be won, decides once whether to show the strip, then unrolls it by
 * growing its height. The delay counts unscaled time, so the strip opens even if game time is
 * slowed or stopped. The rating itself is passed on to MajorTom.
 */
#include "menus/rate_bugger.h"

#include "engine/core/clock.h"
#include "engine/platform/services.h"
#include "engine/ui/rect_transform.h"
#include "shell/game_manager.h"
#include "shell/major_tom.h"
#include "toolkit/cg_menu.h"

namespace plovik {

eng::Ref<RateBugger> RateBugger::rb;

void RateBugger::OnCreate() {
  rb = this;
  if (!rt) rt = GetObject().Get<eng::RectTransform>();
  if (!cgm) cgm = GetObject().Get<CGMenu>();
  if (cgm) cgm->Hide(true);
}

void RateBugger::Tick() {
  if (!showChecked) {
    if (!GameManager::gm || !GameManager::gm->won) return;
    // Set before the level test, so a level that does not qualify is not tested again.
    showChecked = true;
    // From level 1 on; the tutorials never ask.
    if (MajorTom::mt && MajorTom::mt->currentSceneID > MajorTom::mt->levelOffset) {
      doShow = true;
      if (rt) rt->sizeDelta = {kWidth, 0.0f};
      if (cgm) cgm->Show(2);
    }
  }
  if (!doShow || shown) return;
  showDelay += eng::Clock::Get().UnscaledDeltaTime();
  if (showDelay >= 3) {
    shown = true;
    return;
  }
  // The strip stays flat for 2 seconds and grows during the third: at 2.4 seconds the height is
  // 30.
  if (showDelay >= 2 && rt) rt->sizeDelta = {kWidth, (showDelay - 2) * kHeight};
}

void RateBugger::DoRate(bool positive) {
  if (MajorTom::mt) MajorTom::mt->Rate(positive);
}

void RateBugger::ShareOnFB() {
  if (shareLink.empty()) return;
  if (auto& links = eng::Services::Get().links) links->Open(shareLink);
}

}  // namespace plovik
