/*
 * Controls the train the player has picked, held in l, and shows its state. SetUpLoco is the entry
 * point: with usePanel it opens a panel that follows the train, and without it the pick itself
 * counts as the interaction and l is dropped again. Interact advances the train's drivingState,
 * and UpdateButtons turns that state into a view number in currentStateID, which FadeStateViews
 * blends towards. Hide releases the train, after which the button handlers do nothing until the
 * next SetUpLoco.
 */
#include "dispatch/train_panel.h"

#include "dispatch/game_cam.h"
#include "engine/core/clock.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "toolkit/dyn_el_pos.h"
#include "toolkit/follow_object.h"
#include "toolkit/info_panel.h"
#include "track/drive_segment.h"
#include "track/rail_point.h"
#include "track/rail_segment.h"
#include "track/switch.h"
#include "trains/loco.h"
#include "trains/loco_shed.h"
#include "trains/platform.h"
#include "trains/platform_track.h"
#include "trains/scheduler.h"
#include "trains/train_weaver.h"

namespace plovik {

eng::Ref<TrainPanel> TrainPanel::tp;

namespace {

using State = Loco::DrivingState;

// Below this speed a train counts as standing.
constexpr float kStopped = 0.1f;
constexpr float kBarBlink = 0.5f;
constexpr float kViewFade = 2;
constexpr glm::vec4 kRed{1, 0, 0, 1};
constexpr glm::vec4 kGreen{0, 1, 0, 1};

// These values index stateCGs, so the list has to be filled in this order.
enum View { kToStop = 0, kReady = 1, kBoarding = 2, kNoStop = 3, kBuffer = 4 };

void ResetInactivity() {
  if (Scheduler::s) Scheduler::s->inactiveTime = 0;
}

LocoShed* EndShed(const Loco& l) {
  // The train keeps its trip record; the weaver may already be gone.
  const Scheduler::Trip* trip = l.Trip() ? l.Trip().get() : (l.parentWeaver ? l.parentWeaver->t.get() : nullptr);
  return trip ? trip->end.Get() : nullptr;
}

}  // namespace

// Tolerates an unset reference, so a panel may leave out optional parts.
void TrainPanel::SetActive(const eng::Ref<eng::Object>& o, bool on) {
  if (o) o->SetActive(on);
}

void TrainPanel::OnCreate() {
  tp = this;
  cg = GetObject().Get<eng::CanvasGroup>();
  eng::Transform* parent = GetTransform().Parent();
  // As siblings of this panel they are not carried along when it follows the train.
  if (stationPanel) stationPanel->GetTransform().SetParent(parent);
  if (goalPanel) goalPanel->GetTransform().SetParent(parent);
  Hide();
}

void TrainPanel::FollowTrain(Loco& loco) {
  if (!fo) fo = GetObject().Get<FollowObject>();
  if (fo) fo->SetUpFollow(&loco.GetObject(), true, false, false, false);
}

void TrainPanel::SetUpLoco(Loco& loco) {
  // Set first, because Show, UpdateButtons and Interact all work on l.
  l = &loco;
  if (usePanel) {
    FollowTrain(loco);
    Show();
    UpdateButtons();
  } else {
    Interact();
  }
  if (useIndicators && l) {
    // Read after Interact, so without a panel it reflects the state the pick has just led to. A
    // missing goalPFT makes it true, which protects the dereference below.
    const bool noStation = !loco.goalPFT || loco.stationServed || loco.drivingState == State::Waiting ||
                           loco.drivingState == State::Boarding;
    if (stationPanel) {
      if (noStation) {
        stationPanel->Hide();
      } else {
        stationPanel->Show(&loco.goalPFT->GetObject(), true, false);
      }
    }
    LocoShed* end = EndShed(loco);
    if (goalPanel && end && !end->prp.empty() && end->prp.front()) {
      goalPanel->Show(&end->prp.front()->GetObject(), true, false);
      if (DynElPos::dep && goalPanel->rt) DynElPos::dep->AddElement(goalPanel->rt);
    }
  }
  SetActive(boardingLine, false);
  if (!usePanel) l.Reset();
}

void TrainPanel::Show() {
  if (cg) {
    cg->interactable = true;
    cg->blocksRaycasts = true;
    cg->SetAlpha(1);
  }
  SetActive(turnButton, l && l->drivingState == State::EBrake);
}

// Ignored while trainJustTurned holds, so the panel stays open through a turn, and also when no
// train is held. The train is released last.
void TrainPanel::Hide() {
  if (trainJustTurned || !l) return;
  if (cg) {
    cg->interactable = false;
    cg->blocksRaycasts = false;
    cg->SetAlpha(0);
  }
  if (goalPanel) goalPanel->Hide();
  if (stationPanel) stationPanel->Hide();
  l.Reset();
}

// One button whose effect depends on the state. At a buffer stop the first press turns the train
// and leaves it ready for departure, and a second press sends it off. Only a press that did
// something resets the inactivity time; other states, or a train still rolling at a buffer stop,
// return early.
void TrainPanel::Interact() {
  Loco* loco = l.Get();
  if (!loco) return;
  switch (loco->drivingState) {
    case State::ReadyForDeparture:
      loco->drivingState = State::Default;
      SetActive(turnButton, false);
      loco->SendOffAnim();
      break;
    case State::Waiting:
      loco->InitBoarding();
      break;
    case State::BufferStop:
      if (loco->currentSpeed >= kStopped) return;
      loco->TurnTrain();
      loco->drivingState = State::ReadyForDeparture;
      break;
    case State::EBrake:
      SetActive(turnButton, false);
      loco->drivingState = State::Default;
      break;
    default:
      return;
  }
  ResetInactivity();
}

// Leaves the train ready for departure, so the next Interact sends it off.
void TrainPanel::TurnTrain() {
  Loco* loco = l.Get();
  if (!loco) return;
  loco->TurnTrain();
  SetActive(turnButton, false);
  loco->drivingState = State::ReadyForDeparture;
}

void TrainPanel::NextCrossing() {
  Loco* loco = l.Get();
  if (!loco) return;
  Switch* next = loco->GetNextSwitch();
  if (next && GameCam::gc) GameCam::gc->AutoMoveToPosition(next->GetTransform().Position());
}

void TrainPanel::Tick() {
  const float dt = eng::Clock::Get().SmoothDeltaTime();
  Loco* loco = l.Get();
  // A panel at half alpha or less counts as hidden and is not updated.
  if (usePanel && loco && cg && cg->Alpha() > 0.5f) {
    if (loco->selected) {
      if (!fo || !fo->attach) FollowTrain(*loco);
      SetActive(interactionButton, true);
      if (fo && GameCam::gc && GameCam::gc->c) {
        // Moves the panel further from the train as the camera zooms out: size 60 gives 15, 230
        // gives 30 and 400 gives 45, applied equally on x and z.
        const float k = (GameCam::gc->c->orthographicSize - 60) / 340 * 30 + 15;
        fo->offset = glm::vec3(k, 0, k);
      }
      UpdateButtons();
    } else {
      SetActive(boardingLine, false);
      SetActive(interactionButton, false);
      if (fo) fo->SetUpFollow(nullptr, true, false, false, false);
    }
  }
  // Counts the time Hide stays blocked after a turn. The delay returns to zero on the first Tick
  // after the flag drops, so the next turn gets the full time.
  if (trainJustTurned) {
    ttpDelay += dt;
    if (ttpDelay > kTurnBlock) trainJustTurned = false;
  } else {
    ttpDelay = 0;
  }
}

void TrainPanel::UpdateButtons() {
  Loco* loco = l.Get();
  if (!loco) return;
  const float dt = eng::Clock::Get().SmoothDeltaTime();
  switch (loco->drivingState) {
    case State::ReadyForDeparture:
      if (fillBar) {
        fillBar->color = kGreen;
        fillBarDelay += dt;
        if (fillBarDelay > kBarBlink) {
          fillBarDelay = 0;
          // Flips between empty and full each time the delay passes kBarBlink, which makes the bar
          // blink.
          fillBar->SetFillAmount(fillBar->FillAmount() > 0.5f ? 0.0f : 1.0f);
        }
      }
      SetActive(boardingLine, true);
      currentStateID = kReady;
      break;
    case State::Waiting:
      if (stationPanel) stationPanel->Hide();
      currentStateID = kBoarding;
      SetActive(hourglassBoarding, true);
      // The G arrow's state stands for both arrows, so the two must be switched together. The
      // check avoids repeating SetActive every Tick.
      if (arrowBoardingG && arrowBoardingG->ActiveSelf()) {
        SetActive(arrowBoardingG, false);
        SetActive(arrowBoardingR, false);
      }
      break;
    case State::Boarding: {
      SetActive(boardingLine, true);
      // Share of boarding done: with a base of 20 and 5 left it is 0.75, giving a bar three
      // quarters full and a colour of 0.25 red and 0.75 green. A base time of zero counts as
      // finished and avoids the division.
      const float r =
          loco->baseBoardingTime > 0 ? (loco->baseBoardingTime - loco->boardingTime) / loco->baseBoardingTime : 1.0f;
      if (fillBar) {
        fillBar->color = kRed * (1 - r) + kGreen * r;
        fillBar->SetFillAmount(r);
      }
      currentStateID = kBoarding;
      SetActive(hourglassBoarding, false);
      if (arrowBoardingG && !arrowBoardingG->ActiveSelf()) {
        SetActive(arrowBoardingG, true);
        SetActive(arrowBoardingR, true);
      }
      break;
    }
    default:
      // A buffer stop or emergency brake gets its own view only once the train stands; while it
      // still rolls, the ordinary driving views below apply.
      if (loco->drivingState == State::BufferStop && loco->currentSpeed < kStopped) {
        currentStateID = kBuffer;
      } else if (loco->drivingState == State::EBrake && loco->currentSpeed < kStopped) {
        SetActive(turnButton, true);
        currentStateID = kReady;
      } else {
        if (loco->goalPFT) {
          currentStateID = kToStop;
          const DriveSegment* ds = loco->currentDriveSegment.Get();
          const RailSegment* rs = ds ? ds->parentSegment.Get() : nullptr;
          // Once the train's segment belongs to its goal platform, the pointer to that station is
          // no longer needed.
          if (rs && rs->pft && rs->pft->ptf == loco->goalPFT && stationPanel) stationPanel->Hide();
        } else {
          currentStateID = kNoStop;
        }
        SetActive(boardingLine, false);
      }
      break;
  }
  FadeStateViews(dt);
}

void TrainPanel::FadeStateViews(float dt) {
  for (std::size_t i = 0; i < stateCGs.size(); ++i) {
    if (!stateCGs[i]) continue;
    // The current view fades in while the others fade out. At 0.02 seconds a frame each step is
    // 0.04, so a full change takes half a second.
    const float step = static_cast<int>(i) == currentStateID ? kViewFade * dt : -kViewFade * dt;
    stateCGs[i]->SetAlpha(stateCGs[i]->Alpha() + step);
  }
}

}  // namespace plovik
