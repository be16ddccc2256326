/*
 * Fires an animator trigger and shows the notice at partial opacity, then hides it once its time
 * is up. It stays non-interactable even while visible, so it does not block input to what lies
 * beneath.
 */
#include "menus/night_day_panel.h"

#include "engine/animation/animator.h"
#include "engine/core/clock.h"
#include "engine/ui/canvas.h"

namespace plovik {

eng::Ref<NightDayPanel> NightDayPanel::ndp;

namespace {

void SetShown(eng::CanvasGroup& cg, float alpha) {
  cg.SetAlpha(alpha);
  cg.interactable = false;
  cg.blocksRaycasts = false;
}

}  // namespace

void NightDayPanel::OnCreate() {
  ndp = this;
  a = GetObject().Get<eng::Animator>();
  cg = GetObject().Get<eng::CanvasGroup>();
  if (cg) SetShown(*cg, 0);
}

void NightDayPanel::SetDayNight() { Fire("DayNight"); }

void NightDayPanel::SetNightDay() { Fire("NightDay"); }

void NightDayPanel::Fire(const char* trigger) {
  if (a) a->SetTrigger(trigger);
  if (cg) SetShown(*cg, kShownAlpha);
  // Restarted so that a notice following closely on another gets its full time.
  hideDelay = 0;
}

void NightDayPanel::Tick() {
  // Alpha doubles as the visible flag: 0.6 runs the timer, 0 skips it.
  if (!cg || cg->Alpha() < 0.5f) return;
  hideDelay += eng::Clock::Get().DeltaTime();
  if (hideDelay > kShowSeconds) SetShown(*cg, 0);
}

}  // namespace plovik
