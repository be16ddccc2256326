/*
 * Tests the queue behind the bubble that follows a train and shows an icon for what happened to
 * it. The tests add events for bare train records, let frames pass and then read the queue, the
 * followed train and the active icon. The front entry is the one on show, and its displayTime
 * grows until the entry gives way to the next. Raising displayTime by hand is how the indicator
 * ends an event early. Game mode matters throughout: play keeps the queue going, pause hides it
 * and build empties it.
 */
#include "dispatch/event_indicator.h"
#include "dispatch_fixture.h"
#include "engine/ui/canvas.h"
#include "shell/game_manager.h"
#include "toolkit/follow_object.h"
#include "trains/loco.h"
#include "trains/train_manager.h"
#include "tutorial/tutorial_manager.h"

namespace dispatchtest {
namespace {

using plovik::EventIndicator;
using plovik::Loco;
using Event = EventIndicator::EventType;
using State = Loco::DrivingState;
using Mode = GameManager::GameMode;

// Adds the train registry and a complete bubble to the touch level, and offers helpers that report
// what the bubble shows and whom it follows.
class BubbleTest : public DispatchTest {
 protected:
  eng::Ref<EventIndicator> ei;

  void ExtraObjects() override {
    DispatchTest::ExtraObjects();
    world.Create("TrainManager").Add<plovik::TrainManager>();
    eng::Object& o = world.Create("Bubble");
    o.Add<eng::CanvasGroup>().SetAlpha(0);
    o.Add<plovik::FollowObject>();
    auto& b = o.Add<EventIndicator>();
    // Walks over the addresses of the four icon references and gives each its own child object, so
    // that Shown() can tell the icons apart by pointer.
    for (auto* icon : {&b.waiting, &b.boarding, &b.signalIgnore, &b.waitCash})
      *icon = &world.Create("Icon", &o.GetTransform());
    ei = &b;
  }
  void SetUp() override {
    DispatchTest::SetUp();
    // Build mode empties the queue, so without this the events added by the tests would not last
    // past a frame.
    gm->gameMode = Mode::play;
  }

  /// A train off screen (it has no picture), standing still.
  Loco& Train(State s) {
    eng::Object& o = world.Create("Train");
    o.SetActive(false);  // a bare train record: its own rules stay still
    auto& l = o.Add<Loco>();
    l.drivingState = s;
    return l;
  }
  // Returns the first active icon, or null when none is active. A second active icon would go
  // unnoticed.
  eng::Object* Shown() {
    for (const auto& icon : ei->allImages)
      if (icon && icon->ActiveSelf()) return icon.Get();
    return nullptr;
  }
  const Loco* Followed() { return ei->fo->attach ? ei->fo->attach->Get<Loco>() : nullptr; }
};

TEST_F(BubbleTest, EachEventShowsItsIconForTwoSecondsThenTheNextFollows) {
  Loco& a = Train(State::Waiting);
  Loco& b = Train(State::ReadyForDeparture);
  ei->AddEvent(a, Event::Waiting);
  ei->AddEvent(b, Event::Departure);
  ASSERT_EQ(ei->events.size(), 2u);
  EXPECT_EQ(Shown(), ei->boarding.Get()) << "Waiting shows the boarding icon";
  EXPECT_EQ(Followed(), &a);
  // Half a second: the bubble has faded in and can be tapped.
  Run(30);
  EXPECT_TRUE(ei->cg->interactable);
  EXPECT_GT(ei->cg->Alpha(), 0.9f);
  // 160 frames in all are about 2.7 seconds, past the first event's two seconds but well inside
  // the second event's time.
  Run(130);
  EXPECT_EQ(ei->events.size(), 1u);
  EXPECT_EQ(Followed(), &b);
  EXPECT_EQ(Shown(), ei->waiting.Get()) << "Departure shows the waiting icon";
}

TEST_F(BubbleTest, EventsOfOneTrainAndTypeAreQueuedOnce) {
  Loco& a = Train(State::Waiting);
  ei->AddEvent(a, Event::Waiting);
  ei->AddEvent(a, Event::Waiting);
  // Another type for the same train is a separate event, so three calls leave two entries.
  ei->AddEvent(a, Event::SignalIgnore);
  EXPECT_EQ(ei->events.size(), 2u);
}

TEST_F(BubbleTest, NoEventsAreQueuedWhileATutorialRuns) {
  world.Create("Tutorial").Add<plovik::TutorialManager>();
  // One frame lets the tutorial start, after which tm is set.
  Run(1);
  ASSERT_TRUE(plovik::TutorialManager::tm);
  ei->AddEvent(Train(State::Waiting), Event::Waiting);
  ei->AddEvent(Train(State::Default), Event::SignalIgnore);
  EXPECT_TRUE(ei->events.empty());
}

TEST_F(BubbleTest, ASignalIgnoreJumpsTheQueueAndCutsTheShownEventShort) {
  Loco& a = Train(State::Waiting);
  Loco& b = Train(State::Default);
  Loco& c = Train(State::Default);
  ei->AddEvent(a, Event::Waiting);
  ei->AddEvent(b, Event::SignalIgnore);
  ei->AddEvent(c, Event::SignalIgnore);
  ASSERT_EQ(ei->events.size(), 3u);
  // A signal event goes in right behind the one on show. With a at the front, b lands at index 1
  // and is then pushed to index 2 by c.
  EXPECT_EQ(ei->events[1].parent.Get(), &c) << "the later signal is shown first";
  EXPECT_EQ(ei->events[2].parent.Get(), &b);
  // No frame has run, so the 3 was assigned, not counted up. It lies past the two seconds, which
  // ends the shown event at the coming updates.
  EXPECT_FLOAT_EQ(ei->events[0].displayTime, 3);
}

TEST_F(BubbleTest, StaleEventsAreSkippedWithoutBeingShown) {
  Loco& sentOn = Train(State::Default);
  Loco& waiting = Train(State::Waiting);
  ei->AddEvent(sentOn, Event::Departure);
  // With nothing on show, AddEvent tries the new event at once, so the stale one is gone before
  // any frame runs.
  EXPECT_TRUE(ei->events.empty()) << "a Departure of a train no longer ready is dropped";
  ei->AddEvent(waiting, Event::Waiting);
  EXPECT_EQ(Followed(), &waiting);
}

TEST_F(BubbleTest, SelectingATrainDropsAllButItsSignalEvents) {
  Loco& other = Train(State::Waiting);
  Loco& a = Train(State::ReadyForDeparture);
  ei->AddEvent(other, Event::Waiting);
  ei->AddEvent(a, Event::Departure);
  ei->AddEvent(a, Event::WaitPenalty);
  ei->AddEvent(a, Event::SignalIgnore);
  // Two of the four events go, the Departure and the WaitPenalty of the selected train. The other
  // train's event stays at the front.
  ei->NewTrain(a);
  ASSERT_EQ(ei->events.size(), 2u);
  EXPECT_EQ(ei->events[0].parent.Get(), &other);
  EXPECT_EQ(ei->events[1].eventType, Event::SignalIgnore);
}

TEST_F(BubbleTest, ADestroyedTrainsEventsAreDroppedAndTheBubbleMovesOn) {
  Loco& gone = Train(State::Waiting);
  Loco& next = Train(State::Waiting);
  ei->AddEvent(gone, Event::Waiting);
  ei->AddEvent(next, Event::Waiting);
  ASSERT_EQ(Followed(), &gone);
  world.DestroyImmediate(gone.GetObject());
  // The queue still holds the entry of the destroyed train until the next update, which drops it
  // and follows the next train.
  Frame();
  ASSERT_EQ(ei->events.size(), 1u);
  EXPECT_EQ(Followed(), &next);
  ei->JumpToEvent();  // a tap now acts on the live train only
  EXPECT_EQ(next.drivingState, State::Boarding);
}

TEST_F(BubbleTest, TappingTheBubbleOfAWaitingTrainStartsBoardingAndEndsTheEvent) {
  Loco& a = Train(State::Waiting);
  Loco& b = Train(State::Waiting);
  ei->AddEvent(a, Event::Waiting);
  ei->AddEvent(b, Event::Waiting);
  Run(10);
  ei->JumpToEvent();
  EXPECT_TRUE(a.selected);
  EXPECT_EQ(a.drivingState, State::Boarding);
  ASSERT_FALSE(ei->events.empty());
  // Both outcomes are allowed: the tapped event may still be at the front with its time pushed to
  // 99, or the next one may have taken over already. In the second case its own time must have
  // started fresh.
  if (ei->events.front().parent.Get() == &a) {
    EXPECT_FLOAT_EQ(ei->events.front().displayTime, 99);
  } else {
    EXPECT_LT(ei->events.front().displayTime, 1) << "the next train's event is not cut short";
  }
  Run(40);
  ASSERT_EQ(ei->events.size(), 1u);
  EXPECT_EQ(ei->events.front().parent.Get(), &b);
  // Under two seconds after 40 more frames, so the tap's early end did not carry over to the
  // second train.
  EXPECT_LT(ei->events.front().displayTime, 2);
}

TEST_F(BubbleTest, PauseHidesTheBubbleAndKeepsTheQueueBuildModeEmptiesIt) {
  Loco& a = Train(State::Waiting);
  ei->AddEvent(a, Event::Waiting);
  Run(20);
  gm->gameMode = Mode::pause;
  // The indicator reads the mode in its update, so a change of mode shows after a frame.
  Frame();
  EXPECT_EQ(ei->cg->Alpha(), 0);
  EXPECT_FALSE(ei->cg->interactable);
  EXPECT_EQ(ei->events.size(), 1u);
  gm->gameMode = Mode::build;
  Frame();
  EXPECT_TRUE(ei->events.empty());
}

}  // namespace
}  // namespace dispatchtest
