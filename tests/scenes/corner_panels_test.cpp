// In play, every shed's trip panel stays within reach of a finger: the money
// corner, the power-up bar, the play menu and the build/play switch never lie
// over its trips, no two panels showing trips lie over one another, and no
// panel showing trips lies over a rail switch the player has to throw, nor
// does such a switch reach off the screen, on any shipped level and at
// narrow, usual and wide screens.

#include "app_fixture.h"
#include "dispatch/train_announcer.h"
#include "dispatch/train_announcer2.h"
#include "engine/physics/collider.h"
#include "engine/platform/app.h"
#include "engine/platform/assets.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/screen_bounds.h"
#include "engine/ui/ui_system.h"
#include "scenes/app_scene.h"
#include "scenes/execution_order.h"
#include "scenes/level_scene.h"
#include "shell/game_manager.h"
#include "shell/loading_screen.h"
#include "shell/major_tom.h"
#include "track/switch.h"
#include "trains/loco_shed.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr int kMaxLevels = 25;
/// Trips queue and leave over time: the panels are looked at every two
/// seconds for the first forty of play.
constexpr int kLooks = 20;
constexpr int kLookFrames = 2 * 60;

struct Screen {
  const char* name;
  glm::ivec2 size;
};
const Screen kUsual{"1280x800", {1280, 800}};
const Screen kNarrow{"800x480", {800, 480}};
const Screen kWide{"2560x1080", {2560, 1080}};

bool Within(const eng::Object& o, const eng::Object& root) {
  for (const eng::Object* p = &o; p; p = p->Parent())
    if (p == &root) return true;
  return false;
}

using Box = eng::ClipRect;

Box BoxOf(const eng::Object& o) { return eng::ScreenBounds(*o.Get<eng::RectTransform>()); }

/// The screen box a finger aims at to throw a switch: its touch box as the
/// camera draws it. False when the switch has none.
bool TapBoxOf(const plovik::Switch& s, Box& out) {
  const eng::Camera* cam = eng::Camera::Main();
  if (!cam || !s.bc) return false;
  const eng::Transform& tf = s.bc->GetObject().GetTransform();
  const glm::vec3 c = s.bc->Centre(), h = s.bc->Size() * 0.5f;
  bool first = true;
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 corner = c + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    const glm::vec2 p = glm::vec2(cam->WorldToScreenPoint(tf.TransformPoint(corner)));
    out = first ? Box{p, p} : Box{glm::min(out.min, p), glm::max(out.max, p)};
    first = false;
  }
  return true;
}

/// Drawn at all: no fading group above it has gone fully transparent.
bool Shown(const eng::Object& o) {
  for (const eng::Object* p = &o; p; p = p->Parent())
    if (const eng::CanvasGroup* g = p->Get<eng::CanvasGroup>()) {
      if (g->Alpha() <= 0) return false;
      if (g->ignoreParentGroups) return true;
    }
  return true;
}

class CornerPanels : public scenetest::AppFixture, public ::testing::WithParamInterface<std::tuple<int, Screen>> {
 protected:
  void SetUp() override { Open(std::get<1>(GetParam()).size); }

  /// Opens the level from the main menu as a player does and presses Play.
  bool Play(int number) {
    scenes::SetExecutionOrder();
    const std::string file = fmt::format("level{:02}.json", number);
    RegisterLevel(number, file);
    // The host's welcome, then the layout is drawn in and Play is offered.
    return EnterScene(number + kLevelOffset) && TapPlayUntilPlaying();
  }

  /// Every trip button on show, checked against the play interface: a
  /// finger on it must press it, and no piece of the interface may lie over
  /// it where the player would have to find it underneath. Panels showing
  /// trips must keep clear of one another.
  std::vector<std::string> Covered(int& seen) {
    std::vector<const eng::Object*> panels;
    std::vector<std::pair<std::string, Box>> cards;
    std::vector<const eng::Object*> trips;
    for (plovik::TrainAnnouncer2* ta : World().FindComponents<plovik::TrainAnnouncer2>()) {
      panels.push_back(&ta->GetObject());
      const eng::Object* row = ta->GetObject().Find("Buttons");
      const eng::CanvasGroup* shown = row ? row->Get<eng::CanvasGroup>() : nullptr;
      if (!shown || shown->Alpha() < 0.5f) continue;  // nothing queued: hidden, and no touch stops there
      if (const eng::Object* card = ta->GetObject().Find("Card"))
        cards.emplace_back(ta->parentS ? ta->parentS->GetObject().Name() : "?", BoxOf(*card));
      for (int i = 0; i < 3; ++i)
        if (const eng::Object* trip = row->Find("Trip" + std::to_string(i))) trips.push_back(trip);
    }
    const auto inPanel = [&](const eng::Object& o) {
      return std::any_of(panels.begin(), panels.end(), [&](const eng::Object* p) { return Within(o, *p); });
    };
    std::vector<const eng::Graphic*> pieces;
    for (const char* root : {"MoneyCorner", "PlayGroup", "BuildPlaySwitch"})
      if (eng::Object* r = World().FindObject(root))
        for (eng::Graphic* g : r->GetAllInChildren<eng::Graphic>())
          if (g->IsActiveAndEnabled() && !inPanel(g->GetObject()) && Shown(g->GetObject()) && g->color.w > 0)
            pieces.push_back(g);
    std::vector<std::string> out;
    for (const eng::Object* trip : trips) {
      const Box box = BoxOf(*trip);
      const glm::vec2 at = (box.min + box.max) * 0.5f;
      const eng::Graphic* hit = app->GetUi().Raycast(at);
      // A panel still fading in takes no touch yet; panels over one another
      // are found below.
      if (hit && !inPanel(hit->GetObject()))
        out.push_back(fmt::format("{} at ({:.0f}, {:.0f}) is pressed through to {}", trip->Name(), at.x, at.y,
                                  hit->GetObject().Name()));
      for (const eng::Graphic* g : pieces)
        if (eng::Overlap(box, BoxOf(g->GetObject())))
          out.push_back(
              fmt::format("{} at ({:.0f}, {:.0f}) lies under {}", trip->Name(), at.x, at.y, g->GetObject().Name()));
    }
    for (std::size_t i = 0; i < cards.size(); ++i)
      for (std::size_t j = i + 1; j < cards.size(); ++j)
        if (eng::Overlap(cards[i].second, cards[j].second))
          out.push_back(fmt::format("the panels of {} and {} lie over one another",
                                    std::min(cards[i].first, cards[j].first),
                                    std::max(cards[i].first, cards[j].first)));
    // A switch the player throws must stay in reach while the sheds near it
    // show trips, as sending them is when it is needed: a finger aimed at
    // the middle of its touch box must not land on a panel, and no part of
    // the box may lie off the screen, where a finger cannot reach it.
    const glm::vec2 screen = glm::vec2(app->GetWindow().DrawableSize());
    for (const auto& s : plovik::GameManager::gm->switches) {
      Box tap;
      if (!s || s->showMapping.size() < 2 || !TapBoxOf(*s, tap)) continue;
      const glm::vec2 aim = (tap.min + tap.max) * 0.5f;
      const glm::vec3 at = s->GetTransform().Position();
      if (glm::any(glm::lessThan(tap.min, glm::vec2(0))) || glm::any(glm::greaterThan(tap.max, screen)))
        out.push_back(
            fmt::format("the switch at ({:.0f}, {:.0f}) reaches off the screen: ({:.0f}, {:.0f}) to "
                        "({:.0f}, {:.0f}) of {:.0f}x{:.0f}",
                        at.x, at.z, tap.min.x, tap.min.y, tap.max.x, tap.max.y, screen.x, screen.y));
      for (const auto& [shed, card] : cards)
        if (glm::all(glm::greaterThan(aim, card.min)) && glm::all(glm::lessThan(aim, card.max)))
          out.push_back(fmt::format("the switch at ({:.0f}, {:.0f}) lies under the panel of {}", at.x, at.z, shed));
    }
    seen += static_cast<int>(trips.size());
    return out;
  }
};

TEST_P(CornerPanels, EveryShedsPanelCanBeTappedInPlay) {
  const int level = std::get<0>(GetParam());
  if (!std::filesystem::exists(eng::AssetPath(fmt::format("levels/level{:02}.json", level))))
    GTEST_SKIP() << "level " << level << " is not shipped";
  ASSERT_TRUE(Play(level));
  std::set<std::string> faults;
  int seen = 0;
  for (int look = 0; look < kLooks; ++look) {
    Frames(kLookFrames);
    const auto& gm = *plovik::GameManager::gm;
    if (gm.won || gm.lost || gm.gameMode != plovik::GameManager::GameMode::play) break;  // trains left unsent
    for (auto& f : Covered(seen)) faults.insert(std::move(f));
  }
  EXPECT_GT(seen, 0) << "no shed panel showed a trip";
  std::string lines;
  for (const auto& f : faults) lines += "\n  " + f;
  EXPECT_TRUE(lines.empty()) << "level " << level << " at " << std::get<1>(GetParam()).name << ":" << lines;
}

/// The player opens the play menu's column as play starts and leaves it
/// open: no trip may be hidden behind it.
class OpenPlayMenu : public CornerPanels {};

TEST_P(OpenPlayMenu, AnOpenedPlayMenuNeverLiesOverATrip) {
  const int level = std::get<0>(GetParam());
  ASSERT_TRUE(Play(level));
  eng::Object* corner = World().FindObject("Pause");
  ASSERT_TRUE(corner && corner->Parent());
  eng::Object* list = corner->Parent()->Find("PlayMenuList");  // folded: found through its group
  ASSERT_TRUE(list);
  Frames(kLookFrames);  // the menu fades in
  Tap(WindowCentre(*corner));
  Frames(1);
  ASSERT_TRUE(list->ActiveSelf()) << "the corner button opens the column";
  std::set<std::string> faults;
  int seen = 0;
  for (int look = 0; look < kLooks; ++look) {
    Frames(kLookFrames);
    const auto& gm = *plovik::GameManager::gm;
    if (gm.won || gm.lost || gm.gameMode != plovik::GameManager::GameMode::play) break;
    const int before = seen;
    for (auto& f : Covered(seen)) faults.insert(std::move(f));
    if (before == 0 && seen > 0) Shot("play_menu_first_trips");
  }
  EXPECT_GT(seen, 0) << "no shed panel showed a trip";
  EXPECT_TRUE(list->ActiveSelf()) << "the column stayed open throughout";
  std::string lines;
  for (const auto& f : faults) lines += "\n  " + f;
  EXPECT_TRUE(lines.empty()) << "level " << level << " with the play menu open:" << lines;
}

std::string Name(const ::testing::TestParamInfo<std::tuple<int, Screen>>& info) {
  std::string screen = std::get<1>(info.param).name;
  for (char& c : screen)
    if (c == 'x') c = '_';
  return fmt::format("level{:02}_{}", std::get<0>(info.param), screen);
}

INSTANTIATE_TEST_SUITE_P(Screens, CornerPanels,
                         ::testing::Combine(::testing::Range(1, kMaxLevels + 1),
                                            ::testing::Values(kUsual, kNarrow, kWide)),
                         Name);
// Level 1's east shed shows its trips beside the column.
INSTANTIATE_TEST_SUITE_P(Level1, OpenPlayMenu, ::testing::Combine(::testing::Values(1), ::testing::Values(kUsual)),
                         Name);

}  // namespace
