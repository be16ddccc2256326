/*
 * Holds one trip for a dispatch panel and keeps its icons in step with it. On creation the button
 * adds itself to the panel's list, which the duplicate check later walks. A click either opens the
 * panel or selects the held trip, depending on the panel's state. In play mode, each tick runs the
 * countdown for a high-priority trip or the penalty warning for another, then gives the trip up if
 * another button also holds it.
 */
#include "dispatch/ta_button.h"

#include "dispatch/ta_loss.h"
#include "dispatch/train_announcer2.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "shell/game_manager.h"
#include "trains/platform.h"
#include "trains/scheduler.h"
#include "trains/train_weaver.h"

#include <string>

namespace plovik {

namespace {

constexpr float kPriorityBlinkBelow = 10;

bool InPlay() { return GameManager::gm && GameManager::gm->gameMode == GameManager::GameMode::play; }

bool HasStop(const TrainWeaver& w) { return w.t && w.t->stop; }

}  // namespace

void TAButton::OnCreate() {
  eng::Object* parent = GetObject().Parent();
  eng::Object* grand = parent ? parent->Parent() : nullptr;
  pta = grand ? grand->Get<TrainAnnouncer2>() : nullptr;
  if (pta) pta->taButtons.push_back(this);
  SetButtonState(ButtonState::empty);
}

void TAButton::SetShown(const eng::Ref<eng::Image>& img, bool on) {
  if (img) img->GetObject().SetActive(on);
}

void TAButton::SetButtonState(ButtonState state) {
  SetShown(through, state == ButtonState::through);
  SetShown(stop, state == ButtonState::stop);
  SetShown(fill, state != ButtonState::empty);
  SetShown(penalty, state == ButtonState::penalty);
  if (countdown) countdown->GetObject().SetActive(false);
  if (state == ButtonState::empty) avaiable = true;
  if (state == ButtonState::penalty && pta && pta->loss) {
    pta->loss->GetObject().SetActive(true);
    pta->loss->Show();
  }
  buttonState = state;
}

void TAButton::SetWeaver(TrainWeaver& w) {
  tw = &w;
  SetButtonState(HasStop(w) ? ButtonState::stop : ButtonState::through);
  avaiable = false;
}

void TAButton::RemoveWeaver(TrainWeaver* w) {
  if (!w || tw.Get() != w) return;
  avaiable = true;
  tw.Reset();
  SetButtonState(ButtonState::empty);
}

void TAButton::Clean() {
  avaiable = true;
  tw.Reset();
  SetButtonState(ButtonState::empty);
}

void TAButton::SetTrain() {
  if (!pta) return;
  if (pta->panelState == TrainAnnouncer2::PanelState::List && tw) {
    // A high-priority trip is selected without changing the panel state. In the list, a button
    // without a trip ignores the click.
    if (!tw->highPriority) pta->SetPanelState(3);
    pta->SelectWeaver(tw.Get());
  } else if (pta->panelState == TrainAnnouncer2::PanelState::Base) {
    pta->SetPanelState(2);
  }
}

void TAButton::Tick() {
  if (!InPlay()) return;
  TrainWeaver* w = tw.Get();
  if (!w) {
    // Going through the empty state also marks the button available again.
    if (buttonState != ButtonState::empty) SetButtonState(ButtonState::empty);
    return;
  }
  if (w->highPriority) {
    PriorityDisplay(*w);
  } else {
    PenaltyDisplay(*w);
  }
  DuplicateRule();
}

void TAButton::ShowIcon(bool on) {
  TrainWeaver* w = tw.Get();
  const bool withStop = w && HasStop(*w);
  SetShown(stop, on && withStop);
  SetShown(through, on && !withStop);
  if (countdown) countdown->GetObject().SetActive(!on);
}

void TAButton::PriorityDisplay(TrainWeaver& w) {
  const int s = static_cast<int>(w.spawnTime);
  // Works once per whole second, so icon and countdown alternate by the second. Below 10 the step
  // is pinned to 1: at 9.7 the text stays on 9 and the gauge flips on or off.
  if (s == prevTime) return;
  blinkStep = blinkStep + 1 == 2 ? 0 : blinkStep + 1;
  prevTime = s;
  if (w.spawnTime < kPriorityBlinkBelow) {
    blinkStep = 1;
    if (fill) fill->GetObject().SetActive(!fill->GetObject().ActiveSelf());
  }
  if (blinkStep == 1) {
    ShowIcon(false);
    if (countdown) countdown->text = std::to_string(s);
  } else {
    ShowIcon(true);
  }
}

void TAButton::PenaltyDisplay(TrainWeaver& w) {
  // With a penalty time of 20, the warning starts once more than 18.5 seconds have elapsed;
  // penalty times of 1 or less never warn.
  if (w.penaltyTime > 1 && w.penaltyTime - w.elapsedPenaltyTime < kPenaltyWarning) {
    SetButtonState(ButtonState::penalty);
  } else if (buttonState == ButtonState::penalty) {
    SetButtonState(HasStop(w) ? ButtonState::stop : ButtonState::through);
  }
}

void TAButton::DuplicateRule() {
  if (!pta || !tw) return;
  for (const auto& other : pta->taButtons) {
    if (!other || other.Get() == this || other->tw != tw) continue;
    // The first duplicate to tick frees itself, so the other finds no match and keeps the trip.
    RemoveWeaver(tw.Get());
    return;
  }
}

}  // namespace plovik
