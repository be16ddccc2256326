// Level 1 with the older shed panels, as the level scene assembles it: each
// panel stands by its own shed, and a trip is sent through it by touch.

#include "app_fixture.h"
#include "dispatch/train_announcer.h"
#include "engine/render/camera.h"
#include "scenes/app_scene.h"
#include "scenes/execution_order.h"
#include "scenes/level_data.h"
#include "scenes/level_scene.h"
#include "shell/game_manager.h"
#include "shell/loading_screen.h"
#include "shell/major_tom.h"
#include "track/rail_point.h"
#include "trains/loco_shed.h"
#include "trains/train_manager.h"

#include <cmath>

#include <string>

namespace {

using plovik::GameManager;
using plovik::TrainAnnouncer;

constexpr int kLevelScene = 6;

class OlderLevel : public scenetest::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    scenes::SetExecutionOrder();
    auto level = ShippedLevel("level01.json");
    ASSERT_TRUE(level);
    level->tuning.olderPanel = true;
    RegisterLevel(1, *level);
    ASSERT_TRUE(plovik::MajorTom::mt);
    plovik::MajorTom::mt->SetLanguage(1, false);
    ASSERT_TRUE(EnterScene(kLevelScene));
    ASSERT_TRUE(TapPlayUntilPlaying());
  }
  glm::vec2 OnScreen(const eng::Object& o) {
    const glm::vec3 s = eng::Camera::Main()->WorldToScreenPoint(o.GetTransform().Position());
    return {s.x, s.y};
  }
  void TapPart(TrainAnnouncer& ta, const char* path) {
    eng::Object* o = ta.GetObject().Find(path);
    ASSERT_NE(o, nullptr) << path;
    Tap(WindowCentre(*o));
    Frames(30);
  }
};

TEST_F(OlderLevel, EachShedsPanelStandsByItAndSendsItsTripByTouch) {
  const auto panels = World().FindComponents<TrainAnnouncer>(true);
  ASSERT_EQ(panels.size(), 2u) << "one older panel per shed";
  ASSERT_NE(panels[0]->parentS.Get(), panels[1]->parentS.Get());
  TrainAnnouncer* queued = nullptr;
  for (int i = 0; i < 60 * 30 && !queued; ++i) {
    Frames(1);
    for (TrainAnnouncer* ta : panels)
      if (ta->panelState == TrainAnnouncer::PanelState::Base) queued = ta;
  }
  ASSERT_NE(queued, nullptr) << "no trip was queued";
  Frames(60);  // the follower settles
  Shot("older_panel_level");
  // Each panel is nearer its own shed's exit than the other shed's.
  for (TrainAnnouncer* ta : panels) {
    TrainAnnouncer* other = ta == panels[0] ? panels[1] : panels[0];
    ASSERT_FALSE(ta->parentS->prp.empty());
    const glm::vec2 at = WindowCentre(ta->GetObject());
    const glm::vec2 own = OnScreen(ta->parentS->prp.front()->GetObject());
    const glm::vec2 far = OnScreen(other->parentS->prp.front()->GetObject());
    EXPECT_LT(std::abs(at.x - own.x), std::abs(at.x - far.x)) << ta->parentS->GetObject().Name();
  }

  auto& tm = *plovik::TrainManager::tm;
  const std::size_t trains = tm.locos.size();
  TapPart(*queued, "Body/Base");
  EXPECT_EQ(queued->panelState, TrainAnnouncer::PanelState::List);
  Shot("older_panel_level_list");
  TapPart(*queued, "Body/List/Position0");
  EXPECT_EQ(queued->panelState, TrainAnnouncer::PanelState::Send);
  TapPart(*queued, "Body/SendButtons/Send");
  Frames(60);
  EXPECT_EQ(tm.locos.size(), trains + 1) << "the picked trip leaves its shed";
}

}  // namespace
