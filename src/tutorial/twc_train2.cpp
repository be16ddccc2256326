/*
 * Leads the player through sending a trip that is created in Tick, not in Activate, so a paused
 * game delays it. Tick follows the panel state and records the hint last given in animID. Once the
 * trip has a train, t holds it, TutorialManager receives it as t2, and Tick does nothing more than
 * count the delay before completion.
 */
#include "tutorial/twc_train2.h"

#include "dispatch/train_announcer2.h"
#include "engine/core/clock.h"
#include "engine/ui/widgets.h"
#include "trains/loco.h"
#include "trains/loco_shed.h"
#include "trains/platform.h"
#include "trains/scheduler.h"
#include "trains/train_weaver.h"
#include "tutorial/t_highlight_button_ui.h"
#include "tutorial/t_show_path_ui.h"
#include "tutorial/t_ui.h"
#include "tutorial/text_writer.h"
#include "tutorial/tutorial_gent.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_trains.h"

namespace plovik {

using PanelState = TrainAnnouncer2::PanelState;

void TWC_Train2::OnCreate() {}

void TWC_Train2::Activate() {
  if (!StartActivation()) return;
  if (TutorialGent::tg)
    TutorialGent::tg->tc = [self = eng::Ref<TWC_Train2>(this)] {
      if (self) self->TextCompleted();
    };
}

// Gives the first hint and repeats it when the panel returns to Base. Setting animID to 0 keeps
// Tick from repeating it and lets TextCompleted point at the panel.
void TWC_Train2::PanelStep_() {
  if (T_ShowPath_UI::sp) T_ShowPath_UI::sp->Stop();
  if (a) tutorial::TapHint(&a->GetObject());
  if (TutorialGent::tg && !textId.empty()) TutorialGent::tg->ShowText(textId[0], true);
  animID = 0;
}

void TWC_Train2::Tick() {
  if (!active || GamePaused()) return;
  if (t) {
    winDelay += eng::Clock::Get().SmoothDeltaTime();
    // The sum must exceed kWinDelay: with steps of 0.25 s, four frames give 1.0 and do not
    // complete, the fifth gives 1.25 and does.
    if (winDelay > kWinDelay) complete = true;
    return;
  }
  // PanelStep_ sets animID to 0 even when no trip could be made, so the next Tick reaches the
  // check below and completes the step instead of trying again.
  if (!w && animID == -1) {
    if (Scheduler::s) w = Scheduler::s->CreateTutorialWeaver(true, true);
    if (w && w->ls) a = w->ls->ta;
    PanelStep_();
    return;
  }
  if (!w) {
    complete = true;  // the trip is gone
    return;
  }
  if (!a) return;
  switch (a->panelState) {
    case PanelState::Base:
      if (animID != 0) PanelStep_();
      break;
    case PanelState::List:
      // A changed button moves the hint if the trip hint is already showing; otherwise the block
      // below gives it.
      if (tutorial::FollowTripButton(trainButton, *a, w.Get()) && animID == 1) tutorial::TapHint(trainButton.Get());
      if (animID != 1) {
        if (T_ShowPath_UI::sp) T_ShowPath_UI::sp->Stop();
        tutorial::StopMoveHint();
        if (TutorialGent::tg && textId.size() > 1) TutorialGent::tg->ShowText(textId[1], true, &s);
        tutorial::TapHint(trainButton.Get());
        animID = 1;
      }
      break;
    case PanelState::Send:
      if (!sendButton) {
        sendButton = tutorial::SendControl(*a);
        tutorial::TapHint(sendButton.Get());
      }
      if (animID != 2) {
        // Set first: ending the talk calls back, and a callback still at the
        // trip would put the finger back on the trip already chosen.
        animID = 2;
        Explanation(2, true);
        if (TextWriter::tw) TextWriter::tw->Continue();
      }
      break;
    case PanelState::None:
      if (tutorial::MoveHintPlaying()) tutorial::StopAllHints();
      // Closed before the trip went (the pause closes every panel): its
      // hints start again when it opens.
      if (!w->l) animID = -1;
      if (w->l) {
        t = w->l;
        if (TutorialManager::tm) TutorialManager::tm->t2 = t;
        tutorial::EndTalk();
      }
      break;
    default:
      break;
  }
}

// Points the finger again at the target animID stands for. At -1 and 2 the hints stay as they are.
void TWC_Train2::TextCompleted() {
  if (animID == 1) tutorial::TapHint(trainButton.Get());
  if (animID == 0 && a) tutorial::TapHint(&a->GetObject());
}

bool TWC_Train2::Complete() { return complete; }

void TWC_Train2::Deactivate() {
  HideHints();
  EndActivation();
}

}  // namespace plovik
