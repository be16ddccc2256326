/*
 * Has the player set one signal to desiredState in front of a tutorial train. Activate picks the
 * signal and the train, and Tick then runs NotSet_ or Set_ depending on the signal's current
 * state. NotSet_ can slow the game to a halt, Set_ speeds it up again, and Deactivate puts the
 * time scale back to 1 in case a ramp was cut short.
 */
#include "tutorial/twc_signal_toggle.h"

#include "engine/core/clock.h"
#include "track/signal.h"
#include "trains/loco.h"
#include "tutorial/t_highlight_button_ui.h"
#include "tutorial/t_move_ui.h"
#include "tutorial/t_ui.h"
#include "tutorial/text_writer.h"
#include "tutorial/tutorial_gent.h"
#include "tutorial/tutorial_manager.h"

namespace plovik {

namespace {

eng::Ref<Loco> TrainById(int id) {
  if (!TutorialManager::tm) return nullptr;
  if (id == 1) return TutorialManager::tm->t1;
  if (id == 2) return TutorialManager::tm->t2;
  return TutorialManager::tm->t3;
}

void TapOn(Signal& s) {
  if (T_Move_UI::m) T_Move_UI::m->SetUpMove(&s.GetObject(), &s.GetObject());
}

}  // namespace

void TWC_SignalToggle::OnCreate() {
  if (signalHighlight) signalHighlight->SetActive(false);
}

void TWC_SignalToggle::Activate() {
  if (active) return;
  TextGate(textId.empty() ? std::string() : textId[0], [self = eng::Ref<TWC_SignalToggle>(this)] {
    if (self) self->TextComplete();
  });
  if (signalHighlight)
    if (Signal* pick = NearestSignal(signalHighlight->GetTransform().Position())) s = pick;
  if (s) s->ToggleBC(true);
  t = TrainById(trainID);
  active = true;
}

void TWC_SignalToggle::TextComplete() {
  // The signal may already be right when the text closes; then no hint is started.
  if (s && s->red != desiredState) TapOn(*s);
}

void TWC_SignalToggle::Tick() {
  if (!active || GamePaused()) return;
  // The train ran past or left the map: nothing is left to stop or let go.
  if (!t || !s) {
    complete = true;
    return;
  }
  if (s->red != desiredState)
    NotSet_();
  else
    Set_();
}

void TWC_SignalToggle::NotSet_() {
  auto& clock = eng::Clock::Get();
  showAnimDelay += clock.DeltaTime();
  // Testing playing keeps a running hint from being restarted each frame.
  if (showAnimDelay > kHintDelay && T_Move_UI::m && !T_Move_UI::m->playing) TapOn(*s);
  // Only a step that wants red halts the game; with green wanted, the train may come as close as
  // it likes.
  if (!desiredState || !signalHighlight || clock.TimeScale() <= 0) return;
  if (glm::distance(t->GetTransform().Position(), signalHighlight->GetTransform().Position()) < kHaltDistance)
    RampTimeDown();
}

void TWC_SignalToggle::Set_() {
  auto& clock = eng::Clock::Get();
  // A playing hint marks the change to the wanted state: stopping it here means the second text is
  // not requested again in the next frame.
  if (T_Move_UI::m && T_Move_UI::m->playing) {
    T_Move_UI::m->Stop();
    if (TutorialGent::tg && textId.size() > 1) TutorialGent::tg->ShowText(textId[1], true);
  }
  if (clock.TimeScale() < 1) RampTimeUp();
  s->ToggleBC(false);
  finalDelay += clock.UnscaledDeltaTime();
  // Red needs both conditions: after 1 second at speed 6 it still waits, at speed 3 it completes.
  // Green needs only the delay.
  if (finalDelay <= kFinalDelay || (desiredState && t->currentSpeed >= kSlowSpeed)) return;
  if (TutorialGent::tg && TutorialGent::tg->visible) {
    if (TutorialGent::tg->tw) TutorialGent::tg->tw->Continue();
    TutorialGent::tg->Hide();
  }
  if (TextWriter::tw) TextWriter::tw->Continue();
  complete = true;
}

bool TWC_SignalToggle::Complete() { return complete; }

void TWC_SignalToggle::Deactivate() {
  if (T_HighlightButton_UI::h) T_HighlightButton_UI::h->Stop();
  if (T_UI::tui) T_UI::tui->HideAll();
  if (signalHighlight) signalHighlight->SetActive(false);
  active = false;
  if (s) s->ToggleBC(false);
  eng::Clock::Get().SetTimeScale(1);
  ClearTalkCallback();
}

}  // namespace plovik
