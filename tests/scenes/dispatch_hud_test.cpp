// The dispatch interface of a level as the scene assembles it: what is bound,
// what starts hidden, and how it looks.

#include "app_fixture.h"

#include "dispatch/event_indicator.h"
#include "dispatch/second_view_cam.h"
#include "dispatch/second_view_target.h"
#include "dispatch/tg_arrow.h"
#include "dispatch/tg_marker.h"
#include "dispatch/train_announcer.h"
#include "dispatch/train_guide.h"
#include "dispatch/train_panel.h"
#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "scenes/dispatch_hud.h"
#include "scenes/dispatch_panel.h"
#include "scenes/level_data.h"
#include "scenes/widgets.h"
#include "toolkit/info_panel.h"
#include "trains/loco_shed.h"
#include "trains/train_manager.h"

namespace {

namespace w = scenes::widgets;
using plovik::EventIndicator;
using plovik::TrainPanel;

// Builds the dispatch interface from default level data and checks what is bound, what starts
// hidden and which shed panel the level gets. Every pass calls Open for a fresh application, lets
// AddDispatchHud fill a new canvas and steps some frames before it looks. The finished parts are
// mostly reached through static pointers such as TrainPanel::tp. LooksFinished only arranges them
// and saves pictures, so their look is left to a person.
class DispatchHudTest : public scenetest::AppFixture {
 protected:
  // Belongs to the world that Open replaces, so it must be set again after each Open, by Build or
  // by the test itself.
  eng::Object* canvas = nullptr;

  // Only usePanel differs from the default level data, so two passes show the effect of that one
  // switch. The two frames let the new components run before a test reads them.
  void Build(bool usePanel) {
    World().Create("Camera").Add<eng::Camera>().clearColor = scenes::theme::kPaper;
    canvas = &w::Canvas(World(), "InGame").GetObject();
    scenes::LevelData level;
    level.tuning.usePanel = usePanel;
    scenes::AddDispatchHud(World(), *canvas, level);
    Frames(2);
  }
  // ASSERT_NE returns from this helper only: a missing group fails the test, but the caller
  // carries on.
  static void Show(eng::Object& o) {
    auto* g = o.Get<eng::CanvasGroup>();
    ASSERT_NE(g, nullptr) << o.Name();
    g->SetAlpha(1);
    g->interactable = true;
  }
};

TEST_F(DispatchHudTest, EveryFormIsBoundAndStartsHidden) {
  for (bool usePanel : {false, true}) {
    SCOPED_TRACE(usePanel ? "panel form" : "without the panel");
    // Drops the application SetUp opened, and later the first pass's, so the second pass cannot
    // find parts built by the first.
    Open({1280, 800});
    Build(usePanel);
    ASSERT_TRUE(TrainPanel::tp);
    const TrainPanel& tp = *TrainPanel::tp;
    EXPECT_EQ(tp.usePanel, usePanel);
    EXPECT_FALSE(tp.useIndicators) << "indicators stay off unless the level asks";
    EXPECT_TRUE(tp.turnButton && tp.boardingLine && tp.fillBar && tp.interactionButton);
    EXPECT_TRUE(tp.hourglassBoarding && tp.arrowBoardingG && tp.arrowBoardingR);
    EXPECT_TRUE(tp.goalPanel && tp.stationPanel);
    EXPECT_EQ(tp.stateCGs.size(), 5u);
    EXPECT_EQ(tp.GetObject().Get<eng::CanvasGroup>()->Alpha(), 0) << "authored invisible";
    EXPECT_TRUE(tp.GetObject().ActiveSelf()) << "stays active to clear its turn block";

    ASSERT_TRUE(EventIndicator::ei);
    const EventIndicator& ei = *EventIndicator::ei;
    EXPECT_EQ(ei.allImages.size(), 4u);
    EXPECT_EQ(ei.GetObject().Get<eng::Button>()->onClick.ListenerCount(), 1u);

    ASSERT_TRUE(plovik::TrainGuide::tg);
    const auto& tg = *plovik::TrainGuide::tg;
    EXPECT_TRUE(tg.goal && tg.connection && tg.destination && tg.marker);

    ASSERT_TRUE(plovik::SecondViewCam::svc && plovik::SecondViewTarget::svt);
    EXPECT_FALSE(plovik::SecondViewCam::svc->c->Enabled()) << "the magnifier sleeps until a drag";
    EXPECT_TRUE(plovik::SecondViewTarget::svt->lineRT);
  }
}

TEST_F(DispatchHudTest, LooksFinished) {
  for (glm::ivec2 size : {glm::ivec2(1280, 800), glm::ivec2(800, 480)}) {
    Open(size);
    Build(true);
    // Everything shown at once, spread over the screen, for a person to look at.
    TrainPanel& tp = *TrainPanel::tp;
    Show(tp.GetObject());
    // Offsets count from half the screen size: (640 - 380, 400 + 150) = (260, 550) at 1280x800,
    // and (20, 390) at 800x480. The station and goal panels follow at the same height, further
    // right.
    tp.GetObject().Get<eng::RectTransform>()->SetAnchoredPosition(glm::vec2(size) * 0.5f + glm::vec2(-380, 150));
    tp.stateCGs[2]->SetAlpha(1);
    tp.stateCGs[0]->SetAlpha(0);
    Show(tp.stationPanel->GetObject());
    tp.stationPanel->GetObject().Get<eng::RectTransform>()->SetAnchoredPosition(glm::vec2(size) * 0.5f +
                                                                                glm::vec2(-150, 150));
    Show(tp.goalPanel->GetObject());
    tp.goalPanel->GetObject().Get<eng::RectTransform>()->SetAnchoredPosition(glm::vec2(size) * 0.5f +
                                                                             glm::vec2(-40, 150));
    EventIndicator& ei = *EventIndicator::ei;
    Show(ei.GetObject());
    ei.GetObject().Get<eng::RectTransform>()->SetAnchoredPosition({80, 150});
    ei.waitCash->SetActive(true);
    auto& win = plovik::SecondViewTarget::svt->GetObject();
    Show(win);
    win.Get<eng::RectTransform>()->SetAnchoredPosition({300, 130});

    eng::Object& older = World().Instantiate(scenes::OlderDispatchPanelTemplate(), &canvas->GetTransform());
    auto& ta = *older.Get<plovik::TrainAnnouncer>();
    older.Get<eng::RectTransform>()->SetAnchoredPosition({-300, -150});
    eng::Object& panel =
        World().Instantiate(scenes::DispatchPanelTemplate(scenes::DispatchPanelPictures()), &canvas->GetTransform());
    // Fractions of the size keep the place in proportion: (896, 240) at 1280x800, (560, 144) at
    // 800x480.
    panel.Get<eng::RectTransform>()->SetAnchoredPosition({size.x * 0.7f, size.y * 0.3f});  // from the lower left
    Frames(1);
    ta.SetPanelState(1);
    older.Find("Body")->Get<eng::CanvasGroup>()->SetAlpha(1);
    // This panel has not been tied to a shed with Init, so its animator is given the open list's
    // number directly.
    panel.Get<eng::Animator>()->SetInteger("panelState", 2);
    // Half a second at the fixed step of 1/60 s, so that animations have moved on before the
    // picture is taken.
    Frames(30);
    Shot("dispatch_hud_" + std::to_string(size.x) + "x" + std::to_string(size.y));
  }
}

TEST_F(DispatchHudTest, TheLevelChoosesTheShedPanel) {
  for (bool older : {false, true}) {
    SCOPED_TRACE(older ? "older panel" : "three-button panel");
    Open({1280, 800});
    // The manager and both sheds stand before AddDispatchHud runs, since the panels expected below
    // belong to them. Build makes neither, so it is not used here.
    auto& tm = World().Create("TrainManager").Add<plovik::TrainManager>();
    auto& west = World().Create("West").Add<plovik::LocoShed>();
    World().Create("East").Add<plovik::LocoShed>();
    canvas = &w::Canvas(World(), "InGame").GetObject();
    scenes::LevelData level;
    level.tuning.olderPanel = older;
    scenes::AddDispatchHud(World(), *canvas, level);
    Frames(1);
    EXPECT_EQ(static_cast<bool>(tm.baseAnnouncer), !older) << "sheds make three-button panels themselves";
    const auto panels = World().FindComponents<plovik::TrainAnnouncer>(true);
    ASSERT_EQ(panels.size(), older ? 2u : 0u);
    if (older) {
      // The order in which the panels are found is left open, so either may be West's.
      EXPECT_TRUE(panels[0]->parentS.Get() == &west || panels[1]->parentS.Get() == &west);
    }
  }
}

}  // namespace
