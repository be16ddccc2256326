/*
 * Checks the train panel, which acts on a tapped train or shows its state, and the guide, which
 * draws a trip as up to three arrows: goal, connection and destination. ExtraObjects builds both,
 * with a start shed at x = -150 and an end shed at x = 150. Train, Trip and Station then make the
 * records a test needs, and those stay inactive so that only the panel and the guide change
 * anything. Fades and fills are timed by counting frames, 60 to the second.
 */
#include "dispatch/train_panel.h"
#include "dispatch/tg_arrow.h"
#include "dispatch/tg_marker.h"
#include "dispatch/train_guide.h"
#include "dispatch_fixture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "shell/game_manager.h"
#include "toolkit/cg_menu.h"
#include "toolkit/follow_object.h"
#include "trains/loco.h"
#include "trains/loco_shed.h"
#include "trains/platform.h"
#include "trains/scheduler.h"
#include "trains/train_manager.h"
#include "trains/train_weaver.h"

#include <memory>

namespace dispatchtest {
namespace {

using plovik::Loco;
using plovik::LocoShed;
using plovik::Platform;
using plovik::Scheduler;
using plovik::TGArrow;
using plovik::TrainGuide;
using plovik::TrainPanel;
using State = Loco::DrivingState;

class TrainUiTest : public DispatchTest {
 protected:
  eng::Ref<TrainPanel> panel;
  eng::Ref<TrainGuide> guide;
  eng::Ref<LocoShed> start, end;

  void ExtraObjects() override {
    DispatchTest::ExtraObjects();
    world.Create("TrainManager").Add<plovik::TrainManager>();
    eng::Object& p = world.Create("TrainPanel");
    p.Add<eng::RectTransform>();
    p.Add<eng::CanvasGroup>().SetAlpha(0);
    p.Add<plovik::FollowObject>();
    auto& tp = p.Add<TrainPanel>();
    eng::Object& bar = world.Create("Bar", &p.GetTransform());
    tp.fillBar = &bar.Add<eng::Image>();
    tp.boardingLine = &bar;
    // The list holds the addresses of the panel's own fields, so each of the five gets its own new
    // object.
    for (auto* o :
         {&tp.interactionButton, &tp.turnButton, &tp.hourglassBoarding, &tp.arrowBoardingG, &tp.arrowBoardingR})
      *o = &world.Create("Control", &p.GetTransform());
    // The views are indexed by position. The boarding test expects view 2 to fade in and view 0 to
    // stay dark, so the order of this list matters.
    for (int i = 0; i < 5; ++i) {
      eng::Object& v = world.Create("View", &p.GetTransform());
      tp.stateCGs.push_back(&v.Add<eng::CanvasGroup>());
    }
    panel = &tp;

    eng::Object& g = world.Create("Guide");
    g.Add<eng::CanvasGroup>();
    g.Add<plovik::CGMenu>();
    auto& tg = g.Add<TrainGuide>();
    // Builds one arrow under the guide. The Image must be of the Filled type because the tests
    // follow an arrow's growth through its fill amount.
    auto arrow = [&](const char* name) {
      eng::Object& a = world.Create(name, &g.GetTransform());
      a.Add<eng::RectTransform>();
      a.Add<eng::CanvasGroup>();
      a.Add<eng::Image>().type = eng::ImageType::Filled;
      return eng::Ref<TGArrow>(&a.Add<TGArrow>());
    };
    tg.goal = arrow("Goal");
    tg.connection = arrow("Connection");
    tg.destination = arrow("Destination");
    eng::Object& m = world.Create("Marker", &g.GetTransform());
    m.Add<eng::RectTransform>();
    m.Add<eng::CanvasGroup>();
    m.Add<plovik::CGMenu>();
    tg.marker = &m.Add<plovik::TGMarker>();
    guide = &tg;

    // Loops over the addresses of the two references so that the loop can assign them, and
    // compares the address to choose the name.
    for (auto* shed : {&start, &end}) {
      eng::Object& s = world.Create(shed == &start ? "Start" : "End");
      s.SetActive(false);  // position only
      *shed = &s.Add<LocoShed>();
    }
    start->GetTransform().SetPosition({-150, 0, 0});
    end->GetTransform().SetPosition({150, 0, 0});
  }

  // meshID 2 matters to the colour test: the guide's arrow for such a train is expected in
  // colors[2].
  Loco& Train(State s, glm::vec3 at = glm::vec3(0.0f)) {
    eng::Object& o = world.Create("Train");
    o.SetActive(false);  // a bare train record: its own rules stay still
    o.SetLayer(11);
    o.GetTransform().SetPosition(at);
    auto& l = o.Add<Loco>();
    l.drivingState = s;
    l.meshID = 2;
    l.selected = true;
    return l;
  }
  // With a stop the trip goes by way of that platform; with null it runs straight from shed to
  // shed. The weaver shares ownership of the trip, so the trip outlives this call. Both sheds must
  // exist already, since they are dereferenced here.
  plovik::TrainWeaver& Trip(Platform* stop) {
    auto trip = stop ? std::make_shared<Scheduler::Trip>(*start, *stop, end.Get(), 4, false)
                     : std::make_shared<Scheduler::Trip>(*start, end.Get(), 4, false);
    eng::Object& o = world.Create("Weaver");
    o.SetActive(false);
    auto& w = o.Add<plovik::TrainWeaver>();
    w.t = trip;
    return w;
  }
  /// A platform along x from -30 to 30, anchors and track ends at its ends.
  Platform& Station(bool bufferNearStart) {
    eng::Object& o = world.Create("Platform");
    o.SetActive(false);
    auto& p = o.Add<Platform>();
    for (float x : {-30.0f, 30.0f}) {
      eng::Object& a = world.Create("Anchor", &o.GetTransform());
      a.GetTransform().SetPosition({x, 0, 0});
      p.tripAnchors.push_back(&a);
    }
    // Cleared first so that the list holds exactly the four track ends added below.
    p.rcPos.clear();
    // Even entries lie at x = -36, towards the start shed, and odd ones at x = 36. The first
    // buffer flag below goes with the first entry, so setting it blocks the near end.
    for (float x : {-36.0f, 36.0f, -36.0f, 36.0f}) {
      eng::Object& r = world.Create("TrackEnd", &o.GetTransform());
      r.GetTransform().SetPosition({x, 0, 4});
      p.rcPos.push_back(&r);
    }
    p.buffers = {bufferNearStart, false, false, false};
    return p;
  }
};

TEST_F(TrainUiTest, WithoutThePanelATapActsOnTheTrainByItsState) {
  struct Case {
    State before;
    float speed;
    State after;
  };
  // The two BufferStop rows enclose the speed limit: at 0.15 the tap changes nothing, at 0.05 the
  // train counts as stopped and becomes ready. A train in Default is left alone. Each row uses a
  // new train, so no state carries over.
  for (const Case c :
       {Case{State::Waiting, 0, State::Boarding}, Case{State::ReadyForDeparture, 0, State::Default},
        Case{State::BufferStop, 0.15f, State::BufferStop}, Case{State::BufferStop, 0.05f, State::ReadyForDeparture},
        Case{State::EBrake, 0, State::Default}, Case{State::Default, 20, State::Default}}) {
    Loco& l = Train(c.before);
    l.currentSpeed = c.speed;
    panel->SetUpLoco(l);
    EXPECT_EQ(l.drivingState, c.after) << static_cast<int>(c.before) << " at " << c.speed;
    EXPECT_FALSE(panel->l) << "the panel-less form keeps no train";
  }
}

TEST_F(TrainUiTest, ThePanelFormShowsBoardingProgressAndFollowsByZoom) {
  panel->usePanel = true;
  Loco& l = Train(State::Boarding);
  l.baseBoardingTime = 2;
  l.boardingTime = 1;
  C().orthographicSize = 230;
  panel->SetUpLoco(l);
  EXPECT_EQ(panel->l.Get(), &l);
  Frame();
  // 1 of 2 boarding seconds gives a fill of 0.5, and the bar's red and green both stand at 0.5 at
  // that point.
  EXPECT_FLOAT_EQ(panel->fillBar->FillAmount(), 0.5f);
  EXPECT_EQ(panel->fillBar->color, glm::vec4(0.5f, 0.5f, 0, 1));
  EXPECT_TRUE(panel->arrowBoardingG->ActiveSelf());
  EXPECT_FALSE(panel->hourglassBoarding->ActiveSelf());
  auto* fo = panel->GetObject().Get<plovik::FollowObject>();
  EXPECT_NEAR(fo->offset.x, 30, 1e-4);
  EXPECT_NEAR(fo->offset.z, 30, 1e-4);
  Run(30);
  EXPECT_GT(panel->stateCGs[2]->Alpha(), 0.9f) << "the boarding view fades in";
  EXPECT_EQ(panel->stateCGs[0]->Alpha(), 0);
}

TEST_F(TrainUiTest, AJustTurnedTrainCannotBeDeselectedForAQuarterSecond) {
  panel->usePanel = true;
  Loco& l = Train(State::Default);
  panel->SetUpLoco(l);
  // While this flag is set, Hide keeps the selected train. It clears by itself: 10 frames are
  // about 0.17 s and leave it set, 20 frames are about 0.33 s and pass the quarter second.
  panel->trainJustTurned = true;
  panel->Hide();
  EXPECT_EQ(panel->l.Get(), &l);
  Run(10);
  EXPECT_TRUE(panel->trainJustTurned);
  Run(10);
  EXPECT_FALSE(panel->trainJustTurned);
  panel->Hide();
  EXPECT_FALSE(panel->l);
}

TEST_F(TrainUiTest, AThroughTripShowsOneGreyArrowFromShedToShed) {
  auto& w = Trip(nullptr);
  guide->ShowTrip(w.t);
  EXPECT_EQ(guide->trp, w.t);
  EXPECT_EQ(guide->destination->start.Get(), &start->GetObject());
  EXPECT_EQ(guide->destination->goal.Get(), &end->GetObject());
  EXPECT_EQ(guide->destination->i->color, guide->colors[5]);
  EXPECT_FALSE(guide->goal->start);
  // At speed 2, 15 frames (0.25 s) fill about half the arrow, and 35 frames (0.58 s) are enough to
  // fill it.
  Run(15);
  EXPECT_LT(guide->destination->i->FillAmount(), 1);
  Run(20);
  EXPECT_FLOAT_EQ(guide->destination->i->FillAmount(), 1) << "speed 2 fills in half a second";
  // Together with the 35 frames above this makes 695 frames, or about 11.6 s, just past the 11.3 s
  // after which the route fades.
  Run(11 * 60);
  EXPECT_FALSE(guide->cgm->show) << "a trip's route fades after 11.3 s";
  EXPECT_EQ(guide->trp, w.t) << "and stays the trip last shown";
}

TEST_F(TrainUiTest, ATripEntersThePlatformAtTheEndNearItsStartShed) {
  Platform& p = Station(false);
  auto& w = Trip(&p);
  guide->ShowTrip(w.t);
  // The start shed at x = -150 is 120 from the anchor at -30 and 180 from the one at 30, so the
  // route enters at anchor 0, crosses the platform and leaves from anchor 1.
  EXPECT_EQ(guide->goal->goal.Get(), p.tripAnchors[0].Get());
  EXPECT_EQ(guide->connection->start.Get(), p.tripAnchors[0].Get());
  EXPECT_EQ(guide->connection->goal.Get(), p.tripAnchors[1].Get());
  EXPECT_EQ(guide->destination->start.Get(), p.tripAnchors[1].Get());
}

TEST_F(TrainUiTest, ABufferStopAtTheNearEndSendsTheRouteToTheFarEnd) {
  Platform& p = Station(true);
  auto& w = Trip(&p);
  guide->ShowTrip(w.t);
  // The train cannot come in through the blocked end, so it enters at anchor 1 and also leaves
  // from there.
  EXPECT_EQ(guide->goal->goal.Get(), p.tripAnchors[1].Get());
  EXPECT_EQ(guide->destination->start.Get(), p.tripAnchors[1].Get());
}

TEST_F(TrainUiTest, ATrainWithoutAStopShowsOneArrowToItsExitInItsColour) {
  Loco& l = Train(State::Default, {0, 0, 60});
  auto& w = Trip(nullptr);
  // The guide reaches the trip, and so the exit shed, through the train's weaver. trp stays empty
  // because a train is shown here, not a trip.
  l.parentWeaver = &w;
  guide->ShowTrain(l);
  EXPECT_FALSE(guide->trp);
  EXPECT_EQ(guide->destination->start.Get(), &l.GetObject());
  EXPECT_EQ(guide->destination->goal.Get(), &end->GetObject());
  EXPECT_EQ(guide->destination->i->color, guide->colors[2]);
  // 90 frames are 1.5 s, just past the 1.3 s limit.
  Run(90);
  EXPECT_FALSE(guide->cgm->show) << "a train's route fades after 1.3 s";
}

TEST_F(TrainUiTest, AnArrowFromATrainIsShortenedByZoom) {
  Loco& l = Train(State::Default);
  guide->destination->ShowConnection(l.GetObject(), end->GetObject(), guide->colors[0]);
  struct Case {
    float size, allowance;
  };
  // The three values lie on one line, (280 - size) * 50 / 280. Size 120 gives 160 * 50 / 280 =
  // 28.57, and above 280 the result turns negative, as with -21.43 at 400.
  for (const Case c : {Case{400, -21.43f}, Case{120, 28.57f}, Case{260, 3.57f}}) {
    C().orthographicSize = c.size;
    EXPECT_NEAR(guide->destination->CamScale(), c.allowance, 0.01f) << c.size;
  }
  guide->destination->ShowConnection(start->GetObject(), end->GetObject(), guide->colors[0]);
  EXPECT_EQ(guide->destination->CamScale(), 0) << "only arrows that start at a train";
}

}  // namespace
}  // namespace dispatchtest
