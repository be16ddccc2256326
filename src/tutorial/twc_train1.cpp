/*
 * Polls the panel of one trip's shed and gives the text and tap hint that fit its state, until the
 * trip has a train. Activate creates the trip w and takes the panel a from its shed. Tick compares
 * the panel state with animID, so a hint starts on a change of state and not again on the next
 * frame. The train found at the end is kept in t and handed to TutorialManager as t1.
 */
#include "tutorial/twc_train1.h"

#include "dispatch/train_announcer2.h"
#include "engine/ui/widgets.h"
#include "trains/loco.h"
#include "trains/loco_shed.h"
#include "trains/platform.h"
#include "trains/scheduler.h"
#include "trains/train_weaver.h"
#include "tutorial/t_highlight_button_ui.h"
#include "tutorial/t_show_path_ui.h"
#include "tutorial/t_ui.h"
#include "tutorial/tutorial_gent.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_trains.h"

namespace plovik {

using PanelState = TrainAnnouncer2::PanelState;

namespace {

// An index past the end of keys shows nothing, so a scene may supply fewer texts than the step has
// states.
void Text(const std::vector<std::string>& keys, std::size_t i, const eng::Sprite* s = nullptr) {
  if (TutorialGent::tg && i < keys.size()) TutorialGent::tg->ShowText(keys[i], true, s);
}

void StopPath() {
  if (T_ShowPath_UI::sp) T_ShowPath_UI::sp->Stop();
}

}  // namespace

void TWC_Train1::OnCreate() {}

void TWC_Train1::Activate() {
  if (!StartActivation()) return;
  if (TutorialGent::tg)
    TutorialGent::tg->tc = [self = eng::Ref<TWC_Train1>(this)] {
      if (self) self->TextComplete();
    };
  if (Scheduler::s) w = Scheduler::s->CreateTutorialWeaver(false, false);
  tutorial::LockTrack();
  if (w && p && w->t) w->t->stop = p;
  if (w && w->ls) a = w->ls->ta;
}

void TWC_Train1::Tick() {
  if (!active || t || GamePaused()) return;
  if (!w) {
    complete = true;  // the trip is gone: nothing left to send
    return;
  }
  if (!a) return;
  switch (a->panelState) {
    case PanelState::Base:
      // Going Base, List, Base moves animID through 0, 2, 0, so the first text and hint come back
      // when the player returns.
      if (animID != 0) {
        Text(textId, 0);
        StopPath();
        tutorial::TapHint(&a->GetObject());
        animID = 0;
      }
      break;
    case PanelState::List:
      // first is read before the call can fill trainButton, which tells a first find from a
      // changed button. A change while animID is 2 moves the tap hint to the new button.
      if (const bool first = !trainButton; tutorial::FollowTripButton(trainButton, *a, w.Get())) {
        if (first) tutorial::StopMoveHint();
        if (!first && animID == 2) tutorial::TapHint(trainButton.Get());
        if (!first && trainButton)
          if (auto* b = trainButton->Get<eng::Selectable>()) b->interactable = true;
      }
      if (animID != 2) {
        Text(textId, 1, &s);
        tutorial::TapHint(trainButton.Get());
        if (trainButton)
          if (auto* b = trainButton->Get<eng::Selectable>()) b->interactable = true;
        animID = 2;
      }
      break;
    case PanelState::Send:
      if (!sendButton) sendButton = tutorial::SendControl(*a);
      if (animID != 5) {
        animID = 5;
        Text(textId, 2);
        tutorial::TapHint(sendButton.Get());
        Explanation(0, true);
        Explanation(1, false);
      }
      break;
    case PanelState::None:
      if (tutorial::MoveHintPlaying()) tutorial::StopAllHints();
      // Closed before the trip went (the pause closes every panel): its
      // hints start again when it opens.
      if (!w->l) animID = -1;
      // Setting t also stops later Ticks at the guard on top.
      if (w->l) {
        t = w->l;
        t->tutNoInteraction = true;
        if (TutorialManager::tm) TutorialManager::tm->t1 = t;
        tutorial::EndTalk();
        complete = true;
      }
      break;
    default:
      break;
  }
}

// Runs when a text ends and restores what the current stage needs: the hint on the panel at 0, a
// usable trip button at 2. At -1 and 5 it changes nothing.
void TWC_Train1::TextComplete() {
  if (animID == 0) {
    StopPath();
    if (a) tutorial::TapHint(&a->GetObject());
  } else if (animID == 2) {
    StopPath();
    if (trainButton)
      if (auto* b = trainButton->Get<eng::Selectable>()) b->interactable = true;
  }
}

bool TWC_Train1::Complete() { return complete; }

void TWC_Train1::Deactivate() {
  HideHints();
  ClearTalkCallback();
  EndActivation();
}

}  // namespace plovik
