// Tutorial conditions: the area test, headings, comparisons, money, and
// steps whose train or rail point has gone.

#include "engine/physics/collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "toolkit/tween_pos.h"
#include "track/rail_point.h"
#include "track/signal.h"
#include "track/switch.h"
#include "trains/loco.h"
#include "tutorial/t_pause.h"
#include "tutorial/t_show_money_ui.h"
#include "tutorial/twc_amove_b.h"
#include "tutorial/twc_dispatch.h"
#include "tutorial/twc_money2.h"
#include "tutorial/twc_rot.h"
#include "tutorial/twc_select_rp.h"
#include "tutorial/twc_signal_toggle.h"
#include "tutorial/twc_switch.h"
#include "tutorial/twc_var_state.h"
#include "tutorial_fixture.h"

namespace tutorialtest {
namespace {

using namespace plovik;

// The box is 1 high around y = 0, so its top is at 0.5. From y = 14 the ray starts at 24 and hits
// after 23.5; from y = 16 it would need 25.5, which is beyond its reach. From y = -14 it starts at
// -4, already below the box. Sideways the area ends at 40 and 60, which lets in 59 and 41 but not
// 61.
TEST_F(TutorialLevel, AreaTestLooksStraightDownFromTenAbove) {
  eng::Object& area = W().Create("area");
  area.GetTransform().SetPosition({50, 0, 50});
  auto& box = area.Add<eng::BoxCollider>();
  box.SetSize({20, 1, 20});
  struct Case {
    glm::vec3 p;
    bool in;
  };
  for (Case c : {Case{{50, 0, 50}, true}, Case{{59, 0, 41}, true}, Case{{61, 0, 50}, false}, Case{{50, 14, 50}, true},
                 Case{{50, 16, 50}, false}, Case{{50, -14, 50}, false}})
    EXPECT_EQ(TWinCondition::InArea(c.p, &box), c.in) << c.p.x << " " << c.p.y << " " << c.p.z;
  // Without an area, no point is inside.
  EXPECT_FALSE(TWinCondition::InArea({50, 0, 50}, nullptr));
}

TEST_F(TutorialLevel, HeadingIsTheTurnAboutTheVerticalAxis) {
  eng::Object& o = W().Create("railpoint");
  auto& rp = o.Add<RailPoint>();
  // Headings stay in the range from 0 to 360: 354 is reported as 354, not as -6, so a tolerance
  // around zero has to allow for the wrap.
  for (float deg : {0.0f, 3.0f, 6.0f, 90.0f, 354.0f, 357.0f}) {
    o.GetTransform().SetEulerAngles({0, deg, 0});
    EXPECT_NEAR(TWC_Rot::Heading(rp), deg, 0.01f);
  }
}

TEST(VarState, ComparesDecimalNumbers) {
  using C = TWC_VarState::Condition;
  struct Case {
    std::any a, b;
    C c;
    bool met;
  };
  // The operands may differ in type, and a is the left side: 4 bigger 3 is met, 2 bigger 3 is not.
  // Text that reads as a number counts as one, while other text or an empty value leaves the
  // condition unmet instead of throwing.
  std::vector<Case> cases = {
      {3, 3.0, C::equals, true},
      {4, 3, C::bigger, true},
      {2, 3, C::bigger, false},
      {2.5f, 3, C::smaller, true},
      {std::string("7"), 7, C::equals, true},
      {std::string("x"), 7, C::equals, false},
      {std::any(), 1, C::equals, false},
  };
  for (auto& c : cases) EXPECT_EQ(TWC_VarState(c.a, c.b, c.c).Complete(), c.met);
}

TEST_F(TutorialLevel, MoneyAboveSixHundredCompletes) {
  eng::Object& o = W().Create("step");
  auto& c = o.Add<TWC_Money2>();
  c.Activate();
  // The limit itself is not enough: exactly 600 fails and 600.5 passes.
  acc->currentMoney = 600;
  Frames(2);
  EXPECT_FALSE(c.Complete());
  acc->currentMoney = 600.5f;
  Frames(1);
  EXPECT_TRUE(c.Complete());
}

TEST_F(TutorialLevel, RedSignalHaltsTheNearTrainAndEndsOnceItCrawls) {
  auto& tm = Driver({});
  eng::Object& sig = W().Create("signal");
  auto& signal = sig.Add<Signal>();
  signal.red = false;
  eng::Object& train = W().Create("loco");
  auto& loco = train.Add<Loco>();
  train.GetTransform().SetPosition({60, 0, 0});
  tm.t2 = loco;
  eng::Object& o = W().Create("step");
  eng::Object& mark = W().Create("mark");
  auto& c = o.Add<TWC_SignalToggle>();
  c.signalHighlight = mark;
  // The ID selects the driver's train reference, so 2 means t2.
  c.trainID = 2;
  c.desiredState = true;
  c.Activate();
  // The test never assigns s; Activate has found the signal by itself.
  EXPECT_EQ(c.s.Get(), &signal);

  // Within 100 units the game comes (nearly) to a halt in about 2 s.
  Frames(150);
  EXPECT_LT(eng::Clock::Get().TimeScale(), 0.1f);
  // The halt only waits for the player; the step still needs the signal to be red.
  EXPECT_FALSE(c.Complete());

  signal.red = true;
  loco.currentSpeed = 10;
  // With the signal red, the game is back near full speed within 1.5 s, but the step stays open
  // until the train is slower than 4.
  Frames(90);
  EXPECT_FALSE(c.Complete()) << "still faster than 4";
  EXPECT_GT(eng::Clock::Get().TimeScale(), 0.9f);
  loco.currentSpeed = 3;
  Frames(1);
  EXPECT_TRUE(c.Complete());
  c.Deactivate();
  // Compared exactly, because Deactivate must restore the full scale and not leave a remainder of
  // the easing.
  EXPECT_EQ(eng::Clock::Get().TimeScale(), 1.0f);
}

TEST_F(TutorialLevel, ASwitchStepHaltsAFastTrainSoonerSoThatItStopsShortOfTheSwitch) {
  // Distance to the switch and speed of the train; whether the halt begins.
  struct Case {
    float distance, speed;
    bool halts;
  };
  // The halting distance grows with speed. A standing train halts the game at 25 but not at 50,
  // while one at speed 24 does so at 50 but not yet at 60.
  for (const Case k : {Case{50, 24, true}, Case{60, 24, false}, Case{50, 0, false}, Case{25, 0, true}}) {
    SCOPED_TRACE(testing::Message() << k.distance << " units at " << k.speed);
    // Keeps a case from inheriting the slowed clock of the one before it.
    eng::Clock::Get().SetTimeScale(1);
    auto& tm = Driver({});
    eng::Object& sw = W().Create("switch");
    auto& s = sw.Add<Switch>();
    s.SetEnabled(false);  // a switch without its track removes itself
    s.currentSegmentID = 0;
    eng::Object& train = W().Create("loco");
    auto& loco = train.Add<Loco>();
    loco.currentSpeed = k.speed;
    train.GetTransform().SetPosition({k.distance, 0, 0});
    tm.t2 = loco;
    auto& c = W().Create("step").Add<TWC_Switch>();
    c.trainID = 2;
    c.s = s;
    // Differs from currentSegmentID, so the switch is not yet in the wanted position.
    c.switchPos = 1;
    c.Activate();
    Frames(3);
    EXPECT_EQ(eng::Clock::Get().TimeScale() < 1, k.halts);
    c.Deactivate();
    W().Destroy(sw);
    W().Destroy(train);
    W().Destroy(tm.GetObject());
    W().Destroy(c.GetObject());
    // Destroy does not act at once, so a frame runs to clear this case's objects before the next
    // case builds its own.
    Frames(1);
  }
}

TEST_F(TutorialLevel, StepsWhoseTrainHasGoneComplete) {
  // The train ran past the signal or the switch, or was served early, and
  // left the map: its step must not wait for it for ever.
  auto& tm = Driver({});
  eng::Object& sig = W().Create("signal");
  sig.Add<Signal>().red = false;
  eng::Object& train = W().Create("loco");
  // All three references share one locomotive, so a single removal affects the three steps, which
  // use IDs 1, 2 and 3.
  tm.t1 = train.Add<Loco>();
  tm.t2 = tm.t1;
  tm.t3 = tm.t1;
  eng::Object& mark = W().Create("mark");

  eng::Object& a = W().Create("signalStep");
  auto& toggle = a.Add<TWC_SignalToggle>();
  toggle.signalHighlight = mark;
  toggle.trainID = 1;
  toggle.desiredState = true;
  eng::Object& b = W().Create("switchStep");
  auto& sw = b.Add<TWC_Switch>();
  sw.trainID = 2;
  eng::Object& d = W().Create("dispatchStep");
  auto& dispatch = d.Add<TWC_Dispatch>();
  dispatch.trainID = 3;
  toggle.Activate();
  sw.Activate();
  dispatch.Activate();
  // Two seconds with the train still there show that the later completion comes from its removal
  // and not from elapsed time.
  Frames(120);
  EXPECT_FALSE(toggle.Complete());
  EXPECT_FALSE(dispatch.Complete());

  // Removed at once, so the references are already empty when the next frame polls the steps.
  W().DestroyImmediate(train);
  Frames(1);
  EXPECT_TRUE(toggle.Complete());
  EXPECT_TRUE(sw.Complete());
  EXPECT_TRUE(dispatch.Complete());
}

TEST_F(TutorialLevel, DispatchWithoutAStopPlatformDoesNotMoveTheCamera) {
  auto& tm = Driver({});
  eng::Object& train = W().Create("loco");
  auto& loco = train.Add<Loco>();
  loco.drivingState = Loco::DrivingState::Default;
  tm.t3 = loco;
  eng::Object& d = W().Create("dispatchStep");
  auto& dispatch = d.Add<TWC_Dispatch>();
  eng::Object& button = W().Create("button");
  button.Add<eng::RectTransform>();
  auto& b = button.Add<eng::Button>();
  // Starts disabled so that the test can see the step enable it, which must happen even without a
  // stop platform.
  b.interactable = false;
  dispatch.trainButton = b;
  dispatch.Activate();
  Frames(120);
  EXPECT_TRUE(b.interactable);
  EXPECT_FALSE(dispatch.Complete());
  // Being served is what completes the step; the enabled button alone did not.
  loco.stationServed = true;
  Frames(1);
  EXPECT_TRUE(dispatch.Complete());
}

// The world holds no rail point at all. A step that waited for one could never end, so each of the
// three must count as complete after a frame.
TEST_F(TutorialLevel, RailPointStepsWithNoPointLeftComplete) {
  eng::Object& area = W().Create("area");
  area.Add<eng::BoxCollider>();
  eng::Object& o = W().Create("step");
  auto& move = o.Add<TWC_AmoveB>();
  move.startArea = area;
  move.goalArea = area;
  auto& rot = W().Create("rotStep").Add<TWC_Rot>();
  rot.startArea = area;
  auto& select = W().Create("selectStep").Add<TWC_SelectRP>();
  select.startArea = area;
  move.Activate();
  rot.Activate();
  select.Activate();
  Frames(1);
  EXPECT_TRUE(move.Complete());
  EXPECT_TRUE(rot.Complete());
  EXPECT_TRUE(select.Complete());
}

TEST_F(TutorialLevel, PauseNoticeShowsInSlowMotionOnly) {
  eng::Object& o = W().Create("pause");
  o.Add<eng::RectTransform>();
  auto& cg = o.Add<eng::CanvasGroup>();
  o.Add<T_Pause>();
  EXPECT_EQ(cg.Alpha(), 0.0f);
  // The hidden notice must not catch clicks meant for what lies under it.
  EXPECT_FALSE(cg.blocksRaycasts);
  eng::Clock::Get().SetTimeScale(0.25f);
  Frames(1);
  // Opacity is one minus the time scale: 1 - 0.25 = 0.75, and 0 at normal speed.
  EXPECT_FLOAT_EQ(cg.Alpha(), 0.75f);
  eng::Clock::Get().SetTimeScale(1);
  Frames(1);
  EXPECT_EQ(cg.Alpha(), 0.0f);
}

TEST_F(TutorialLevel, MoneyNoteGrowsFliesAndPaysFiveThousandOnce) {
  eng::Object& note = W().Create("note");
  note.Add<eng::RectTransform>();
  auto& d = note.Add<eng::Image>();
  note.Add<TweenPos>();
  eng::Object& goalO = W().Create("goal");
  goalO.Add<eng::RectTransform>();
  auto& goal = goalO.Add<eng::Image>();
  goalO.GetTransform().SetPosition({600, 700, 0});
  eng::Object& hint = W().Create("moneyHint");
  auto& sm = hint.Add<T_ShowMoney_UI>();
  sm.d = d;
  sm.goal = goal;
  // Creation ran before the fields were set; run it with them, as a scene would.
  W().DestroyImmediate(hint);
  eng::Object& hint2 = W().Create("moneyHint");
  {
    // Creation waits for the end of this block, by which time d and goal are assigned.
    eng::World::Assembly assembly(W());
    auto& s2 = hint2.Add<T_ShowMoney_UI>();
    s2.d = d;
    s2.goal = goal;
  }
  eng::Object& from = W().Create("train");
  from.GetTransform().SetPosition({100, 100, 0});
  acc->currentMoney = 0;
  T_ShowMoney_UI::sm->Play(&from);
  // Growing past twice the size takes about 0.7 s, or 42 frames.
  const int grown = FramesUntil([&] { return note.GetTransform().LocalScale().x > 2; });
  EXPECT_NEAR(grown / 60.0, 0.7, 0.05);
  // Counted from the end of the growth: the flight lasts between 25 and 60 frames, and the money
  // is booked by the time playing turns false.
  const int paid = FramesUntil([&] { return !T_ShowMoney_UI::sm->playing; });
  EXPECT_GT(paid, 25);
  EXPECT_LT(paid, 60);
  EXPECT_FLOAT_EQ(acc->currentMoney, 5000);
  EXPECT_FALSE(note.ActiveSelf());
  // Another second passes to show that the payment is not repeated.
  Frames(60);
  EXPECT_FLOAT_EQ(acc->currentMoney, 5000);
}

}  // namespace
}  // namespace tutorialtest
