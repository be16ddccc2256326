/*
 * Has the player throw a switch before a tutorial train reaches it, and completes after the train
 * has passed. Prepare_ picks the switch and the goal route and sets the starting position; Guide_
 * then hints and halts the game until the route is right, while Passing_ watches the switch's
 * train list. Guide_ and Passing_ use the switch and train unchecked, so Tick tests both first.
 */
#include "tutorial/twc_switch.h"

#include "construction/layout_manager.h"
#include "engine/core/clock.h"
#include "shell/game_manager.h"
#include "track/switch.h"
#include "track/switch_bottom_line.h"
#include "trains/loco.h"
#include "tutorial/t_highlight_button_ui.h"
#include "tutorial/t_move_ui.h"
#include "tutorial/t_ui.h"
#include "tutorial/text_writer.h"
#include "tutorial/tutorial_gent.h"
#include "tutorial/tutorial_manager.h"

#include <algorithm>

namespace plovik {

namespace {

eng::Ref<Loco> TrainById(int id) {
  if (!TutorialManager::tm) return nullptr;
  if (id == 1) return TutorialManager::tm->t1;
  if (id == 2) return TutorialManager::tm->t2;
  return TutorialManager::tm->t3;
}

bool InPlay() { return GameManager::gm && GameManager::gm->gameMode == GameManager::GameMode::play; }

}  // namespace

void TWC_Switch::OnCreate() {
  if (switchHighlight) switchHighlight->SetActive(false);
}

void TWC_Switch::Activate() {
  if (active) return;
  winDelay = kWinDelay;
  t = TrainById(trainID);
  if (TutorialGent::tg)
    TutorialGent::tg->tc = [self = eng::Ref<TWC_Switch>(this)] {
      if (self) self->TextComplete();
    };
  active = true;
}

void TWC_Switch::TextComplete() {
  if (s) s->SetInteractable(true);
}

void TWC_Switch::Tick() {
  // Placed before the active test, so the switch can be prepared in play mode before this step's
  // turn comes.
  if (!initialToggleDone) Prepare_();
  if (!active || GamePaused()) return;
  // A train gone before it passed (or never recorded) ends the step.
  if (!t || !s) {
    complete = true;
    return;
  }
  Guide_();
  Passing_();
}

void TWC_Switch::Prepare_() {
  if (!InPlay()) return;
  initialDelay += eng::Clock::Get().DeltaTime();
  if (initialDelay <= kPrepareDelay) return;
  // Restarting the wait makes every failed attempt below try again after another 2 scaled seconds.
  initialDelay = 0;
  if (LayoutManager::lm && LayoutManager::lm->loadingUserData) return;
  if (switchHighlight)
    if (Switch* pick = NearestSwitch(switchHighlight->GetTransform().Position())) {
      s = pick;
      s->SetInteractable(true);
    }
  if (!s || s->showMapping.empty() || !s->bl) return;
  const auto& positions = s->bl->indicPositions;
  if (goalDir) {
    // Compared with squared distances, so routes further than about 316 units from the marker are
    // not picked and switchPos keeps its value.
    float best = kRoutePickLimit;
    glm::vec3 g = goalDir->GetTransform().Position();
    for (std::size_t i = 0; i < positions.size(); ++i) {
      glm::vec3 d = positions[i] - g;
      if (float sq = glm::dot(d, d); sq < best) {
        best = sq;
        switchPos = static_cast<int>(i);
      }
    }
  }
  bool onGoal = s->currentSegmentID == switchPos;
  // Toggles in two cases: on the goal route when it must start wrong, and off it when it must
  // start right. Otherwise the position already fits.
  if (forceAction == onGoal) s->Toggle();
  initialToggleDone = true;
}

void TWC_Switch::Guide_() {
  auto& clock = eng::Clock::Get();
  if (startDelay >= 0) {
    startDelay += clock.DeltaTime();
    if (startDelay > kHintDelay) {
      if (s->currentSegmentID != switchPos && TutorialGent::tg && !textId.empty()) {
        TutorialGent::tg->ShowText(textId[0], true);
        TutorialGent::tg->OverrideShowTime(kHintShowTime);
      }
      // Any negative value ends the countdown for good, and it also allows the tap hint further
      // down.
      startDelay = -9999;
    }
  }
  if (s->currentSegmentID == switchPos) {
    if (T_Move_UI::m && T_Move_UI::m->playing) {
      T_Move_UI::m->Stop();
      Explanation(1);
    }
    if (clock.TimeScale() < 1) RampTimeUp();
    if (TextWriter::tw) TextWriter::tw->Continue();
    // Locked once right, so the player cannot turn the switch back under the train.
    s->SetInteractable(false);
    return;
  }
  if (startDelay < 0 && T_Move_UI::m && !T_Move_UI::m->playing)
    T_Move_UI::m->SetUpMove(&s->GetObject(), &s->GetObject());
  if (clock.TimeScale() > 0 &&
      glm::distance(t->GetTransform().Position(), s->GetTransform().Position()) < HaltDistance())
    RampTimeDown();
}

void TWC_Switch::Passing_() {
  auto has = std::find(s->nextTrains.begin(), s->nextTrains.end(), t);
  // Latched, because an empty list before the train arrives must not count as passed.
  if (has != s->nextTrains.end()) didContainTrain = true;
  if (!didContainTrain) return;
  // Empty references are ignored: a list holding only those counts as clear.
  if (std::any_of(s->nextTrains.begin(), s->nextTrains.end(), [](const eng::Ref<Loco>& l) { return bool(l); })) return;
  winDelay -= eng::Clock::Get().SmoothDeltaTime();
  if (winDelay < 0) complete = true;
}

// A faster train needs more room: at speed 20 the halt begins at 30 + 20 * 1 = 50 units, at
// standstill at 30.
float TWC_Switch::HaltDistance() const { return kHaltDistance + (t ? t->currentSpeed * kHaltTravel : 0); }

bool TWC_Switch::Complete() { return complete; }

void TWC_Switch::Deactivate() {
  if (T_HighlightButton_UI::h) T_HighlightButton_UI::h->Stop();
  if (T_UI::tui) T_UI::tui->HideAll();
  if (switchHighlight) switchHighlight->SetActive(false);
  active = false;
  if (s) s->SetInteractable(false);
  ClearTalkCallback();
  eng::Clock::Get().SetTimeScale(1);
}

}  // namespace plovik
