// The older shed panel as the scene assembles it: one position a queued trip,
// played through its own buttons.

#include "dispatch/train_announcer.h"
#include "engine/animation/animator.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "scenes/dispatch_hud.h"
#include "scenes/level_data.h"
#include "shed_pair.h"
#include "trains/loco_shed.h"
#include "trains/scheduler.h"
#include "trains/train_manager.h"
#include "trains/train_weaver.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using plovik::LocoShed;
using plovik::Scheduler;
using plovik::TrainAnnouncer;
using plovik::TrainWeaver;
using Panel = TrainAnnouncer::PanelState;
using Mode = plovik::GameManager::GameMode;

// Puts the older panel on the shed that ShedPair provides and starts play, so each test begins
// with an empty queue and a hidden panel.
class OlderPanelTest : public scenetest::ShedPair {
 protected:
  eng::Ref<TrainAnnouncer> panel;

  void SetUp() override {
    ShedPair::SetUp();
    scenes::AddOlderDispatchPanel(world, *shed);
    Frames(1);
    panel = world.FindComponent<TrainAnnouncer>();
    ASSERT_TRUE(panel);
    gm->gameMode = Mode::play;
    Frames(1);
  }

  // The path is relative to the panel's own object. The check is an EXPECT because gtest's ASSERT
  // macros cannot be used in a function that returns a value.
  eng::Object& Part(const char* path) {
    eng::Object* o = panel->GetObject().Find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  // Fires the button's handler directly, so where the button lies on the screen plays no part.
  void Click(const char* path) { Part(path).Get<eng::Button>()->onClick.Invoke(); }
  int AnimState() { return panel->GetObject().Get<eng::Animator>()->GetInteger("panelState"); }
  /// The state view shown (the first state of a shared one); 99 for several.
  int Shown() {
    // Stays -1 when no view is active. Two states may share one view object, which then counts
    // once, under the lower index.
    int shown = -1;
    for (int k = 0; k < static_cast<int>(panel->menuContainer.size()); ++k)
      if (panel->menuContainer[k]->ActiveSelf() &&
          (shown < 0 || panel->menuContainer[shown] != panel->menuContainer[k]))
        shown = shown < 0 ? k : 99;
    return shown;
  }
};

TEST_F(OlderPanelTest, ATripIsListedPickedAndReadiedByTouch) {
  EXPECT_EQ(panel->panelState, Panel::None);
  EXPECT_EQ(panel->parentS.Get(), shed.Get());
  Queue();
  Frames(2);
  EXPECT_EQ(panel->panelState, Panel::Base);
  EXPECT_EQ(AnimState(), 1);
  // The views are numbered one below the animator's states: Base is state 1 and view 0, Send is
  // state 3 and view 2.
  EXPECT_EQ(Shown(), 0);
  EXPECT_EQ(panel->trainCounter->text, "1");

  Click("Body/Base");
  EXPECT_EQ(panel->panelState, Panel::List);
  EXPECT_EQ(Shown(), 1);
  // The list's buttons and texts are read a frame after it opens, so that the panel has had an
  // update to fill them.
  Frames(1);
  ASSERT_EQ(panel->trainButtons.size(), 3u);
  EXPECT_TRUE(panel->trainButtons[0]->interactable);
  EXPECT_FALSE(panel->trainButtons[1]->interactable) << "an empty position cannot be picked";
  EXPECT_TRUE(panel->throughButtons[0]->Enabled());
  EXPECT_FALSE(panel->stopButtons[0]->Enabled()) << "a through trip shows the through icon only";
  ASSERT_TRUE(panel->tbText[0]);
  EXPECT_EQ(panel->tbText[0]->text, "train 1");

  Click("Body/List/Position0");
  EXPECT_EQ(panel->currentWeaver, 0);
  EXPECT_EQ(panel->panelState, Panel::Send);
  EXPECT_EQ(AnimState(), 3);
  EXPECT_EQ(Shown(), 2);
  Click("Body/SendButtons/Back");
  EXPECT_EQ(panel->panelState, Panel::List);
  Click("Body/List/Position0");
  Click("Body/SendButtons/Send");
  EXPECT_EQ(panel->panelState, Panel::None);
  EXPECT_EQ(AnimState(), 0);
}

TEST_F(OlderPanelTest, APriorityTripIsNeverReadiedForSendingByHand) {
  Queue(true);
  Frames(2);
  panel->SetPanelState(1);
  panel->SetSelectedWeaver(-1);
  panel->SetPanelState(2);
  // The request for state 2 is turned down for a priority trip, and the panel stays on its list.
  EXPECT_EQ(panel->panelState, Panel::List);
  Frames(1);
  EXPECT_NE(panel->tbText[0]->text.find('.'), std::string::npos) << "its position counts down in seconds";
}

// Every text of the panel's views is on show in one of the states that its
// controls reach, and shows what the panel writes there: no view holds a
// count that nothing updates.
TEST_F(OlderPanelTest, EveryTextOfThePanelsViewsIsShownInAStateItsControlsReach) {
  // The priority trip takes position 0 and the ordinary one position 1. Only the second can be
  // readied, which is why the test picks Position1 to reach the Send view.
  Queue(true);
  Queue();
  Frames(2);
  std::set<const eng::Text*> seen;
  // Notes each text on show in the present state. The set gathers them over all the states
  // visited, so a text needs to appear in just one of them.
  const auto look = [&] {
    Frames(20);
    for (const eng::Text* t : Part("Body").GetAllInChildren<eng::Text>())
      if (t->Enabled()) seen.insert(t);
  };
  ASSERT_EQ(panel->panelState, Panel::Base);
  look();
  EXPECT_EQ(panel->trainCounter->text, "2");
  Click("Body/Base");
  ASSERT_EQ(panel->panelState, Panel::List);
  look();
  Click("Body/List/Position1");
  ASSERT_EQ(panel->panelState, Panel::Send);
  look();
  Click("Body/SendButtons/Back");
  Click("Body/List/Close");
  ASSERT_EQ(panel->panelState, Panel::Base);
  look();
  // This time hidden texts are included, so one that none of the visited states showed is reported
  // with its name, its parent and its content.
  for (const eng::Text* t : Part("Body").GetAllInChildren<eng::Text>(true))
    EXPECT_TRUE(seen.count(t)) << "never shown: " << t->GetObject().Name() << " under "
                               << t->GetObject().GetTransform().Parent()->Owner().Name() << ", reading \"" << t->text
                               << "\"";
}

TEST_F(OlderPanelTest, TheWaitingGaugeTurnsFromGreenToAFineNotice) {
  TrainWeaver& w = Queue();
  Frames(2);
  panel->SetPanelState(1);
  const float p = Scheduler::s ? Scheduler::s->penaltyTime : 30;
  // Waits a quarter of the penalty time. With 30 seconds that is 450 frames, or 7.5 seconds, when
  // the gauge should still be green.
  Frames(static_cast<int>(p * 0.25f * 60));
  const eng::Image& bg = *panel->tbBg[0];
  EXPECT_GT(bg.color.y, 0.9f);
  EXPECT_LT(bg.color.x, 0.1f);
  // The gauge is full at half the penalty time: with 30 seconds, a spawnDelay of 7.5 fills 7.5 /
  // 15, or one half.
  EXPECT_NEAR(panel->waitFillIMGs[0]->FillAmount(), w.spawnDelay / (p * 0.5f), 0.05f);

  bool fined = false;
  // Checks after each frame because the fine's text stands only for a while; with 30 seconds the
  // limit is 2700 frames.
  for (int i = 0; i < static_cast<int>(p * 1.5f * 60) && !fined; ++i) {
    Frames(1);
    fined = panel->tbText[0]->text == "-1000$";
  }
  EXPECT_TRUE(fined) << "after the first fine the position reads the fine while its gauge drains";
  EXPECT_GT(bg.color.x, 0.5f);
}

TEST_F(OlderPanelTest, ThreeQueuedTripsShowTheCollapseCountdown) {
  for (int i = 0; i < 3; ++i) Queue();
  Frames(2);
  EXPECT_EQ(panel->trainCounter->color, glm::vec4(1, 0, 0, 1));
  // The point must be the last character but one, which means exactly one decimal: in "12.3" it is
  // at index 2 of 4 characters.
  EXPECT_EQ(panel->trainCounter->text.find('.'), panel->trainCounter->text.size() - 2);
  float shown = std::stof(panel->trainCounter->text);
  // The display stops at 99 however long the countdown is, and the tolerance covers the rounding
  // to one decimal.
  EXPECT_NEAR(shown, std::min(shed->collapseCountdown, 99.0f), 0.1f);
}

TEST_F(OlderPanelTest, AnEmptiedQueueHidesThePanel) {
  TrainWeaver& w = Queue();
  Frames(2);
  ASSERT_EQ(panel->panelState, Panel::Base);
  // Both the trip's object and the shed's list entry are removed, so the next frame finds an empty
  // queue and the panel must hide by itself.
  world.DestroyImmediate(w.GetObject());
  shed->weavers.clear();
  Frames(1);
  EXPECT_EQ(panel->panelState, Panel::None);
  EXPECT_EQ(AnimState(), 0);
}

}  // namespace
