// The track and build interface of a level played through touches: drawing
// from an open end, the point's menu, the toolbar and the way into play.

#include "app_fixture.h"
#include "construction/arch_line.h"
#include "construction/architect.h"
#include "construction/build_helper.h"
#include "construction/build_manager.h"
#include "construction/build_menu.h"
#include "construction/save_reminder.h"
#include "engine/render/camera.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "scenes/build_interface.h"
#include "scenes/execution_order.h"
#include "scenes/level_scene.h"
#include "scenes/track_templates.h"
#include "scenes/widgets.h"
#include "shell/accounting.h"
#include "shell/game_manager.h"
#include "shell/prefs.h"
#include "toolkit/igui.h"
#include "track/rail_point.h"
#include "track/rail_segment.h"
#include "track/rp_menu.h"
#include "track/segment_panel.h"
#include "track/signal.h"
#include "track/signal_build.h"
#include "track/signal_panel.h"
#include "track/switch.h"

namespace {

using plovik::BuildManager;
using plovik::GameManager;

class TrackTouch : public scenetest::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    scenes::SetExecutionOrder();
    level.surfaceHeight = 0;
    level.area = {{-120, -75}, {120, -75}, {120, 75}, {-120, 75}};
    eng::World& w = World();
    {
      eng::World::Assembly a(w);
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
    Tap(WindowCentre(ButtonNamed("keep").GetObject()));
    ASSERT_FALSE(ButtonNamed("keep").GetObject().ActiveInHierarchy());
  }

  glm::vec2 Window(glm::vec3 world) {
    glm::vec3 s = eng::Camera::Main()->WorldToScreenPoint(world);
    return {s.x, static_cast<float>(app->GetWindow().DrawableSize().y) - s.y};
  }
  void Finger(eng::InputEventType type, glm::vec2 at) {
    eng::InputEvent e;
    e.type = type;
    e.finger = 0;
    e.position = at;
    app->Feed(e);
  }
  /// Finger down at from, moved in steps to to, lifted; the price is read just before the lift.
  float Drag(glm::vec3 from, glm::vec3 to, int steps = 20) {
    Finger(eng::InputEventType::FingerDown, Window(from));
    Frames(3);
    for (int i = 1; i <= steps; ++i) {
      Finger(eng::InputEventType::FingerMove, Window(glm::mix(from, to, static_cast<float>(i) / steps)));
      Frames(1);
    }
    Frames(3);
    float price = plovik::Accounting::acc ? plovik::Accounting::acc->dollarDelta : 0;
    Finger(eng::InputEventType::FingerUp, Window(to));
    Frames(10);
    return price;
  }
  eng::Button& ButtonNamed(const std::string& name) {
    for (eng::Button* b : World().FindComponents<eng::Button>(true))
      if (b->GetObject().Name() == name) return *b;
    ADD_FAILURE() << "no button " << name;
    return *World().FindComponent<eng::Button>(true);
  }
  /// The remove button of a floating panel.
  eng::Button& RemoveButton(eng::Component& panel) {
    eng::Button* b = panel.GetObject().GetInChildren<eng::Button>(true);
    if (!b) {
      ADD_FAILURE() << "no remove button on " << panel.GetObject().Name();
      return *World().FindComponent<eng::Button>(true);
    }
    return *b;
  }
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
  Tap(WindowCentre(ButtonNamed("rp_arrow").GetObject()));
  ASSERT_TRUE(rp->move) << "the menu's move button starts move mode";
  Frames(2);
  const glm::vec2 arrow = WindowCentre(ButtonNamed("move_1").GetObject());
  Finger(eng::InputEventType::FingerDown, arrow);
  Frames(180);
  Finger(eng::InputEventType::FingerUp, arrow);
  Frames(2);
  const glm::vec3 moved = rp->GetTransform().Position() - start;
  EXPECT_NEAR(moved.x, 80, 12) << "+x for three seconds, speeding up over two";
  EXPECT_NEAR(moved.z, 0, 0.5f);
}

TEST_F(TrackTouch, TheOffsetToggleStoresItsChoiceAndShowsIt) {
  auto& store = plovik::Prefs::Store();
  eng::Button& offset = ButtonNamed("offset");
  ASSERT_TRUE(plovik::BuildMenu::bm);
  const auto before = bm->offsetMode;
  Tap(WindowCentre(offset.GetObject()));
  EXPECT_NE(bm->offsetMode, before);
  EXPECT_EQ(store.GetInt("offsetMode", -1), bm->offsetMode == BuildManager::OffsetMode::top ? 1 : 0);
  const auto shown = plovik::BuildMenu::bm->offsetImage->sprite.texture;
  Tap(WindowCentre(offset.GetObject()));
  EXPECT_EQ(bm->offsetMode, before);
  EXPECT_EQ(store.GetInt("offsetMode", -1), before == BuildManager::OffsetMode::top ? 1 : 0);
  EXPECT_NE(plovik::BuildMenu::bm->offsetImage->sprite.texture, shown);
}

TEST_F(TrackTouch, PlayAfterBuildingAsksToSaveThenPlaysAndTheToolbarFadesAway) {
  bm->CreateRailSegment({-100, 0, 0}, {-40, 0, 0}, true, false);
  Frames(10);
  Drag({-40, 0, 0}, {20, 0, 0});
  ASSERT_TRUE(plovik::SaveReminder::sr);
  Tap(WindowCentre(ButtonNamed("buildPlay").GetObject()));
  EXPECT_TRUE(plovik::SaveReminder::sr->IsShowing()) << "unsaved track: the reminder asks first";
  EXPECT_EQ(gm->gameMode, GameManager::GameMode::build);
  Frames(30);
  Tap(WindowCentre(ButtonNamed("play").GetObject()));
  EXPECT_EQ(gm->gameMode, GameManager::GameMode::play);
  Frames(45);
  EXPECT_FALSE(plovik::BuildMenu::bm->GetObject().ActiveSelf()) << "the toolbar fades out, then goes";
  Shot("track_touch_play");
}

TEST_F(TrackTouch, TheAutomaticSignalsButtonSignalsEveryFork) {
  bm->CreateRailSegment({-100, 0, 0}, {-60, 0, 0}, true, false);
  Frames(10);
  bm->StartSegmentBuild({-60, 0, 0}, {0, 0, 0});
  Frames(10);
  bm->StartSegmentBuild({0, 0, 0}, {80, 0, 0});
  Frames(10);
  bm->StartSegmentBuild({0, 0, 0}, {70, 0, 50});
  Frames(10);
  ASSERT_EQ(Live(gm->switches), 1);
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
  bm->CreateRailSegment({-100, 0, 60}, {-60, 0, 60}, true, false);
  Frames(10);
  ASSERT_TRUE(plovik::Architect::a);
  ASSERT_TRUE(plovik::BuildHelper::bh);
  eng::Object& cursor = *plovik::BuildHelper::bh->all;
  EXPECT_FALSE(cursor.ActiveSelf()) << "no cursor before drawing";
  const glm::vec3 from(-40, 0, 0), to(10, 0, 58.5f);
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
  Frames(20);
  EXPECT_GT(gauge->Alpha(), 0.5f) << "the gauge fades in while the finger is held";
  EXPECT_LT(glm::distance(WindowCentre(plovik::SignalBuild::sb->GetObject()), at), 8) << "under the finger";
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
  const float scale = World().FindComponent<eng::Canvas>(true)->ScaleFactor();
  EXPECT_NEAR(at.x - middle.x, 80 * scale, 6) << "80 canvas units right of the middle";
  EXPECT_NEAR(at.y, middle.y, 6);
  Tap(at);
  Frames(5);
  EXPECT_EQ(Live(gm->railSegments), 1) << "the panel's button removes the track";
  EXPECT_FALSE(bm->currentSegment);
  EXPECT_LT(panel->Alpha(), 0.5f);
}

}  // namespace
