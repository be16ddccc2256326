// The track and build interface of a level played through touches: drawing
// from an open end, the point's menu, the toolbar and the way into play.

#include "app_fixture.h"
#include "construction/arch_line.h"
#include "construction/architect.h"
#include "construction/build_helper.h"
#include "construction/build_manager.h"
#include "construction/build_menu.h"
#include "construction/layout_manager.h"
#include "construction/layout_text.h"
#include "construction/save_reminder.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/storage/files.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "menus/ui_vis_mgr.h"
#include "scenes/build_interface.h"
#include "scenes/execution_order.h"
#include "scenes/level_scene.h"
#include "scenes/track_templates.h"
#include "scenes/widgets.h"
#include "shell/accounting.h"
#include "shell/game_manager.h"
#include "shell/prefs.h"
#include "toolkit/igui.h"
#include "track/grid_vis_circle.h"
#include "track/rail_point.h"
#include "track/rail_segment.h"
#include "track/rp_connector.h"
#include "track/rp_menu.h"
#include "track/segment_panel.h"
#include "track/signal.h"
#include "track/signal_build.h"
#include "track/signal_panel.h"
#include "track/switch.h"
#include "track/switch_bottom_line.h"
#include "track/switch_line.h"
#include "track_lay.h"
#include "tutorial/tutorial_manager.h"

#include <cmath>

namespace {

using plovik::BuildManager;
using plovik::GameManager;

// Sets up a level with its camera, track network, build toolbar and layout screens, then drives it
// by feeding finger events at window positions. Tests lay fixed track directly through the build
// manager and do the rest by Tap, Drag or Finger, stepping frames in between so that the game can
// react.
class TrackTouch : public scenetest::AppFixture {
 protected:
  // The order matters: the level is filled in before the scene is assembled from it, build mode is
  // set before the first frame, and the start dialog is dismissed last. A failed ASSERT in here
  // also keeps the test's body from running.
  void SetUp() override {
    AppFixture::SetUp();
    scenes::SetExecutionOrder();
    level.surfaceHeight = 0;
    level.area = {{-120, -75}, {120, -75}, {120, 75}, {-120, 75}};
    eng::World& w = World();
    {
      eng::World::Assembly a(w);
      w.Create("UIVisMgr").Add<plovik::UIVisMgr>();
      scenes::AddLevelState(w, level);
      scenes::AddGameCamera(w, level);
      eng::Canvas& canvas = scenes::widgets::Canvas(w, "LevelUI", 10);
      // The in-game canvas root, as the level's frame sets it up.
      canvas.GetObject().Add<eng::RectTransform>();
      canvas.GetObject().Add<plovik::IGUI>();
      scenes::TrackSceneOptions o;
      o.playArea = level.area;
      o.canvas = &canvas;
      scenes::AddTrackNetwork(w, o);
      scenes::AddBuildInterface(w, canvas);
      scenes::AddLayoutScreens(w, canvas);
    }
    gm = GameManager::gm.Get();
    ASSERT_TRUE(gm);
    gm->gameMode = GameManager::GameMode::build;
    Frames(3);
    bm = BuildManager::bm.Get();
    ASSERT_TRUE(bm);
    // The start dialog greets the player; keep the (empty) track.
    Frames(60);
    // The 60 frames before this give the dialog time to come up; its button is then pressed like a
    // player would.
    Tap(WindowCentre(ButtonNamed("keep").GetObject()));
    ASSERT_FALSE(ButtonNamed("keep").GetObject().ActiveInHierarchy());
  }

  // Turns a world point into a touch position. The camera counts y from the bottom and touches
  // count it from the top, so y is flipped: in a window 720 high, a screen y of 700 becomes 20. It
  // goes through the main camera as it stands at the call, so moving the camera makes earlier
  // results stale.
  glm::vec2 Window(glm::vec3 world) {
    glm::vec3 s = eng::Camera::Main()->WorldToScreenPoint(world);
    return {s.x, static_cast<float>(app->GetWindow().DrawableSize().y) - s.y};
  }
  /// Opens the layout menu from the toolbar, types the name and saves.
  void SaveThroughTheMenu(const std::string& name) {
    // A fatal assertion here ends this helper but not the test that called it, so callers wrap the
    // call in ASSERT_NO_FATAL_FAILURE.
    Tap(WindowCentre(ButtonNamed("layouts").GetObject()));
    Frames(30);
    ASSERT_TRUE(plovik::LayoutManager::lm->GetObject().ActiveInHierarchy()) << "the toolbar opens the layout menu";
    Tap(WindowCentre(*World().FindObject("nameField")));
    eng::InputEvent typed;
    typed.type = eng::InputEventType::Text;
    // Copies at most one character less than the event's buffer holds, so a longer name would be
    // cut.
    name.copy(typed.text, sizeof(typed.text) - 1);
    app->Feed(typed);
    Frames(2);
    Tap(WindowCentre(ButtonNamed("save").GetObject()));
    // Four seconds at 60 frames a second, long enough for the success note to pass and the menu to
    // close.
    Frames(4 * 60);
  }
  // Feeds one event for finger 0 and steps no frame, so the caller decides how long the finger
  // rests at each place.
  void Finger(eng::InputEventType type, glm::vec2 at) {
    eng::InputEvent e;
    e.type = type;
    e.finger = 0;
    e.position = at;
    app->Feed(e);
  }
  /// Finger down at from, moved in steps to to, lifted; the price is read just before the lift.
  float Drag(glm::vec3 from, glm::vec3 to, int steps = 20) {
    // The three frames after the press let it register before the first move. With the default 20
    // steps a drag takes 36 frames in all.
    Finger(eng::InputEventType::FingerDown, Window(from));
    Frames(3);
    for (int i = 1; i <= steps; ++i) {
      // The last step has i equal to steps, so the finger ends exactly at the target. One frame
      // follows each move, so the game sees a stroke rather than a jump.
      Finger(eng::InputEventType::FingerMove, Window(glm::mix(from, to, static_cast<float>(i) / steps)));
      Frames(1);
    }
    Frames(3);
    // Has to be read while the finger is still down, as this is the price of the piece being
    // drawn. Without an accounting object it is 0.
    float price = plovik::Accounting::acc ? plovik::Accounting::acc->dollarDelta : 0;
    Finger(eng::InputEventType::FingerUp, Window(to));
    Frames(10);
    return price;
  }
  eng::Button& ButtonNamed(const std::string& name) {
    // The search takes in inactive buttons too: SetUp looks up \"keep\" again after its dialog has
    // gone. The first match wins when several share a name, as the layout list's entries may.
    for (eng::Button* b : World().FindComponents<eng::Button>(true))
      if (b->GetObject().Name() == name) return *b;
    // A function that returns a reference cannot use ASSERT, so the failure is recorded and some
    // other button is returned to let the test run on. Later failures in the same test may just
    // follow from this one.
    ADD_FAILURE() << "no button " << name;
    return *World().FindComponent<eng::Button>(true);
  }
  /// The remove button of a floating panel.
  eng::Button& RemoveButton(eng::Component& panel) {
    // Takes the first button found below the panel, so a panel that gains another button ahead of
    // its remove button would need a lookup by name.
    eng::Button* b = panel.GetObject().GetInChildren<eng::Button>(true);
    if (!b) {
      ADD_FAILURE() << "no remove button on " << panel.GetObject().Name();
      return *World().FindComponent<eng::Button>(true);
    }
    return *b;
  }
  // Skips entries that test false, so tests compare what is still there rather than the list's
  // length.
  int Live(const auto& list) const {
    int n = 0;
    for (const auto& r : list)
      if (r) ++n;
    return n;
  }

  scenes::LevelData level;
  GameManager* gm = nullptr;
  BuildManager* bm = nullptr;
};

TEST_F(TrackTouch, DrawingFromAnOpenEndPricesTheRailAndSelectsItsNewEnd) {
  bm->CreateRailSegment({-100, 0, 0}, {-40, 0, 0}, true, false);
  Frames(10);
  ASSERT_EQ(Live(gm->railSegments), 1);
  const float price = Drag({-40, 0, 0}, {20, 0, 0});
  // That is 100 a unit, shown as a negative change in money. The margin of 600 allows for about
  // six units of difference in where the drawn end settles.
  EXPECT_NEAR(price, -6000, 600) << "about 60 units of rail";
  EXPECT_EQ(Live(gm->railSegments), 2);
  ASSERT_TRUE(bm->currentRP) << "the new end is selected";
  EXPECT_NEAR(bm->currentRP->GetTransform().Position().x, 20, 3);
  EXPECT_FALSE(bm->currentRP->ShowsOk()) << "an open end shows the error mark";
  ASSERT_TRUE(plovik::RPMenu::m);
  Frames(2);
  EXPECT_GT(plovik::RPMenu::m->cg->Alpha(), 0.5f) << "the point's menu is open";
  // Next to its point, on screen.
  const glm::vec2 menuAt = WindowCentre(plovik::RPMenu::m->GetObject());
  const glm::vec2 pointAt = Window(bm->currentRP->GetTransform().Position());
  EXPECT_LT(glm::distance(menuAt, pointAt), 400) << menuAt.x << "," << menuAt.y;
  EXPECT_GT(menuAt.x, 0);
  EXPECT_GT(menuAt.y, 0);
  Shot("track_touch_drawn");

  // A short drag is refused: the rail vanishes on release.
  plovik::RailPoint* end = bm->currentRP.Get();
  // The start and target are both worked out before the finger goes down, so the drag is 12 units
  // long even if the selection changes during it.
  Drag(end->GetTransform().Position(), end->GetTransform().Position() + glm::vec3(12, 0, 0));
  Frames(5);
  EXPECT_EQ(Live(gm->railSegments), 2);
}

TEST_F(TrackTouch, HoldingAMoveArrowForThreeSecondsNudgesThePointAboutEightyUnits) {
  bm->CreateRailSegment({-100, 0, 0}, {-60, 0, 0}, true, false);
  Frames(10);
  Drag({-60, 0, 0}, {0, 0, 0});
  ASSERT_TRUE(bm->currentRP);
  plovik::RailPoint* rp = bm->currentRP.Get();
  const glm::vec3 start = rp->GetTransform().Position();
  Frames(2);
  // The arrows come up in move mode, so this press has to come before the search for where move_1
  // stands.
  Tap(WindowCentre(ButtonNamed("rp_arrow").GetObject()));
  ASSERT_TRUE(rp->move) << "the menu's move button starts move mode";
  Frames(2);
  const glm::vec2 arrow = WindowCentre(ButtonNamed("move_1").GetObject());
  Finger(eng::InputEventType::FingerDown, arrow);
  // 180 frames are three seconds. The finger stays still on the arrow, so the movement comes from
  // holding alone.
  Frames(180);
  Finger(eng::InputEventType::FingerUp, arrow);
  Frames(2);
  const glm::vec3 moved = rp->GetTransform().Position() - start;
  // With an even ramp to a full speed of 40 units a second, the first two seconds cover 40 units
  // and the third covers another 40. The margin of 12 takes up the frames around the press.
  EXPECT_NEAR(moved.x, 80, 12) << "+x for three seconds, speeding up over two";
  EXPECT_NEAR(moved.z, 0, 0.5f);
}

// Heading of a forward axis in degrees, clockwise from +z seen from above.
float Heading(glm::vec3 f) { return glm::degrees(std::atan2(f.x, f.z)); }
// Signed turn by the shorter way round, so crossing the back of the circle does no harm: from 170
// to -170 the plain difference is -340, and the remainder gives 20.
float Turned(float from, float to) { return std::remainder(to - from, 360.0f); }

TEST_F(TrackTouch, HoldingATurnArrowTurnsThePointAndAnEndOutsideTheBandTurnsBack) {
  bm->CreateRailSegment({-100, 0, 0}, {-60, 0, 0}, true, false);
  Frames(10);
  Drag({-60, 0, 0}, {0, 0, 0});
  ASSERT_TRUE(bm->currentRP);
  plovik::RailPoint* rp = bm->currentRP.Get();
  // With a single rail on the point, that rail alone decides which turns are accepted.
  ASSERT_EQ(rp->AttachedSegments().size(), 1u);
  plovik::RailSegment* rail = rp->AttachedSegments()[0];
  Frames(2);
  // The button named rp_restart is the one that starts turning, as the next check shows.
  Tap(WindowCentre(ButtonNamed("rp_restart").GetObject()));
  ASSERT_TRUE(rp->rotate) << "the menu's turn button starts turn mode";
  EXPECT_FALSE(rp->move);
  Frames(2);
  Shot("track_touch_turn");
  // A straight 60-unit piece takes an end turned up to 33 degrees either way.
  struct Hold {
    const char* arrow;
    int frames;
    float duringHold;  // degrees, clockwise, from the heading before the press
    // Whether the turn should survive the lift; if not, the point should go back to its heading
    // from before the press.
    bool kept;
  };
  // The rows build on each other: a kept turn is the starting heading of the next row, a refused
  // one is not. The last row holds for 80 frames, or 1.33 seconds, which at 20 degrees per second
  // squared gives half of 20 * 1.78, about 17.8 degrees.
  const Hold holds[] = {
      {"rot_cw", 60, 10, true},       // one second of the ramp (20 deg/s^2): 10 degrees
      {"rot_cw", 120, 40, false},     // two seconds: 40 more, 50 in all, past the band
      {"rot_ccw", 80, -17.8f, true},  // back through straight to 7.8 the other way
  };
  // The heading last kept. It moves on after an accepted turn and stays put after a refused one,
  // so both the held and the final turn are measured from it.
  float heading = Heading(rp->GetTransform().Forward());
  for (const Hold& h : holds) {
    SCOPED_TRACE(std::string(h.arrow) + " for " + std::to_string(h.frames) + " frames");
    const glm::vec2 at = WindowCentre(ButtonNamed(h.arrow).GetObject());
    Finger(eng::InputEventType::FingerDown, at);
    Frames(h.frames);
    // Measured before the lift, while even a turn that is about to be refused still shows on the
    // point.
    const float held = Turned(heading, Heading(rp->GetTransform().Forward()));
    EXPECT_NEAR(held, h.duringHold, 2.5f);
    EXPECT_EQ(rail->ShowsError(), !h.kept) << "the rail shows its verdict while turning";
    EXPECT_EQ(rp->GetTransform().Position(), glm::vec3(0, 0, 0)) << "turning does not move the point";
    Finger(eng::InputEventType::FingerUp, at);
    Frames(2);
    const float after = Turned(heading, Heading(rp->GetTransform().Forward()));
    if (h.kept) {
      EXPECT_NEAR(after, held, 0.5f) << "a turn within the band is kept";
      heading = Heading(rp->GetTransform().Forward());
    } else {
      // A tighter margin than for a kept turn, since going back should restore the old heading
      // itself and not one near it.
      EXPECT_NEAR(after, 0, 0.01f) << "a turn outside the band goes back";
      EXPECT_FALSE(rail->ShowsError()) << "and the rail loses the error look";
    }
    ASSERT_EQ(Live(gm->railSegments), 2) << "no track is lost";
    EXPECT_TRUE(rp->rotate) << "turn mode stays on for the next press";
  }
  // The rail's end follows the point's turned axis.
  const glm::vec3 end = rail->meshSpline->GetSpline().Point(1).position;
  // Point 1 is the rail's end at the turned point, which must still sit at the origin.
  EXPECT_NEAR(glm::distance(end, glm::vec3(0, 0, 0)), 0, 0.01f);
  EXPECT_EQ(plovik::Accounting::acc ? plovik::Accounting::acc->dollarDelta : 0, 0) << "turning is free";
}

TEST_F(TrackTouch, TheForcedSignalButtonPlacesASignalAtATouchWithoutTheGauge) {
  bm->CreateRailSegment({-100, 0, 0}, {100, 0, 0}, true, false);
  Frames(10);
  eng::Button& toggle = ButtonNamed("signals");
  eng::Image* bg = toggle.GetObject().Get<eng::Image>();
  ASSERT_TRUE(bg);
  Tap(WindowCentre(toggle.GetObject()));
  ASSERT_TRUE(bm->forceSignalBuild);
  // Remembered while the mode is on, to be compared with the button's look once it is off.
  const auto greenLook = bg->sprite.texture;
  ASSERT_TRUE(plovik::SignalBuild::sb);
  eng::CanvasGroup* gauge = plovik::SignalBuild::sb->GetObject().Get<eng::CanvasGroup>();
  ASSERT_TRUE(gauge);

  const glm::vec2 at = Window({20, 0, 0});
  Finger(eng::InputEventType::FingerDown, at);
  // Two frames are far too short for a normal hold to start a signal, so one that appears now
  // comes from the forced mode.
  Frames(2);
  EXPECT_EQ(Live(gm->signals), 1) << "the touch places a signal at once";
  EXPECT_EQ(gauge->Alpha(), 0) << "no hold gauge";
  Finger(eng::InputEventType::FingerUp, at);
  Frames(10);
  ASSERT_EQ(Live(gm->signals), 1) << "lifted on the track, it stays";
  plovik::Signal* signal = nullptr;
  // The count was just checked to be one, so the loop finds that signal wherever it stands in the
  // list.
  for (const auto& s : gm->signals)
    if (s) signal = s.Get();
  ASSERT_TRUE(signal->rs) << "it stands on the track";
  EXPECT_NEAR(signal->GetTransform().Position().x, 20, 4);
  ASSERT_TRUE(plovik::SignalPanel::sp);
  EXPECT_GT(plovik::SignalPanel::sp->cg->Alpha(), 0.5f) << "the placed signal is selected";
  bool drawn = false;
  // One enabled renderer among the signal's children is enough; others may be off.
  for (eng::MeshRenderer* r : signal->GetObject().GetAllInChildren<eng::MeshRenderer>()) drawn = drawn || r->Enabled();
  EXPECT_TRUE(drawn) << "the signal is drawn";
  Shot("track_touch_forced_signal");

  // A touch on the signal selects it rather than placing another.
  Tap(Window(signal->GetTransform().Position()));
  Frames(10);
  EXPECT_EQ(Live(gm->signals), 1);
  // Compared with the pointer from before the tap, so a signal removed and placed anew would not
  // pass.
  EXPECT_EQ(bm->currentSignal.Get(), signal);

  Tap(WindowCentre(toggle.GetObject()));
  EXPECT_FALSE(bm->forceSignalBuild);
  EXPECT_NE(bg->sprite.texture, greenLook) << "the button shows the mode is off";
  // This spot lies on the same fixed track, which runs from -100 to 100, so it is the mode and not
  // a lack of track that keeps a signal away.
  Tap(Window({-50, 0, 0}));
  Frames(10);
  EXPECT_EQ(Live(gm->signals), 1) << "with the mode off a short touch places nothing";
}

TEST_F(TrackTouch, ASelectedPointGetsADashedRingThatBuildsUpAndGoesWithTheSelection) {
  bm->CreateRailSegment({-100, 0, 0}, {-60, 0, 0}, true, false);
  Frames(10);
  Drag({-60, 0, 0}, {0, 0, 0});
  ASSERT_TRUE(bm->currentRP);
  plovik::RailPoint* rp = bm->currentRP.Get();
  auto* ring = rp->GetObject().GetInChildren<plovik::GridVisCircle>(true);
  ASSERT_TRUE(ring);
  ASSERT_EQ(ring->lines.size(), 20u);
  // Counts dashes that are really on show; one whose parent is inactive does not count.
  const auto shown = [&] {
    int n = 0;
    for (const auto& d : ring->lines) n += d && d->ActiveInHierarchy() ? 1 : 0;
    return n;
  };
  // Twenty dashes in 40 frames leaves two frames for each.
  Frames(40);
  EXPECT_EQ(shown(), 20) << "one dash per step until the ring is whole";
  const glm::vec3 centre = ring->GetTransform().Position();
  for (const auto& d : ring->lines) {
    const glm::vec3 out = d->GetTransform().Position() - centre;
    EXPECT_NEAR(glm::length(glm::vec2(out.x, out.z)), 8, 0.01f) << "on a circle of radius 8";
    // The dot product is 0 for a dash exactly along the circle and grows with the sine of its
    // tilt; 0.18 is the sine of a little over ten degrees. The absolute value lets a dash point
    // either way round.
    EXPECT_LT(std::abs(glm::dot(glm::normalize(out), d->GetTransform().Forward())), 0.18f)
        << "each dash lies along the circle, give or take ten degrees";
  }
  // Close up on the point for the picture.
  eng::Camera& cam = *eng::Camera::Main();
  const float size = cam.orthographicSize;
  const glm::vec3 camAt = cam.GetTransform().Position();
  cam.orthographicSize = 20;
  cam.GetTransform().SetPosition({centre.x, camAt.y, centre.z});
  Frames(1);
  Shot("track_touch_ring");
  // The view has to be put back before the next tap, because Window converts through this camera
  // and the tapped point is 50 units off in z, far outside the close-up.
  cam.orthographicSize = size;
  cam.GetTransform().SetPosition(camAt);
  Tap(Window({60, 0, 50}));
  Frames(2);
  ASSERT_FALSE(bm->currentRP) << "a tap on bare paper deselects";
  Frames(40);
  EXPECT_EQ(shown(), 0) << "the ring goes dash by dash";
}

TEST_F(TrackTouch, DrawingFromOneFixedEndToAnotherJoinsThemThroughANewMiddlePoint) {
  bm->CreateRailSegment({-100, 0, 0}, {-60, 0, 0}, true, false);
  bm->CreateRailSegment({100, 0, 0}, {40, 0, 0}, true, false);
  Frames(10);
  // Two separate pieces with two ends each; the gap between them runs from x = -60 to x = 40.
  ASSERT_EQ(Live(gm->railPoints), 4);
  Drag({-60, 0, 0}, {40, 0, 0});
  Frames(10);
  EXPECT_EQ(Live(gm->railPoints), 5) << "a new point between the two fixed ends";
  // The two fixed pieces and the two new ones that meet at the middle point.
  EXPECT_EQ(Live(gm->railSegments), 4) << "joined by two pieces";
  EXPECT_EQ(Live(gm->switches), 0);
  for (const auto& s : gm->railSegments)
    if (s) {
      EXPECT_FALSE(s->ShowsError());
    }
  // Every end but the two outer ones is joined.
  int open = 0;
  // A connector without rail segments is an open end. A joined point has none, so whatever is left
  // must come from x = -100 and x = 100.
  for (const auto& p : gm->railPoints)
    if (p)
      for (const auto& c : p->connectors) open += c->railSegments.empty() ? 1 : 0;
  EXPECT_EQ(open, 2);
}

TEST_F(TrackTouch, InPlayATapThrowsTheSwitchAndShowsItsRouteAndATapTurnsASignalRed) {
  scenetest::LayForkedLine(*app, *bm);
  ASSERT_EQ(Live(gm->switches), 1);
  plovik::Switch* sw = nullptr;
  for (const auto& s : gm->switches)
    if (s) sw = s.Get();
  // A signal on the approach, placed with the forced-signal tool.
  Tap(WindowCentre(ButtonNamed("signals").GetObject()));
  // On the drawn piece between the fixed track's end at x = -60 and the fork at 0.
  Tap(Window({-30, 0, 0}));
  // The tool is turned off again so that later taps on the track do not place more signals.
  Tap(WindowCentre(ButtonNamed("signals").GetObject()));
  ASSERT_EQ(Live(gm->signals), 1);
  plovik::Signal* signal = nullptr;
  for (const auto& s : gm->signals)
    if (s) signal = s.Get();

  Tap(WindowCentre(ButtonNamed("buildPlay").GetObject()));
  Frames(30);
  // The track is unsaved, so the toolbar's button brings up the save reminder, and it is the
  // reminder's own button that starts play.
  Tap(WindowCentre(ButtonNamed("play").GetObject()));
  ASSERT_EQ(gm->gameMode, GameManager::GameMode::play);
  Frames(60);
  EXPECT_FALSE(signal->red) << "green at the start of play";
  ASSERT_EQ(sw->showMapping.size(), 2u) << "both routes drawn";
  ASSERT_TRUE(sw->bl && sw->tl);
  EXPECT_EQ(sw->currentSegmentID, 0);
  const glm::vec3 at = sw->GetTransform().Position();
  // Route 0 is set at the start, so the first tap goes to 1 and the second returns to 0. The two
  // passes show that the switch goes both ways.
  for (int expected : {1, 0}) {
    SCOPED_TRACE("to route " + std::to_string(expected));
    Tap(Window(at));
    EXPECT_EQ(sw->currentSegmentID, expected) << "a tap throws the switch";
    EXPECT_EQ(sw->tl->ShownMesh(), sw->bl->ShownMesh()) << "both lines show the set route";
    int blinks = 0;
    bool was = sw->bl->RendererOn();
    // 75 frames are a second and a quarter, so the blinking has ended by the time the last check
    // wants the line off.
    for (int i = 0; i < 75; ++i) {
      Frames(1);
      // Counts changes between on and off, so one full blink adds two.
      blinks += sw->bl->RendererOn() != was ? 1 : 0;
      was = sw->bl->RendererOn();
    }
    EXPECT_GE(blinks, 3) << "the ground line blinks for a second";
    EXPECT_FALSE(sw->bl->RendererOn());
  }
  Tap(Window(signal->GetTransform().Position()));
  EXPECT_TRUE(signal->red) << "a tap turns the signal red";
  Shot("track_touch_play_throws");
  Tap(Window(signal->GetTransform().Position()));
  EXPECT_FALSE(signal->red) << "and green again";
}

TEST_F(TrackTouch, TheOffsetToggleStoresItsChoiceAndShowsIt) {
  auto& store = plovik::Prefs::Store();
  eng::Button& offset = ButtonNamed("offset");
  ASSERT_TRUE(plovik::BuildMenu::bm);
  const auto before = bm->offsetMode;
  Tap(WindowCentre(offset.GetObject()));
  EXPECT_NE(bm->offsetMode, before);
  // The fallback of -1 matches neither choice, so a setting that was not stored fails the check.
  EXPECT_EQ(store.GetInt("offsetMode", -1), bm->offsetMode == BuildManager::OffsetMode::top ? 1 : 0);
  // The picture after the first press; the second press must change it again.
  const auto shown = plovik::BuildMenu::bm->offsetImage->sprite.texture;
  Tap(WindowCentre(offset.GetObject()));
  EXPECT_EQ(bm->offsetMode, before);
  EXPECT_EQ(store.GetInt("offsetMode", -1), before == BuildManager::OffsetMode::top ? 1 : 0);
  EXPECT_NE(plovik::BuildMenu::bm->offsetImage->sprite.texture, shown);
}

TEST_F(TrackTouch, PlayAfterBuildingAsksToSaveThenPlaysAndTheToolbarFadesAway) {
  bm->CreateRailSegment({-100, 0, 0}, {-40, 0, 0}, true, false);
  Frames(10);
  // This stroke is what makes the track unsaved; without a change there would be nothing for the
  // reminder to ask about.
  Drag({-40, 0, 0}, {20, 0, 0});
  ASSERT_TRUE(plovik::SaveReminder::sr);
  Tap(WindowCentre(ButtonNamed("buildPlay").GetObject()));
  EXPECT_TRUE(plovik::SaveReminder::sr->IsShowing()) << "unsaved track: the reminder asks first";
  EXPECT_EQ(gm->gameMode, GameManager::GameMode::build);
  Frames(30);
  Tap(WindowCentre(ButtonNamed("play").GetObject()));
  EXPECT_EQ(gm->gameMode, GameManager::GameMode::play);
  // The toolbar goes inactive once its fade is over, so the check has to wait for it.
  Frames(45);
  EXPECT_FALSE(plovik::BuildMenu::bm->GetObject().ActiveSelf()) << "the toolbar fades out, then goes";
  Shot("track_touch_play");
}

TEST_F(TrackTouch, InATutorialPlayAfterBuildingGoesStraightIntoPlay) {
  // The one difference from the test before: with a tutorial manager in the world, the same press
  // on the same unsaved track skips the reminder.
  World().Create("Tutorial").Add<plovik::TutorialManager>();
  Frames(2);
  bm->CreateRailSegment({-100, 0, 0}, {-40, 0, 0}, true, false);
  Frames(10);
  Drag({-40, 0, 0}, {20, 0, 0});
  Tap(WindowCentre(ButtonNamed("buildPlay").GetObject()));
  EXPECT_FALSE(plovik::SaveReminder::sr->IsShowing()) << "unsaved track, but the tutorial asks nothing";
  EXPECT_EQ(gm->gameMode, GameManager::GameMode::play);
}

TEST_F(TrackTouch, ThePointsMenuStepsBackWhileTheLayoutMenuOrTheReminderCoversTheBoard) {
  bm->CreateRailSegment({-100, 0, 0}, {-40, 0, 0}, true, false);
  Frames(10);
  Drag({-40, 0, 0}, {20, 0, 0});
  ASSERT_TRUE(bm->currentRP);
  plovik::RPMenu& menu = *plovik::RPMenu::m;
  const auto menuShown = [&] { return menu.cg->Alpha() > 0.5f; };
  Frames(2);
  ASSERT_TRUE(menuShown());
  // Checked apart from the alpha, since a group that cannot be seen can still catch touches meant
  // for what lies over it.
  const auto menuTakesTouches = [&] { return menu.cg->blocksRaycasts || menu.cg->interactable; };

  Tap(WindowCentre(ButtonNamed("layouts").GetObject()));
  Frames(30);
  ASSERT_TRUE(plovik::LayoutManager::lm->GetObject().ActiveInHierarchy());
  EXPECT_FALSE(menuShown()) << "no half of it beside the layout menu";
  EXPECT_FALSE(menuTakesTouches());
  Tap(WindowCentre(ButtonNamed("exit").GetObject()));
  Frames(30);
  EXPECT_TRUE(menuShown()) << "back with the point, which is still selected";

  Tap(WindowCentre(ButtonNamed("buildPlay").GetObject()));
  // Two frames are enough here, so the point's menu has to give way almost at once when the
  // reminder shows.
  Frames(2);
  ASSERT_TRUE(plovik::SaveReminder::sr->IsShowing());
  EXPECT_FALSE(menuShown());
  EXPECT_FALSE(menuTakesTouches());
  Tap(WindowCentre(ButtonNamed("cancel").GetObject()));
  Frames(2);
  // Cancelling leaves the game in build mode with the point still selected, so its menu returns.
  EXPECT_TRUE(menuShown());
}

TEST_F(TrackTouch, TheLayoutListKeepsOnePitchAndScrollsToTheLastOfManySavedLayouts) {
  const std::vector<std::string> names{"one", "two", "three", "four", "five"};
  eng::Files* files = plovik::Prefs::Data();
  ASSERT_TRUE(files);
  // Writes the index straight to storage instead of saving five layouts by hand. It has to be
  // there before the menu opens, because the list is built on opening.
  ASSERT_TRUE(files->WriteText(plovik::LayoutIndex::IndexFileName(0), plovik::LayoutIndex::IndexText(names, 0)));
  plovik::LayoutManager& lm = *plovik::LayoutManager::lm;
  Tap(WindowCentre(ButtonNamed("layouts").GetObject()));
  Frames(30);
  ASSERT_EQ(lm.buttons.size(), 6u) << "the new entry and five saved ones";
  // Works out the position anew at each call, which matters because scrolling moves the entries.
  // Index 0 is the new entry, and 1 to 5 are the saved ones.
  const auto entryAt = [&](std::size_t i) { return WindowCentre(lm.buttons[i]->GetObject()); };
  // The built-in entry is not among the buttons, so it is fetched by itself; it stands between the
  // new entry and the first saved one.
  const glm::vec2 fresh = entryAt(0), official = WindowCentre(*lm.officialButton), first = entryAt(1);
  EXPECT_NEAR(official.y - fresh.y, first.y - official.y, 1) << "the built-in entry on the saved ones' pitch";
  EXPECT_NEAR(entryAt(2).y - first.y, first.y - official.y, 1);

  // The fifth lies below the list: out of reach until the list is pushed up.
  Tap(entryAt(5));
  EXPECT_NE(lm.currentID, 5);
  const glm::vec2 grip = entryAt(2);
  Finger(eng::InputEventType::FingerDown, grip);
  Frames(2);
  for (int k = 1; k <= 20; ++k) {
    // Window y grows downwards, so taking away 20 a frame pushes the list up, 400 in all, which is
    // also where the finger is lifted.
    Finger(eng::InputEventType::FingerMove, grip - glm::vec2(0, 20.0f * static_cast<float>(k)));
    Frames(1);
  }
  Finger(eng::InputEventType::FingerUp, grip - glm::vec2(0, 400));
  // Lets the list come to rest, so that the fifth entry's position is still right when the tap
  // lands.
  Frames(60);
  Tap(entryAt(5));
  EXPECT_EQ(lm.currentID, 5) << "the last saved layout, scrolled into the list";
  Shot("track_touch_layouts_scrolled");

  // Opened again, the list is built anew and nothing of the old one stays.
  const std::size_t entries = lm.contentParentTransform->GetTransform().ChildCount();
  Tap(WindowCentre(ButtonNamed("exit").GetObject()));
  Frames(30);
  Tap(WindowCentre(ButtonNamed("layouts").GetObject()));
  Frames(30);
  // Entries left over from the first opening would make this count larger.
  EXPECT_EQ(lm.contentParentTransform->GetTransform().ChildCount(), entries);
}

TEST_F(TrackTouch, TheLayoutMenuOpensAgainWithTheEmptyNameASaveWouldUse) {
  bm->CreateRailSegment({-100, 0, 0}, {-40, 0, 0}, true, false);
  Frames(10);
  Drag({-40, 0, 0}, {20, 0, 0});
  plovik::LayoutManager& lm = *plovik::LayoutManager::lm;
  // Looks the field up at each call, so no reference is held while the menu closes and opens.
  const auto field = [&]() -> eng::InputField& { return *World().FindObject("nameField")->Get<eng::InputField>(); };
  ASSERT_NO_FATAL_FAILURE(SaveThroughTheMenu("first"));
  ASSERT_EQ(lm.GetSavedNames(), std::vector<std::string>{"first"});
  ASSERT_FALSE(lm.GetObject().ActiveInHierarchy());

  Tap(WindowCentre(ButtonNamed("layouts").GetObject()));
  Frames(30);
  EXPECT_EQ(field().GetText(), "") << "no stale name that Save would not use";
  Tap(WindowCentre(ButtonNamed("new").GetObject()));
  // Saving with no name typed must be refused, and the field's background turns pale red to say
  // so.
  Tap(WindowCentre(ButtonNamed("save").GetObject()));
  Frames(2);
  EXPECT_EQ(lm.inputBG->color, glm::vec4(1, 0.8f, 0.8f, 1)) << "a name is asked for, as the empty field shows";
}

TEST_F(TrackTouch, TheAutomaticSignalsButtonSignalsEveryFork) {
  scenetest::LayForkedLine(*app, *bm);
  ASSERT_EQ(Live(gm->switches), 1);
  // Laying the fork places no signals by itself, so those counted below come from the button.
  ASSERT_EQ(Live(gm->signals), 0);
  Tap(WindowCentre(ButtonNamed("autoSignals").GetObject()));
  Frames(5);
  EXPECT_GE(Live(gm->signals), 2) << "signals on the tracks at the fork";
  for (const auto& s : gm->signals)
    if (s) {
      EXPECT_TRUE(s->rs) << "every signal stands on a track";
    }
}

TEST_F(TrackTouch, DrawingShowsTheCursorAndGuideLinesThatPullTheEndAndInkMarks) {
  bm->CreateRailSegment({-100, 0, 0}, {-40, 0, 0}, true, false);
  // A second line whose ends both lie at z = 60, to give the guide lines something to line up
  // with.
  bm->CreateRailSegment({-100, 0, 60}, {-60, 0, 60}, true, false);
  Frames(10);
  ASSERT_TRUE(plovik::Architect::a);
  ASSERT_TRUE(plovik::BuildHelper::bh);
  eng::Object& cursor = *plovik::BuildHelper::bh->all;
  EXPECT_FALSE(cursor.ActiveSelf()) << "no cursor before drawing";
  // The target stops 1.5 short of z = 60, so an end found at 60 must have been pulled there.
  const glm::vec3 from(-40, 0, 0), to(10, 0, 58.5f);
  // The steps of a drag are spelled out because Drag lifts the finger, and the cursor and guide
  // lines have to be checked while it is still down.
  Finger(eng::InputEventType::FingerDown, Window(from));
  Frames(3);
  for (int i = 1; i <= 20; ++i) {
    Finger(eng::InputEventType::FingerMove, Window(glm::mix(from, to, static_cast<float>(i) / 20)));
    Frames(1);
  }
  Frames(10);
  ASSERT_TRUE(bm->building);
  EXPECT_TRUE(cursor.ActiveSelf()) << "the cursor follows the drawn end";
  EXPECT_TRUE(plovik::BuildHelper::bh->arrow->ActiveSelf());
  int shown = 0, inked = 0;
  for (const auto& line : plovik::Architect::a->archLines)
    if (line && line->showing) {
      ++shown;
      for (const auto& dash : line->lineObjs) inked += dash && dash->ActiveSelf() ? 1 : 0;
    }
  EXPECT_GE(shown, 2) << "lines along z = 60 from both points level with the end";
  EXPECT_GT(inked, 5) << "the lines are revealed dash by dash";
  ASSERT_TRUE(bm->currentRailSegment && bm->currentRailSegment->meshSpline);
  // Point 1 is the end being drawn. The margin of 0.01 is far below the 1.5 that the finger is
  // off, so the finger's own position would fail.
  EXPECT_NEAR(bm->currentRailSegment->meshSpline->GetSpline().Point(1).position.z, 60, 0.01f)
      << "the end is pulled onto the guide line";
  Shot("track_touch_guides");
  Finger(eng::InputEventType::FingerUp, Window(to));
  Frames(30);
  EXPECT_FALSE(cursor.ActiveSelf()) << "put away once the finger is lifted";
  for (const auto& line : plovik::Architect::a->archLines)
    if (line) {
      EXPECT_FALSE(line->showing);
    }
  EXPECT_GT(Live(plovik::Architect::a->decoLines), 0) << "the lines on show are inked as pencil marks";
}

TEST_F(TrackTouch, HoldingOnATrackShowsTheGaugeUnderTheFingerUntilTheSignalClings) {
  bm->CreateRailSegment({-100, 0, 0}, {100, 0, 0}, true, false);
  Frames(10);
  ASSERT_TRUE(plovik::SignalBuild::sb);
  eng::CanvasGroup* gauge = plovik::SignalBuild::sb->GetObject().Get<eng::CanvasGroup>();
  ASSERT_TRUE(gauge);
  EXPECT_EQ(gauge->Alpha(), 0) << "hidden before any hold";
  const glm::vec2 at = Window({10, 0, 0});
  Finger(eng::InputEventType::FingerDown, at);
  // A third of a second: the gauge is already visible, but it is not yet full.
  Frames(20);
  EXPECT_GT(gauge->Alpha(), 0.5f) << "the gauge fades in while the finger is held";
  EXPECT_LT(glm::distance(WindowCentre(plovik::SignalBuild::sb->GetObject()), at), 8) << "under the finger";
  // With the 20 before them these make 80 frames of holding, enough to fill the gauge.
  Frames(60);
  EXPECT_EQ(Live(gm->signals), 1) << "a full gauge starts a signal";
  Finger(eng::InputEventType::FingerUp, at);
  Frames(30);
  EXPECT_EQ(gauge->Alpha(), 0) << "the gauge fades out once the finger is lifted";
  EXPECT_EQ(Live(gm->signals), 1) << "lifted on the track, the signal stays";

  // The placed signal is selected; its panel's button removes it.
  ASSERT_TRUE(bm->currentSignal);
  ASSERT_TRUE(plovik::SignalPanel::sp);
  EXPECT_GT(plovik::SignalPanel::sp->cg->Alpha(), 0.5f) << "the signal's panel is open";
  eng::Button& remove = RemoveButton(*plovik::SignalPanel::sp);
  Tap(WindowCentre(remove.GetObject()));
  Frames(3);
  EXPECT_EQ(Live(gm->signals), 0);
}

TEST_F(TrackTouch, TappingAPlayerTrackOpensItsPanelBesideItsMiddleWhoseButtonRemovesIt) {
  bm->CreateRailSegment({-100, 0, 0}, {-60, 0, 0}, true, false);
  Frames(10);
  Drag({-60, 0, 0}, {0, 0, 0});
  ASSERT_EQ(Live(gm->railSegments), 2);
  // Four units beside the middle of the fixed piece, the same offset as the tap on the player's
  // piece below, so the two differ in the kind of track and not in reach.
  Tap(Window({-80, 0, 4}));
  EXPECT_FALSE(bm->currentSegment) << "fixed track ignores the tap";
  Tap(Window({-30, 0, 4}));
  ASSERT_TRUE(bm->currentSegment) << "a tap within reach of a player's track selects it";
  Frames(30);
  ASSERT_TRUE(plovik::SegmentPanel::sp);
  eng::Button& remove = RemoveButton(*plovik::SegmentPanel::sp);
  eng::CanvasGroup* panel = plovik::SegmentPanel::sp->cg.Get();
  ASSERT_TRUE(panel);
  EXPECT_GT(panel->Alpha(), 0.5f);
  const glm::vec2 middle = Window({-30, 0, 0});
  const glm::vec2 at = WindowCentre(remove.GetObject());
  // Canvas units to window pixels, so that the expected distance holds at other window sizes.
  const float scale = World().FindComponent<eng::Canvas>(true)->ScaleFactor();
  EXPECT_NEAR(at.x - middle.x, 80 * scale, 6) << "80 canvas units right of the middle";
  EXPECT_NEAR(at.y, middle.y, 6);
  Tap(at);
  Frames(5);
  EXPECT_EQ(Live(gm->railSegments), 1) << "the panel's button removes the track";
  EXPECT_FALSE(bm->currentSegment);
  // The panel has to go with its track, or its button would act on a track that is gone.
  EXPECT_LT(panel->Alpha(), 0.5f);
}

// What a player sees of the track, independent of creation order.
struct TrackCounts {
  int points = 0, segments = 0, switches = 0, signals = 0, buffers = 0;
  // Compares all five counts, so one mismatch makes two layouts differ.
  bool operator==(const TrackCounts&) const = default;
};

TEST_F(TrackTouch, ALayoutIsSavedLoadedAndErasedThroughTheLayoutMenu) {
  // Points already marked for destruction are left out, though their entries may still be in the
  // list. Buffer stops are counted from the points that remain.
  const auto counts = [&] {
    TrackCounts c;
    for (const auto& p : gm->railPoints)
      if (p && !p->GetObject().IsMarkedForDestruction()) {
        ++c.points;
        c.buffers += p->bufferStop ? 1 : 0;
      }
    c.segments = Live(gm->railSegments);
    c.switches = Live(gm->switches);
    c.signals = Live(gm->signals);
    return c;
  };
  // A player's branch with a buffer stop and a signal, off a fixed track.
  bm->CreateRailSegment({-100, 0, 0}, {-60, 0, 0}, true, false);
  Frames(10);
  Drag({-60, 0, 0}, {0, 0, 0});
  Drag({0, 0, 0}, {60, 0, 0});
  ASSERT_TRUE(bm->currentRP);
  Frames(2);
  Tap(WindowCentre(ButtonNamed("rp_lock").GetObject()));
  ASSERT_TRUE(bm->currentRP && bm->currentRP->bufferStop) << "the menu's buffer button";
  Tap(WindowCentre(ButtonNamed("signals").GetObject()));
  Tap(Window({-30, 0, 0}));
  Tap(WindowCentre(ButtonNamed("signals").GetObject()));
  Frames(10);
  const TrackCounts built = counts();
  // In the order of the fields: points at x = -100, -60, 0 and 60, three pieces between them, no
  // switch, one signal, and buffer stops at the two outer ends.
  ASSERT_EQ(built, (TrackCounts{4, 3, 0, 1, 2})) << "the fixed track's far end has its buffer stop";

  ASSERT_TRUE(plovik::LayoutManager::lm);
  plovik::LayoutManager& lm = *plovik::LayoutManager::lm;
  ASSERT_NO_FATAL_FAILURE(SaveThroughTheMenu("my.layout"));
  eng::Files* files = plovik::Prefs::Data();
  ASSERT_TRUE(files);
  // The dot in the typed name has become an underscore; the leading 0 belongs to the file name,
  // not to the layout's name in the list.
  EXPECT_TRUE(files->Exists("0-_-my_layout.layout")) << "saved under its cleaned name";
  EXPECT_EQ(lm.GetSavedNames(), std::vector<std::string>{"my_layout"});
  EXPECT_FALSE(lm.GetObject().ActiveInHierarchy()) << "the menu closes after the success note";

  // Take the player's track away, then load it back.
  Tap(Window({-45, 0, 4}));
  Frames(20);
  ASSERT_TRUE(plovik::SegmentPanel::sp);
  Tap(WindowCentre(RemoveButton(*plovik::SegmentPanel::sp).GetObject()));
  Frames(10);
  // Makes sure that something was really removed, or the comparison after loading would prove
  // nothing.
  ASSERT_NE(counts(), built);
  Tap(WindowCentre(ButtonNamed("layouts").GetObject()));
  Frames(30);
  Tap(WindowCentre(ButtonNamed("entry").GetObject()));
  Tap(WindowCentre(ButtonNamed("load").GetObject()));
  // Loading runs over many frames. This waits up to 1800 of them, half a minute, and stops as soon
  // as the flag clears; the frames after it let the rebuilt track settle before it is counted.
  for (int i = 0; i < 30 * 60 && lm.loadingUserData; ++i) Frames(1);
  Frames(5 * 60);
  EXPECT_FALSE(lm.loadingUserData);
  EXPECT_EQ(counts(), built) << "points, segments, switches, signals and buffer stops come back";

  // Erase it: both files go.
  Tap(WindowCentre(ButtonNamed("layouts").GetObject()));
  Frames(30);
  Tap(WindowCentre(ButtonNamed("entry").GetObject()));
  eng::Object* erase = lm.GetObject().Find("side/remove");
  ASSERT_TRUE(erase);
  Tap(WindowCentre(*erase));
  Frames(5);
  EXPECT_FALSE(files->Exists("0-_-my_layout.layout"));
  EXPECT_TRUE(lm.GetSavedNames().empty());
  // With its last layout erased, the index file goes as well.
  EXPECT_FALSE(files->Exists("0.layouts"));
}

}  // namespace
