// Level 1 with the older shed panels, as the level scene assembles it: each
// panel stands by its own shed, and a trip is sent through it by touch.

#include "app_fixture.h"
#include "dispatch/train_announcer.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "scenes/app_scene.h"
#include "scenes/execution_order.h"
#include "scenes/level_data.h"
#include "scenes/level_scene.h"
#include "shell/game_manager.h"
#include "shell/loading_screen.h"
#include "shell/major_tom.h"
#include "track/rail_point.h"
#include "track/switch.h"
#include "trains/loco_shed.h"
#include "trains/train_manager.h"

#include <algorithm>
#include <cmath>

#include <string>

namespace {

using plovik::GameManager;
using plovik::TrainAnnouncer;

class OlderLevel : public scenetest::AppFixture {
 protected:
  /// The shipped level with the older panels, entered and played.
  void Enter(int number, const std::string& file) {
    scenes::SetExecutionOrder();
    auto level = ShippedLevel(file);
    ASSERT_TRUE(level);
    level->tuning.olderPanel = true;
    RegisterLevel(number, *level);
    ASSERT_TRUE(plovik::MajorTom::mt);
    plovik::MajorTom::mt->SetLanguage(1, false);
    ASSERT_TRUE(EnterScene(number + kLevelOffset));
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
  ASSERT_NO_FATAL_FAILURE(Enter(1, "level01.json"));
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

namespace {

// On a level with four sheds and switches by their exits, each collapsed
// panel is a paper note by its shed that leaves the switches in sight, with
// its count written on a dark pin.
TEST_F(OlderLevel, CollapsedPanelsArePaperNotesByTheirShedsClearOfTheSwitches) {
  ASSERT_NO_FATAL_FAILURE(Enter(14, "level14.json"));
  const auto panels = World().FindComponents<TrainAnnouncer>(true);
  ASSERT_EQ(panels.size(), 4u) << "one older panel per shed";
  const auto collapsed = [&] {
    return std::all_of(panels.begin(), panels.end(),
                       [](const TrainAnnouncer* ta) { return ta->panelState == TrainAnnouncer::PanelState::Base; });
  };
  for (int i = 0; i < 60 * 60 && !collapsed(); ++i) Frames(1);
  ASSERT_TRUE(collapsed()) << "every shed queues a trip";
  Frames(60);  // the followers settle
  Shot("older_panel_notes");
  const eng::PixelImage img = app->GetRenderer().ReadPixels();
  const float height = static_cast<float>(app->GetWindow().DrawableSize().y);
  GameManager& gm = *GameManager::gm;
  ASSERT_EQ(gm.switches.size(), 8u);
  for (TrainAnnouncer* ta : panels) {
    const std::string shed = ta->parentS->GetObject().Name();
    eng::Object* note = ta->GetObject().Find("Body/Base");
    ASSERT_TRUE(note);
    glm::vec2 c[4];
    note->Get<eng::RectTransform>()->ScreenCorners(c);
    // By its shed: near the exit it follows, nearer than any other shed's.
    const glm::vec2 mid = (c[0] + c[2]) * 0.5f;
    const float own = glm::distance(mid, OnScreen(ta->parentS->prp.front()->GetObject()));
    EXPECT_LT(own, 0.25f * height) << shed;
    for (const auto& s : gm.locoSheds)
      if (s && s.Get() != ta->parentS.Get() && !s->prp.empty()) {
        EXPECT_LT(own, glm::distance(mid, OnScreen(s->prp.front()->GetObject()))) << shed;
      }
    // No switch under it or at its edge, where the switch's blades run.
    constexpr float kBlades = 32;
    for (const auto& sw : gm.switches) {
      if (!sw) continue;
      const glm::vec2 at = OnScreen(sw->GetObject());
      EXPECT_FALSE(at.x > c[0].x - kBlades && at.x < c[2].x + kBlades && at.y > c[0].y - kBlades &&
                   at.y < c[2].y + kBlades)
          << shed << "'s note covers the switch at " << at.x << "," << at.y;
    }
    // Paper: mostly light, where the old disc was dark; the count's pin dark.
    const glm::ivec2 lo = glm::clamp(glm::ivec2(c[0]) + 8, glm::ivec2(0), img.size - 1);
    const glm::ivec2 hi = glm::clamp(glm::ivec2(c[2]) - 8, lo, img.size - 1);
    int light = 0;
    int all = 0;
    for (int y = lo.y; y <= hi.y; ++y)
      for (int x = lo.x; x <= hi.x; ++x) {
        const glm::ivec4 p = img.Pixel(x, y);
        light += (p.x + p.y + p.z) / 3 > 170;
        ++all;
      }
    ASSERT_GT(all, 500) << shed;
    EXPECT_GT(light, all / 2) << shed << "'s note: " << light << " light pixels of " << all;
    eng::Object* pinned = note->Find("Counter/Pin");
    if (!pinned) {
      ADD_FAILURE() << shed << "'s count has no pin";
      continue;
    }
    glm::vec2 pin[4];
    pinned->Get<eng::RectTransform>()->ScreenCorners(pin);
    const glm::ivec2 pinLo = glm::clamp(glm::ivec2(pin[0]) + 4, glm::ivec2(0), img.size - 1);
    const glm::ivec2 pinHi = glm::clamp(glm::ivec2(pin[2]) - 4, pinLo, img.size - 1);
    int dark = 0;
    int pinAll = 0;
    for (int y = pinLo.y; y <= pinHi.y; ++y)
      for (int x = pinLo.x; x <= pinHi.x; ++x) {
        const glm::ivec4 p = img.Pixel(x, y);
        dark += (p.x + p.y + p.z) / 3 < 100;
        ++pinAll;
      }
    EXPECT_GT(dark, pinAll / 3) << shed << ": the white count stands on a dark pin";
    EXPECT_EQ(ta->trainCounter->color, glm::vec4(1)) << "the count is white";
  }
}

}  // namespace
