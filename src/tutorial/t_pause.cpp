/*
 * Fades nothing but switches a notice on and off by the clock's time scale, without ever catching
 * input.
 */
#include "tutorial/t_pause.h"

#include "engine/core/clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "tutorial/tutorial_gent.h"

namespace plovik {

void T_Pause::OnCreate() {
  cg = GetObject().Get<eng::CanvasGroup>();
  rt = GetObject().Get<eng::RectTransform>();
  if (!cg) return;
  cg->SetAlpha(0);
  cg->blocksRaycasts = false;
  cg->interactable = false;
}

void T_Pause::Tick() {
  if (!cg) return;
  float scale = eng::Clock::Get().TimeScale();
  // Once shown, the alpha of 0.75 keeps this branch from running again, so the height is chosen
  // once per showing.
  if (scale < kTimeScaleLimit && cg->Alpha() < 0.5f) {
    cg->SetAlpha(kShownAlpha);
    bool talking = TutorialGent::tg && TutorialGent::tg->visible;
    if (rt) rt->SetAnchoredPosition({0, talking ? kTalkOffset : 0});
  } else if (scale >= kTimeScaleLimit && cg->Alpha() > 0) {
    cg->SetAlpha(0);
  }
}

}  // namespace plovik
