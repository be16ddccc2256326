// The shed dispatch panel as the scene assembles it: its buttons, gauges,
// labels and animator, driven by queued trips.

#include "scenes/dispatch_panel.h"
#include "dispatch/ta_button.h"
#include "dispatch/ta_fill_indicator.h"
#include "dispatch/ta_loss.h"
#include "dispatch/train_announcer2.h"
#include "dispatch/train_guide.h"
#include "engine/animation/animator.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "shed_pair.h"
#include "toolkit/cg_menu.h"
#include "trains/loco.h"
#include "trains/loco_shed.h"
#include "trains/scheduler.h"
#include "trains/train_manager.h"
#include "trains/train_weaver.h"

#include <memory>

namespace {

using plovik::LocoShed;
using plovik::Scheduler;
using plovik::TAButton;
using plovik::TrainAnnouncer2;
using plovik::TrainManager;
using plovik::TrainWeaver;
using Panel = TrainAnnouncer2::PanelState;
using Mode = plovik::GameManager::GameMode;

// Drives one shed's dispatch panel with queued trips and checks its state, animator, buttons and
// labels after a set number of frames. SetUp ties a panel made from the scene's template to the
// shed; Queue then adds a trip, a button takes it up, and Holding finds that button by its trip.
// Clicks and SetPanelState move the panel between Base, List and Send. The waiting and penalty
// clocks are written straight into the trip, so no test has to sit them out.
class DispatchPanelTest : public scenetest::ShedPair {
 protected:
  eng::Ref<TrainAnnouncer2> panel;
  eng::Ref<plovik::TrainGuide> guide;

  void ExtraObjects() override {
    ShedPair::ExtraObjects();
    eng::Object& g = world.Create("Guide");
    g.Add<eng::CanvasGroup>();
    g.Add<plovik::CGMenu>();
    guide = &g.Add<plovik::TrainGuide>();
  }

  // Panel and shed are tied both ways before the first frame: shed->ta points to the panel, and
  // Init gives the panel its shed.
  void SetUp() override {
    ShedPair::SetUp();
    // As the shed does when it starts.
    eng::Object& o = world.Instantiate(scenes::DispatchPanelTemplate());
    panel = o.Get<TrainAnnouncer2>();
    shed->ta = panel;
    panel->Init(*shed);
    // Tests that expect 2 and 3 from the animator count on this x; nearer a side, the open forms
    // have other numbers.
    panel->rt->SetAnchoredPosition({640, 300});  // clear of the screen edges
    gm->gameMode = Mode::play;
    Frames(2);
  }

  // Reads the animator's number, which is not always that of panelState: List can be 2 or 4 here,
  // and Send 3 or 5.
  int AnimState() { return panel->GetObject().Get<eng::Animator>()->GetInteger("panelState"); }
  const std::string& PulseState() { return panel->GetObject().Get<eng::Animator>()->CurrentStateName(1); }

  // Returns a list, not the first match, so a test can tell a trip with no button, or with two,
  // from the single one it should have. Step a frame after Queue before using front() on it.
  std::vector<TAButton*> Holding(const TrainWeaver& w) {
    std::vector<TAButton*> out;
    for (const auto& b : panel->taButtons)
      if (b && b->tw.Get() == &w) out.push_back(b.Get());
    return out;
  }
  // Runs the listeners without a touch or a raycast, so a button reacts here even where something
  // covers it.
  void Click(TAButton& b) { b.GetObject().Get<eng::Button>()->onClick.Invoke(); }
  eng::Object& SendControl() { return *panel->GetObject().Find("SendButtons/Send"); }
};

TEST_F(DispatchPanelTest, TheTemplateHoldsThreeButtonsALossLabelAndASendControl) {
  EXPECT_EQ(panel->taButtons.size(), 3u);
  EXPECT_TRUE(panel->loss);
  EXPECT_NE(panel->GetObject().Find("SendButtons/Send"), nullptr);
  for (const auto& b : panel->taButtons) EXPECT_EQ(b->pta.Get(), panel.Get());
}

TEST_F(DispatchPanelTest, AQueuedTripIsPickedAndReadiedForSendingByTouch) {
  TrainWeaver& w = Queue();
  Frames(1);
  EXPECT_EQ(panel->panelState, Panel::Base);
  EXPECT_EQ(AnimState(), 1);
  Frames(1);
  EXPECT_EQ(PulseState(), "Pulse") << "a new trip in the collapsed panel fires trainAdded";
  ASSERT_EQ(Holding(w).size(), 1u);
  TAButton& b = *Holding(w).front();
  EXPECT_EQ(b.GetButtonState(), TAButton::ButtonState::through);
  EXPECT_FALSE(b.avaiable);

  // Picks a button without the trip: if button 0 holds it, 1 is clicked, otherwise 0. Opening must
  // not depend on the trip's own button.
  Click(*panel->taButtons[(panel->taButtons[0].Get() == &b) ? 1 : 0]);
  EXPECT_EQ(panel->panelState, Panel::List) << "any button opens the collapsed panel";
  EXPECT_EQ(AnimState(), 2);
  Frames(1);
  EXPECT_FALSE(SendControl().ActiveInHierarchy()) << "no sending before a trip is picked";

  Click(b);
  EXPECT_EQ(panel->panelState, Panel::Send);
  EXPECT_EQ(AnimState(), 3);
  EXPECT_EQ(guide->trp, w.t) << "the route guide shows the picked trip";
  Frames(1);
  EXPECT_TRUE(SendControl().ActiveInHierarchy());
}

TEST_F(DispatchPanelTest, OpeningOnePanelCollapsesTheOthersWithTrips) {
  eng::Object& o = world.Instantiate(scenes::DispatchPanelTemplate());
  eng::Ref<TrainAnnouncer2> other = o.Get<TrainAnnouncer2>();
  exitShed->ta = other;
  other->Init(*exitShed);
  TrainManager::tm->announcers = {panel, other};
  Queue();
  Frames(1);
  panel->SetPanelState(2);
  other->SetPanelState(2);
  EXPECT_EQ(other->panelState, Panel::List);
  EXPECT_EQ(panel->panelState, Panel::Base);
}

TEST_F(DispatchPanelTest, EdgeFormsOfTheOpenPanel) {
  struct Case {
    float x;
    int list, send;
  };
  Queue();
  Frames(1);
  // 1150 and 200 stand for the two sides and share one pair of numbers: a request for 2 reaches
  // the animator as 4, and one for 3 as 5.
  for (const Case c : {Case{640, 2, 3}, Case{1150, 4, 5}, Case{200, 4, 5}}) {
    panel->rt->SetAnchoredPosition({c.x, 300});
    panel->SetPanelState(2);
    EXPECT_EQ(AnimState(), c.list) << c.x;
    panel->SetPanelState(3);
    EXPECT_EQ(AnimState(), c.send) << c.x;
  }
}

TEST_F(DispatchPanelTest, TripsQueuedWhileThePanelWasOffAllGetButtons) {
  // The trips arrive in different frames while the panel is off, so a panel that took up only the
  // latest on its return would fail below.
  panel->GetObject().SetActive(false);
  TrainWeaver& a = Queue();
  Frames(1);
  TrainWeaver& b = Queue();
  Frames(1);
  panel->GetObject().SetActive(true);
  Frames(3);
  EXPECT_EQ(Holding(a).size(), 1u);
  EXPECT_EQ(Holding(b).size(), 1u);
}

TEST_F(DispatchPanelTest, PickingATripDeselectsTheSelectedTrain) {
  eng::Object& t = world.Create("Train");
  t.SetActive(false);  // a bare train record: its own rules stay still
  auto& loco = t.Add<plovik::Loco>();
  loco.selected = true;
  // The selection is held twice, in the manager's currentLoco and in the train's own flag, and
  // picking a trip must clear both.
  TrainManager::tm->currentLoco = &loco;
  TrainWeaver& w = Queue();
  Frames(1);
  panel->SetPanelState(2);
  Click(*Holding(w).front());
  EXPECT_FALSE(TrainManager::tm->currentLoco);
  EXPECT_FALSE(loco.selected);
}

TEST_F(DispatchPanelTest, TheWaitingGaugeTurnsYellowThenRedAndBlinks) {
  struct Case {
    float waited;
    glm::vec4 colour;
    bool blinks;
  };
  TrainWeaver& w = Queue();
  Frames(1);
  TAButton& b = *Holding(w).front();
  auto* gauge = b.fill->GetObject().Get<plovik::TAFillIndicator>();
  ASSERT_NE(gauge, nullptr);
  // The level's penalty time is 30 s.
  for (const Case c :
       {Case{5, plovik::TAFillIndicator::kGreen, false}, Case{16, plovik::TAFillIndicator::kYellow, true},
        Case{31, plovik::TAFillIndicator::kRed, true}}) {
    // Of the 30 s, 5 lies well inside the first half, 16 just past the half and 31 past the whole.
    w.spawnDelay = c.waited;
    Frames(1);
    EXPECT_EQ(gauge->imgC, c.colour) << c.waited;
    EXPECT_EQ(b.fill->color, c.colour) << c.waited;
    EXPECT_EQ(gauge->blink, c.blinks) << c.waited;
  }
  EXPECT_FLOAT_EQ(gauge->blinkSpeed, 0.5f);
}

TEST_F(DispatchPanelTest, TheLastSecondsBeforeAPenaltyWarnAndPopTheLossLabel) {
  TrainWeaver& w = Queue();
  Frames(1);
  TAButton& b = *Holding(w).front();
  // Leaves 1.4 s whatever the trip's penalty time is; with 30 s the clock stands at 28.6.
  w.elapsedPenaltyTime = w.penaltyTime - 1.4f;
  Frames(3);
  EXPECT_EQ(b.GetButtonState(), TAButton::ButtonState::penalty);
  EXPECT_TRUE(panel->loss->GetObject().ActiveSelf());
  EXPECT_TRUE(panel->loss->showing);
  w.elapsedPenaltyTime = 0;
  Frames(1);
  EXPECT_EQ(b.GetButtonState(), TAButton::ButtonState::through);
}

TEST_F(DispatchPanelTest, AGaugeWhoseTripIsGoneSkipsTheFrame) {
  TrainWeaver& w = Queue();
  Frames(1);
  TAButton& b = *Holding(w).front();
  auto* gauge = b.fill->GetObject().Get<plovik::TAFillIndicator>();
  w.spawnDelay = 20;
  Frames(1);
  ASSERT_EQ(gauge->imgC, plovik::TAFillIndicator::kYellow);
  // The reference w dangles from here on, so the checks below go through the button, whose tw must
  // now read as null.
  world.DestroyImmediate(w.GetObject());
  Frames(1);
  EXPECT_FALSE(b.tw);
  EXPECT_EQ(b.GetButtonState(), TAButton::ButtonState::empty);
  EXPECT_TRUE(b.avaiable);
}

TEST_F(DispatchPanelTest, APriorityTripShowsItsSecondsAndCannotBeSentByHand) {
  TrainWeaver& w = Queue(true);
  ASSERT_TRUE(w.highPriority);
  w.spawnTime = 25.5f;
  Frames(1);
  TAButton& b = *Holding(w).front();
  panel->SetPanelState(2);
  // The panel is already open, so this click would ready an ordinary trip; for a priority trip it
  // must stay in List.
  Click(b);
  EXPECT_EQ(panel->panelState, Panel::List) << "a priority trip is shown but not readied";
  w.spawnTime = 8.5f;
  Frames(1);
  EXPECT_TRUE(b.countdown->GetObject().ActiveSelf());
  EXPECT_EQ(b.countdown->text, "8");
  EXPECT_FALSE(b.through->GetObject().ActiveSelf());
}

TEST_F(DispatchPanelTest, AFullShedShowsItsCollapseCountdownWithOneDecimal) {
  Queue();
  Queue();
  Frames(1);
  eng::Object& label = *panel->GetObject().Find("Countdown");
  auto* group = label.Get<eng::CanvasGroup>();
  Frames(5);
  EXPECT_FALSE(group->interactable) << "two trips are not a collapse";
  // The third trip fills the last of the three buttons, which is what sets off the countdown.
  Queue();
  Frames(30);
  EXPECT_TRUE(group->interactable);
  EXPECT_GT(group->Alpha(), 0.3f);
  const float left = shed->collapseCountdown;
  EXPECT_LT(left, 30.0f) << "the shed's clock runs down";
  const std::string& text = label.Find("Digits")->Get<eng::Text>()->text;
  ASSERT_EQ(text.size(), 4u) << text;
  // Only the tenths are left open: half a second into 30 s would read 29.5, and the check holds
  // until a full second has run.
  EXPECT_EQ(text.substr(0, 3), "29.");
}

}  // namespace
