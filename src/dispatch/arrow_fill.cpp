/*
 * Drives an arrow image through fill, hold and empty, one step per tick, as long as the panel's
 * alpha is at least 0.1.
 */
#include "dispatch/arrow_fill.h"

#include "engine/core/clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace plovik {

namespace {

constexpr float kVisible = 0.1f;

}  // namespace

void ArrowFill::OnCreate() {
  if (!arrow) arrow = GetObject().Get<eng::Image>();
}

void ArrowFill::Tick() {
  // Without its panel the arrow has nothing to wait for: it stays as drawn.
  if (!arrow || !pcg || pcg->Alpha() < kVisible) return;
  const eng::Clock& clock = eng::Clock::Get();
  eng::Image& img = *arrow;
  if (fill) {
    if (img.fillOrigin != 1) img.fillOrigin = 1;
    img.SetFillAmount(img.FillAmount() + clock.SmoothDeltaTime() * fillSpeed);
    // The hold starts here: delayTime counts from 0 until it passes refillDelay, 0.5 s by default.
    // A hidden panel stops the count without resetting it.
    if (img.FillAmount() >= 1) {
      delayTime = 0;
      fill = false;
    }
    return;
  }
  delayTime += clock.DeltaTime();
  if (delayTime <= refillDelay) return;
  if (img.fillOrigin != 0) {
    img.fillOrigin = 0;
    img.SetFillAmount(img.FillAmount() - clock.SmoothDeltaTime() * fillSpeed);
    if (img.FillAmount() <= 0) fill = true;
  } else {
    img.SetFillAmount(0);
    fill = true;
  }
}

}  // namespace plovik
