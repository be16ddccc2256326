/*
 * Waits for the first tutorial train to reach the Waiting state, then leads the player through
 * sending a trip that already exists. Until w is set, Tick calls ChooseTrip_; after that it
 * follows the panel state, with animID marking the hint last given. The train of the sent trip
 * goes into t and to TutorialManager as t3, and a short delay precedes completion.
 */
#include "tutorial/twc_train3.h"

#include "dispatch/train_announcer2.h"
#include "engine/core/clock.h"
#include "trains/loco.h"
#include "trains/loco_shed.h"
#include "trains/platform.h"
#include "trains/train_manager.h"
#include "trains/train_weaver.h"
#include "tutorial/t_highlight_button_ui.h"
#include "tutorial/t_show_path_ui.h"
#include "tutorial/t_ui.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_trains.h"

namespace plovik {

using PanelState = TrainAnnouncer2::PanelState;

namespace {

void StopPath() {
  if (T_ShowPath_UI::sp) T_ShowPath_UI::sp->Stop();
}

// Gives nullptr for an empty Ref instead of calling GetObject through it.
template <class T>
eng::Object* ObjectOf(const eng::Ref<T>& r) {
  return r ? &r->GetObject() : nullptr;
}

}  // namespace

void TWC_Train3::OnCreate() {}

void TWC_Train3::Activate() { StartActivation(); }

// Takes the first trip in the list that has no train yet. It leaves w empty while the first train
// is missing or not Waiting, or while no trip is free, and Tick then tries again on the next
// frame.
void TWC_Train3::ChooseTrip_() {
  Loco* first = TutorialManager::tm ? TutorialManager::tm->t1.Get() : nullptr;
  if (!first || first->drivingState != Loco::DrivingState::Waiting || !TrainManager::tm) return;
  for (auto& tw : TrainManager::tm->trainWeavers)
    if (tw && !tw->l) {
      w = tw;
      break;
    }
  if (!w) return;
  if (p && w->t) w->t->stop = p;
  if (!w->ls || !w->ls->ta) return;
  a = w->ls->ta;
  tutorial::SetPanelInteractable(*a, true);
  StopPath();
  tutorial::TapHint(&a->GetObject());
  Explanation(0, true);
  animID = 0;
}

void TWC_Train3::Tick() {
  if (!active || GamePaused()) return;
  if (t) {
    winDelay += eng::Clock::Get().SmoothDeltaTime();
    if (winDelay > kWinDelay) complete = true;
    return;
  }
  if (!w) {
    ChooseTrip_();
    return;
  }
  if (!a) return;
  switch (a->panelState) {
    case PanelState::Base:
      // Coming back to Base repeats the tap hint but not text 0, which ChooseTrip_ shows.
      if (animID != 0) {
        StopPath();
        tutorial::TapHint(&a->GetObject());
        animID = 0;
      }
      break;
    case PanelState::List:
      if (tutorial::FollowTripButton(trainButton, *a, w.Get()) && animID == 1) tutorial::TapHint(trainButton.Get());
      if (animID != 1) {
        StopPath();
        tutorial::TapHint(trainButton.Get());
        Explanation(1, true);
        animID = 1;
      }
      break;
    case PanelState::Send:
      if (!sendButton) sendButton = tutorial::SendControl(*a);
      if (animID != 2) {
        tutorial::TapHint(sendButton.Get());
        // The stop passed here is p if ChooseTrip_ replaced the trip's own. StopPath ends the path
        // when the panel goes back to Base or List.
        if (T_ShowPath_UI::sp && w->t)
          T_ShowPath_UI::sp->Play(ObjectOf(w->t->start), ObjectOf(w->t->stop), ObjectOf(w->t->end));
        animID = 2;
      }
      break;
    case PanelState::None:
      if (tutorial::MoveHintPlaying()) tutorial::StopAllHints();
      // Closed before the trip went (the pause closes every panel): its
      // hints start again when it opens.
      if (!w->l) animID = -1;
      if (w->l) {
        t = w->l;
        if (TutorialManager::tm) TutorialManager::tm->t3 = t;
      }
      break;
    default:
      break;
  }
}

bool TWC_Train3::Complete() { return complete; }

void TWC_Train3::Deactivate() {
  HideHints();
  EndActivation();
}

}  // namespace plovik
