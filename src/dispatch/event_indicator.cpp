/*
 * Queues train events and shows the head of the queue in a bubble that follows its train. AddEvent
 * fills the queue, CheckAndShowNewEvent drops stale heads and sets icon and follow target for the
 * first valid one, and Tick fades the bubble in, counts displayTime and fades it out before
 * ChangeEvent moves on. Raising a head's displayTime above kShowSeconds is how the other methods
 * end it early. The Ref to a train can go empty, so Tick and JumpToEvent call DropDeadTrains
 * before they use a parent.
 */
#include "dispatch/event_indicator.h"

#include "dispatch/game_cam.h"
#include "engine/core/clock.h"
#include "engine/ui/canvas.h"
#include "shell/game_manager.h"
#include "toolkit/follow_object.h"
#include "trains/coach.h"
#include "trains/loco.h"
#include "trains/train_manager.h"

#include <algorithm>
#include "tutorial/tutorial_manager.h"

namespace plovik {

eng::Ref<EventIndicator> EventIndicator::ei;

namespace {

bool TutorialRuns() { return static_cast<bool>(TutorialManager::tm); }

using State = Loco::DrivingState;

// Alpha per second: a full fade in takes a third of a second, and a fade from 1 to below kGone
// about 0.45 s.
constexpr float kFadeOut = 2;
constexpr float kFadeIn = 3;
constexpr float kGone = 0.1f;
/// A SignalIgnore arrival ends the shown event at once.
constexpr float kCutShort = 3;
/// A tap ends the shown event.
constexpr float kTapped = 99;

}  // namespace

void EventIndicator::OnCreate() {
  ei = this;
  allImages = {waiting, boarding, signalIgnore, waitCash};
  fo = GetObject().Get<FollowObject>();
  cg = GetObject().Get<eng::CanvasGroup>();
}

// Icon names do not follow event names: Departure shows waiting and Waiting shows boarding. Crash
// and CarCollapse have no icon.
eng::Object* EventIndicator::IconOf(EventType e) const {
  switch (e) {
    case EventType::Departure:
      return waiting.Get();
    case EventType::Waiting:
      return boarding.Get();
    case EventType::SignalIgnore:
      return signalIgnore.Get();
    case EventType::WaitPenalty:
      return waitCash.Get();
    default:
      return nullptr;
  }
}

// The queue holds one event of a kind per train at most. SignalIgnore is queued even for a visible
// train, the other kinds are not.
void EventIndicator::AddEvent(Loco& l, EventType e) {
  if (TutorialRuns()) return;
  const bool duplicate = std::any_of(events.begin(), events.end(),
                                     [&](const IndicatorEvent& x) { return x.parent.Get() == &l && x.eventType == e; });
  if (duplicate) return;
  GetTransform().SetAsLastSibling();
  if (e == EventType::SignalIgnore) {
    if (events.empty()) {
      events.push_back({&l, e, 0});
    } else {
      events.front().displayTime = kCutShort;
      // The new event goes behind the head, not in its place, so the old one can fade out before
      // the bubble changes train.
      events.insert(events.begin() + 1, IndicatorEvent{&l, e, 0});
    }
  } else if (!l.IsVisible()) {
    events.push_back({&l, e, 0});
  }
  if (events.size() == 1) CheckAndShowNewEvent();
}

bool EventIndicator::Stale(const IndicatorEvent& e) const {
  const Loco* l = e.parent.Get();
  if (!l) return true;
  // The current train needs no pointer to itself, so its events lapse, except SignalIgnore.
  if (e.eventType != EventType::SignalIgnore && TrainManager::tm && TrainManager::tm->currentLoco.Get() == l)
    return true;
  switch (e.eventType) {
    case EventType::Departure:
    case EventType::WaitPenalty:
      return l->drivingState != State::ReadyForDeparture;
    case EventType::Waiting:
      return l->drivingState != State::Waiting;
    default:
      return false;
  }
}

// When no valid event is left, icon and follow target stay as they were; Tick then fades the
// bubble and detaches it.
void EventIndicator::CheckAndShowNewEvent() {
  while (!events.empty() && Stale(events.front())) events.erase(events.begin());
  if (events.empty()) return;
  const IndicatorEvent& head = events.front();
  if (fo) fo->SetUpFollow(&head.parent->GetObject(), true, false, true, true);
  for (const auto& icon : allImages)
    if (icon) icon->SetActive(false);
  if (eng::Object* icon = IconOf(head.eventType)) icon->SetActive(true);
}

void EventIndicator::ChangeEvent() {
  if (events.empty()) return;
  events.erase(events.begin());
  if (!events.empty()) CheckAndShowNewEvent();
}

void EventIndicator::NewTrain(Loco& loco) {
  // Backwards, so that an erase does not shift entries still to be visited. The head comes last
  // and goes through ChangeEvent, which also shows its successor.
  for (int i = static_cast<int>(events.size()) - 1; i >= 0; --i) {
    const IndicatorEvent& e = events[static_cast<std::size_t>(i)];
    if (e.parent.Get() != &loco || e.eventType == EventType::SignalIgnore) continue;
    if (i == 0) {
      ChangeEvent();
      return;
    }
    events.erase(events.begin() + i);
  }
}

void EventIndicator::ClearEvents() {
  events.clear();
  HideNow();
}

void EventIndicator::HideNow() {
  if (!cg) return;
  cg->SetAlpha(0);
  cg->interactable = false;
  cg->blocksRaycasts = false;
}

void EventIndicator::Detach() {
  if (fo && fo->attach) fo->SetUpFollow(nullptr, true, false, true, true);
}

void EventIndicator::JumpToEvent() {
  DropDeadTrains();
  if (events.empty()) return;
  // A copy, because Interact below can change the queue and would leave a reference dangling.
  const IndicatorEvent tapped = events.front();
  Loco& train = *tapped.parent;
  if (train.c && !train.c->IsVisible() && GameCam::gc) GameCam::gc->AutoMoveToPosition(train.TF().Position());
  if ((tapped.eventType == EventType::Departure || tapped.eventType == EventType::Waiting) && !train.selected)
    train.Interact();
  // Selecting the train may already have dropped the tapped event (and shown
  // the next one, which must not be cut short).
  if (!events.empty() && events.front().parent == tapped.parent && events.front().eventType == tapped.eventType)
    events.front().displayTime = kTapped;
}

void EventIndicator::DropDeadTrains() {
  if (events.empty()) return;
  const bool headDead = !events.front().parent;
  std::erase_if(events, [](const IndicatorEvent& e) { return !e.parent; });
  if (headDead) {
    Detach();
    CheckAndShowNewEvent();
  }
}

void EventIndicator::Tick() {
  DropDeadTrains();
  const GameManager* gm = GameManager::gm.Get();
  const float dt = eng::Clock::Get().SmoothDeltaTime();
  if (!gm || gm->gameMode != GameManager::GameMode::play || gm->lost) {
    // Build mode forgets the queue. Pause and a lost game only hide the bubble, so the head goes
    // on later with the displayTime it had.
    if (gm && gm->gameMode == GameManager::GameMode::build) events.clear();
    if (cg && cg->interactable) HideNow();
    return;
  }
  if (!cg) return;
  if (events.empty()) {
    if (cg->Alpha() > 0) {
      cg->SetAlpha(cg->Alpha() - kFadeOut * dt);
      if (cg->Alpha() <= 0) {
        cg->interactable = false;
        cg->blocksRaycasts = false;
      }
    }
    Detach();
    return;
  }
  if (!cg->interactable) {
    cg->interactable = true;
    cg->blocksRaycasts = true;
  }
  IndicatorEvent& head = events.front();
  if (head.displayTime > kShowSeconds) {
    cg->SetAlpha(cg->Alpha() - kFadeOut * dt);
    if (cg->Alpha() < kGone) ChangeEvent();
  } else {
    if (cg->Alpha() < 1) cg->SetAlpha(cg->Alpha() + kFadeIn * dt);
    head.displayTime += dt;
  }
  // Undoes on each tick any turn the icons took over from the bubble, so they stay upright.
  for (const auto& icon : allImages)
    if (icon) icon->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
}

}  // namespace plovik
