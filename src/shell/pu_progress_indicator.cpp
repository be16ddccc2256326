/*
 * Drives one fill image from whichever power-up flag is set, and from a highlight when trouble
 * calls for it. An Attach call sets a flag, stores the time left as the full length and starts a
 * pulse. While the pulse runs it owns the fill; afterwards Fill follows the remaining time and
 * drops the flag once the power-up has stopped.
 */
#include "shell/pu_progress_indicator.h"

#include "engine/core/clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "shell/accounting.h"
#include "shell/game_manager.h"
#include "shell/power_up_bar.h"
#include "trains/scheduler.h"
#include "trains/train_manager.h"

#include <algorithm>

namespace plovik {

namespace {
constexpr float kFadeRate = 2;
constexpr float kHighlightRise = 2;

void SetFill(const eng::Ref<eng::Image>& img, float v) {
  if (img) img->SetFillAmount(v);
}

float FillOf(const eng::Ref<eng::Image>& img) { return img ? img->FillAmount() : 0; }
}  // namespace

void PUProgressIndicator::OnCreate() {
  if (!img) img = GetObject().Get<eng::Image>();
  if (!cg) cg = GetObject().Get<eng::CanvasGroup>();
  SetFill(img, 0);
}

// Call this after the power-up's own timer is set, because the time read here becomes the 100
// percent mark.
void PUProgressIndicator::Attach(bool& flag, float remaining) {
  flag = true;
  pulse = true;
  startTime = remaining;
}

void PUProgressIndicator::AttachToRedirect() { Attach(redirect, Scheduler::s ? Scheduler::s->redirectTime : 0); }

void PUProgressIndicator::AttachToSlowDown() {
  Attach(slowDown, GameManager::gm ? GameManager::gm->slowingDownTime : 0);
}

void PUProgressIndicator::AttachToDoubleIncome() {
  Attach(doubleIncome, Accounting::acc ? Accounting::acc->diTime : 0);
}

void PUProgressIndicator::AttachToThroughOnly() {
  Attach(throughOnly, Scheduler::s ? Scheduler::s->throughOnlyTime : 0);
}

void PUProgressIndicator::Highlight() {
  if (slowDown || redirect) return;
  highlight = true;
  hlincr = true;
}

// The order of these tests must match the one in Fill, or the share would be computed from another
// power-up's time. Here 0 means attached with nothing left, while -1 means nothing attached.
float PUProgressIndicator::Remaining() const {
  if (redirect) return Scheduler::s ? Scheduler::s->redirectTime : 0;
  if (slowDown) return GameManager::gm ? GameManager::gm->slowingDownTime : 0;
  if (doubleIncome) return Accounting::acc ? Accounting::acc->diTime : 0;
  if (throughOnly) return Scheduler::s ? Scheduler::s->throughOnlyTime : 0;
  return -1;
}

void PUProgressIndicator::Visibility(float dt) {
  if (!cg) return;
  if (slowDown || redirect || highlight || doubleIncome || throughOnly) {
    cg->SetAlpha(std::min(1.0f, cg->Alpha() + kFadeRate * dt));
    cg->interactable = cg->blocksRaycasts = true;
    return;
  }
  // The group keeps taking input until it has faded out completely, about half a second from full.
  cg->SetAlpha(cg->Alpha() - kFadeRate * dt);
  if (cg->Alpha() == 0) cg->interactable = cg->blocksRaycasts = false;
}

void PUProgressIndicator::Pulse(float udt) {
  if (!pulse) return;
  pulseTime += udt;
  if (pulseTime <= kPulseStep) return;
  pulseTime = 0;
  ++pulseCounter;
  on = !on;
  const float remaining = Remaining();
  // A power-up attached with no time left would divide by zero.
  const float share = remaining < 0 || startTime <= 0 ? 1 : remaining / startTime;
  // With 4 of 10 seconds left the lit phase shows 0.4 and the dark phase 0.
  SetFill(img, on ? share : 0);
  if (pulseCounter < kPulseFlips) return;
  pulseCounter = 0;
  pulse = false;
}

void PUProgressIndicator::Fill() {
  if (pulse) return;
  // A pointer to the chosen flag lets the end of the power-up clear that one and leave the others
  // set.
  bool* flag = redirect       ? &redirect
               : slowDown     ? &slowDown
               : doubleIncome ? &doubleIncome
               : throughOnly  ? &throughOnly
                              : nullptr;
  if (!flag) return;
  const bool running = redirect       ? Scheduler::s && Scheduler::s->redirecting
                       : slowDown     ? GameManager::gm && GameManager::gm->slowingDown
                       : doubleIncome ? Accounting::acc && Accounting::acc->doubleIncome
                                      : Scheduler::s && Scheduler::s->throughOnly;
  // Not tested during a pulse, so a power-up that ends in the middle of one keeps its flag until
  // the pulse is over.
  if (!running) {
    SetFill(img, 0);
    *flag = false;
    pulse = false;
    return;
  }
  const float share = startTime > 0 ? Remaining() / startTime : 0;
  SetFill(img, share);
  // For a 10 second power-up the pulses begin below 2 seconds and follow one another until it
  // stops.
  if (share < kLowFill) pulse = true;
}

void PUProgressIndicator::HighlightStep(float sdt) {
  if (!highlight) return;
  if (hlincr) {
    SetFill(img, FillOf(img) + kHighlightRise * sdt);
    if (FillOf(img) >= 1) hlincr = false;
    return;
  }
  SetFill(img, FillOf(img) - sdt);
  if (FillOf(img) <= 0) highlight = false;
}

void PUProgressIndicator::WatchTrouble() {
  const GameManager* gm = GameManager::gm.Get();
  if (!gm || highlight || slowDown || redirect) return;
  const bool lowFunds = gm->gameMode == GameManager::GameMode::build && Accounting::acc &&
                        Accounting::acc->currentMoney < PowerUpBar::kLowFunds;
  const bool collapse = gm->gameMode == GameManager::GameMode::play && TrainManager::tm && TrainManager::tm->collapsing;
  // Runs after HighlightStep, so while the trouble lasts a finished highlight starts again in the
  // same frame.
  if (lowFunds || collapse) Highlight();
}

void PUProgressIndicator::Tick() {
  const auto& clock = eng::Clock::Get();
  // Pulse comes before Fill, so the frame that ends a pulse already shows the true share or starts
  // the next pulse.
  Visibility(clock.DeltaTime());
  Pulse(clock.UnscaledDeltaTime());
  Fill();
  HighlightStep(clock.SmoothDeltaTime());
  WatchTrouble();
}

}  // namespace plovik
