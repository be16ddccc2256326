/*
 * Colours a trip button's gauge by how long the trip has waited and drives its blinking. Tick
 * first picks colour and blink mode from the trip, then advances the blink or keeps the gauge
 * steadily visible. imgC remembers the colour last set and so serves as the current stage.
 */
#include "dispatch/ta_fill_indicator.h"

#include "dispatch/ta_button.h"
#include "engine/core/clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "trains/scheduler.h"
#include "trains/train_weaver.h"

namespace plovik {

void TAFillIndicator::OnCreate() {
  eng::Object* parent = GetObject().Parent();
  tab = parent ? parent->GetInParent<TAButton>() : nullptr;
  cg = GetObject().Get<eng::CanvasGroup>();
  img = GetObject().Get<eng::Image>();
  SetColour(kGreen);
}

void TAFillIndicator::SetColour(glm::vec4 c) {
  imgC = c;
  if (img) img->color = c;
}

void TAFillIndicator::SetVisible(bool on) {
  if (!cg) return;
  cg->SetAlpha(on ? 1.0f : 0.0f);
  cg->interactable = on;
  cg->blocksRaycasts = on;
}

void TAFillIndicator::Tick() {
  // A revive can destroy the trip before its button has noticed: skip the
  // frame rather than read it.
  if (!tab || !tab->tw) return;
  const TrainWeaver& w = *tab->tw;
  const float penaltyTime = Scheduler::s ? Scheduler::s->penaltyTime : 30.0f;
  if (w.highPriority) {
    SetColour(kRed);
    blink = false;
  } else if (w.spawnDelay < penaltyTime * 0.5f) {
    if (imgC != kGreen) {
      SetColour(kGreen);
      blink = false;
    }
  } else if (w.spawnDelay < penaltyTime) {
    // Blink settings change only on entering a stage; blinkTime carries over.
    if (imgC != kYellow) {
      SetColour(kYellow);
      blinkSpeed = 1;
      blink = true;
    }
  } else if (imgC != kRed) {
    SetColour(kRed);
    blinkSpeed = 0.5f;
    blink = true;
  }
  if (blink) {
    blinkTime += eng::Clock::Get().SmoothDeltaTime();
    if (blinkTime > blinkSpeed) {
      blinkTime = 0;
      SetVisible(!(cg && cg->interactable));
    }
  } else if (cg && !cg->interactable) {
    SetVisible(true);
  }
}

}  // namespace plovik
