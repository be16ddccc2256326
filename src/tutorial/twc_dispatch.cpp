/*
 * Guides the player through serving one train. After a short delay Tick frees the train's button,
 * moves the camera to its platform and then follows the driving state, with a text and a tap hint
 * for each phase. Guide_ compares the state with prevState from the tick before, while animState
 * holds the phase last announced. The step ends when the station is served and the train drives
 * normally again, or when the train is gone.
 */
#include "tutorial/twc_dispatch.h"

#include "engine/core/clock.h"
#include "engine/ui/widgets.h"
#include "trains/loco.h"
#include "trains/platform.h"
#include "tutorial/t_highlight_button_ui.h"
#include "tutorial/t_show_money_ui.h"
#include "tutorial/text_writer.h"
#include "tutorial/tutorial_gent.h"
#include "tutorial/tutorial_trains.h"

namespace plovik {

using DrivingState = Loco::DrivingState;

namespace {

// An index past the end of the list shows nothing, so a short list only drops texts.
void Text(const std::vector<std::string>& keys, std::size_t i) {
  if (TutorialGent::tg && i < keys.size()) TutorialGent::tg->ShowText(keys[i], true);
}

}  // namespace

void TWC_Dispatch::OnCreate() {}

void TWC_Dispatch::Activate() {
  if (active) return;
  startDelay = 0;
  t = tutorial::TrainById(trainID);
  if (t) t->tutNoInteraction = false;
  if (TutorialGent::tg)
    TutorialGent::tg->tc = [self = eng::Ref<TWC_Dispatch>(this)] {
      if (self) self->TextComplete();
    };
  active = true;
}

void TWC_Dispatch::Tick() {
  if (!active || GamePaused()) return;
  startDelay += eng::Clock::Get().UnscaledDeltaTime();
  if (startDelay <= kStartDelay) return;
  // A train that has left the map (or was never sent) has nothing left to serve.
  if (!t) {
    complete = true;
    return;
  }
  Loco& loco = *t;
  // The button's own flag serves as the once-only marker: after it is set, the camera is not moved
  // again.
  if (trainButton && !trainButton->interactable) {
    trainButton->interactable = true;
    if (loco.goalPFT) {
      CamMoveTo(loco.goalPFT->GetTransform().Position() - glm::vec3(0, 0, kPlatformBack));
      CamZoom(kZoom, 1);
    }
  }
  if (loco.stationServed && loco.drivingState == DrivingState::Default) {
    if (T_HighlightButton_UI::h && T_HighlightButton_UI::h->playing) T_HighlightButton_UI::h->Stop();
    if (tutorial::MoveHintPlaying()) tutorial::StopMoveHint();
    complete = true;
    tutorial::EndTalk();
  } else {
    Guide_(loco);
  }
  // Stored after Guide_ has run, so a change of state is seen on exactly one tick.
  prevState = static_cast<int>(loco.drivingState);
}

void TWC_Dispatch::Guide_(Loco& loco) {
  DrivingState state = loco.drivingState;
  // When boarding has just finished, a talk still on screen is completed and closed before the
  // departure text is requested below.
  if (prevState == static_cast<int>(DrivingState::Boarding) && state == DrivingState::ReadyForDeparture &&
      TutorialGent::tg && TutorialGent::tg->visible && TutorialGent::tg->tw) {
    TutorialGent::tg->tw->Continue();
    if (TutorialGent::tg && TutorialGent::tg->tw) TutorialGent::tg->tw->Continue();
  }
  if (state == DrivingState::Waiting) {
    // Text and hint are given once on entering the phase; later ticks in the same state skip this.
    if (animState != 1) {
      Text(textId, 2);
      animState = 1;
      tutorial::TapHint(&loco.GetObject());
    }
  } else if (state == DrivingState::ReadyForDeparture) {
    if (animState != 2) {
      Text(textId, 4);
      animState = 2;
      tutorial::TapHint(&loco.GetObject());
    }
    // The flag is set only when the animation object exists, so until then the attempt is
    // repeated.
    if (!moneyAnimSend && T_ShowMoney_UI::sm) {
      moneyAnimSend = true;
      T_ShowMoney_UI::sm->Play(&loco.GetObject());
    }
  } else {
    if (tutorial::MoveHintPlaying()) tutorial::StopMoveHint();
    if (animState != 3) {
      Text(textId, 3);
      tutorial::TapHint(&loco.GetObject());
      animState = 3;
    }
  }
}

void TWC_Dispatch::TextComplete() {
  if (!t) return;
  // The first talk to end starts the hint and moves animState from -1 to 0. In phase 2 the hint is
  // set up again after the talk; in the other phases its ending changes nothing.
  if (animState == -1) {
    tutorial::TapHint(&t->GetObject());
    animState = 0;
  } else if (animState == 2) {
    tutorial::TapHint(&t->GetObject());
  }
}

bool TWC_Dispatch::Complete() { return complete; }

void TWC_Dispatch::Deactivate() {
  if (tutorial::MoveHintPlaying()) tutorial::StopMoveHint();
  active = false;
}

}  // namespace plovik
