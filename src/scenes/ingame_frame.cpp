/*
 * Lays out two canvases, the frame at sort order 20 and the pause screen at 40, and gives their
 * groups to a UIVisMgr as well as to the caller. The play group is filled here, while the build
 * and idle groups start empty for other panels. Buttons reach their handlers at click time through
 * static instances or checked handles, so a click does nothing when the target is absent. The
 * pause cards depend on their array order, which links the tween list to the contents added
 * afterwards.
 */
#include "scenes/ingame_frame.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "menus/in_game_menu.h"
#include "menus/pause_menu.h"
#include "menus/pause_menu_bg_rails.h"
#include "menus/pause_menu_shadow.h"
#include "menus/return_panel.h"
#include "menus/ui_vis_mgr.h"
#include "scenes/achievements_screen.h"
#include "scenes/theme.h"
#include "scenes/widgets.h"
#include "shell/game_manager.h"
#include "toolkit/int_text.h"
#include "toolkit/tween_pos.h"

#include <functional>

namespace scenes {
namespace {

namespace w = widgets;

/// Above the level's panels; the pause screen covers the return question.
constexpr int kFrameSortOrder = 20;
constexpr int kPauseSortOrder = 40;
/// The play menu's corner button sits flush in the top-right corner, which
/// the sheds' trip panels keep clear of in play; its list drops straight
/// below it, no wider than it, so an east shed's trips beside the edge stay
/// uncovered while the player has it open.
constexpr float kCornerButton = theme::kMinTap;
constexpr float kListIcon = theme::kMinTap;
constexpr float kListPitch = 80;
constexpr float kListEdge = kCornerButton / 2;
constexpr float kListGap = 8;

// Puts the key on the caption of a button made with empty text, and returns the same button so
// that a listener can be chained.
eng::Button& Caption(eng::Button& b, const char* key) {
  if (eng::Object* caption = b.GetObject().Find("Caption")) caption->Add<plovik::IntText>().key = key;
  return b;
}

/// Brought above the sheds' panels, which share the play group, when opened.
void ToggleList(eng::Object& list, eng::Object& corner) {
  const bool open = !list.ActiveSelf();
  list.SetActive(open);
  if (!open) return;
  // The order matters: first the list goes above the sheds' panels, then the corner button above
  // the list, so the button that closes it ends up on top. Closing changes no order.
  list.GetTransform().SetAsLastSibling();
  corner.GetTransform().SetAsLastSibling();
}

eng::Object& BuildPlayGroup(eng::Object& root) {
  eng::Object& play = w::Fill(root, "PlayGroup");
  w::Group(play, 1, true);
  play.Add<plovik::InGameMenu>();
  using M = plovik::InGameMenu;
  // Hangs with its top edge 8 units below the corner button and shares its centre line. The 6 is
  // the number of entries: it must grow with the entries array, or the list's box falls short of
  // its rows.
  eng::Object& list =
      w::Node(play, "PlayMenuList", {1, 1}, {kListIcon, 6 * kListPitch}, {-kListEdge, -kCornerButton - kListGap});
  list.Get<eng::RectTransform>()->pivot = {0.5f, 1};
  eng::Button& corner =
      w::IconButton(play, "Pause", "pause", {1, 1}, kCornerButton, {-kCornerButton / 2, -kCornerButton / 2});
  eng::Ref<eng::Object> listRef = &list, cornerRef = &corner.GetObject();
  corner.onClick.AddListener([listRef, cornerRef] {
    if (listRef && cornerRef) ToggleList(*listRef, *cornerRef);
  });
  // Each entry does its work and folds the list away again.
  const auto entry = [listRef](std::function<void()> f) {
    // The action runs first, then the list is hidden. The listener owns f and holds the list by
    // handle, so it stays usable after BuildPlayGroup returns.
    return [listRef, f = std::move(f)] {
      f();
      if (listRef) listRef->SetActive(false);
    };
  };
  const auto menu = [](void (M::*f)()) {
    return [f] {
      // The instance is read at click time, so the play menu needn't be ready when the buttons are
      // built.
      if (M::igm) (M::igm.Get()->*f)();
    };
  };
  struct Entry {
    const char* name;
    const char* icon;
    std::function<void()> f;
  };
  const Entry entries[] = {{"PauseGame", "hourglass",
                            [] {
                              if (plovik::GameManager::gm) plovik::GameManager::gm->TogglePause();
                            }},
                           {"NextTrain", "arrow", menu(&M::JumpToNextTrain)},
                           {"NextStation", "ring", menu(&M::JumpToNextStation)},
                           {"NextPOI", "goal_marker", menu(&M::ShowNextPOI)},
                           {"FastForward", "next", menu(&M::FastForward)},
                           {"BackToNormal", "play", menu(&M::BackToNormal)}};
  // Rows are centred half a pitch from the top: -40, -120 and so on to -440, which fills the
  // list's 480 units exactly.
  float y = -kListPitch / 2;
  for (const Entry& e : entries) {
    w::IconButton(list, e.name, e.icon, {0.5f, 1}, kListIcon, {0, y}).onClick.AddListener(entry(e.f));
    y -= kListPitch;
  }
  list.SetActive(false);
  return play;
}

// Built transparent and not interactable. AddInGameFrame adds it to root after the mode groups, so
// it is drawn over them.
eng::Object& BuildReturnQuestion(eng::Object& root) {
  eng::Object& q = w::Node(root, "ReturnQuestion", {0.5f, 0.5f}, {560, 260});
  w::Group(q, 0, false);
  q.Add<plovik::ReturnPanel>();
  w::Card(q, "Card", {0.5f, 0.5f}, {560, 260});
  using R = plovik::ReturnPanel;
  Caption(w::TextButton(q, "KeepPlaying", "", {0.28f, 0.35f}, {220, 80}), "continue").onClick.AddListener([] {
    if (R::rp) R::rp->KeepPlaying();
  });
  Caption(w::TextButton(q, "ReturnToBuild", "", {0.72f, 0.35f}, {220, 80}), "build").onClick.AddListener([] {
    if (R::rp) R::rp->ReturnToBuild();
  });
  w::Picture(q, "Icon", "icons/build", {0.5f, 0.75f}, {80, 80});
  return q;
}

eng::Object& BuildPause(eng::World& world) {
  eng::Canvas& canvas = w::Canvas(world, "PauseScreen", kPauseSortOrder);
  eng::Object& pause = w::Fill(canvas.GetObject(), "PauseGroup");
  pause.Add<eng::CanvasGroup>();
  auto& shade = w::Fill(pause, "Shade").Add<eng::Image>();
  shade.color = glm::vec4(theme::kPaper.x, theme::kPaper.y, theme::kPaper.z, 0.9f);
  for (int i = 0; i < 3; ++i) {
    eng::Image& rails =
        w::Picture(pause, "BGRails" + std::to_string(i), "world/track", {0.2f + 0.3f * i, 0.5f}, {64, 1000});
    rails.color = glm::vec4(1, 1, 1, 0.25f);
    rails.GetObject().Add<plovik::PauseMenuBGRails>();
  }
  auto& band = w::Node(pause, "Shadow", {0.5f, 0.5f}, {1400, 160}).Add<eng::Image>();
  band.sprite = w::Art("fx/band_shadow");
  band.color = glm::vec4(1, 1, 1, 0.35f);
  band.raycastTarget = false;
  band.GetObject().Add<plovik::PauseMenuShadow>();

  auto& pm = pause.Add<plovik::PauseMenu>();
  // The rail the cards sit on, flying in from below.
  eng::Object& rail = w::Node(pause, "Rail", {0.5f, 0.5f}, {1300, 40});
  auto& tape = rail.Add<eng::Image>();
  tape.sprite = w::Art("ui/tape", {16, 0, 16, 0});
  tape.type = eng::ImageType::Sliced;
  rail.Add<plovik::TweenPos>();
  pm.menu = &rail;

  struct Card {
    const char* name;
    glm::vec2 anchor, size;
  };
  const Card cards[4] = {{"ResumeCard", {0, 0}, {300, 300}},
                         {"NoteCard", {0, 0.5f}, {260, 180}},
                         {"TitleCard", {0, 0}, {420, 120}},
                         {"LeaveCard", {0, 0}, {520, 180}}};
  std::vector<eng::Ref<eng::Object>> objs;
  for (const Card& c : cards) {
    // Cards start far away at -2000, out of view until a tween places them. tweenPos and objs keep
    // the order of cards, and the code below picks by index: 0 resume, 1 note, 2 title, 3 leave.
    // Reordering the array would put buttons on the wrong card.
    eng::Image& card = w::Card(pause, c.name, c.anchor, c.size, {-2000, -2000});
    pm.tweenPos.emplace_back(&card.GetObject().Add<plovik::TweenPos>());
    objs.emplace_back(&card.GetObject());
  }
  eng::Ref<plovik::PauseMenu> ref = &pm;
  Caption(w::TextButton(*objs[0], "Resume", "", {0.5f, 0.5f}, {220, 90}), "continue").onClick.AddListener([ref] {
    if (ref) ref->Resume();
  });
  w::Picture(*objs[1], "Hourglass", "icons/hourglass", {0.5f, 0.5f}, {96, 96});
  w::Label(*objs[2], "Title", "", 56, {0.5f, 0.5f}, {380, 100}).GetObject().Add<plovik::IntText>().key = "pause";
  Caption(w::TextButton(*objs[3], "Restart", "", {0.28f, 0.5f}, {220, 90}), "retry").onClick.AddListener([ref] {
    if (ref) ref->Restart();
  });
  Caption(w::TextButton(*objs[3], "Exit", "", {0.72f, 0.5f}, {220, 90}), "menu").onClick.AddListener([ref] {
    if (ref) ref->Exit();
  });
  return pause;
}

}  // namespace

InGameFrame AddInGameFrame(eng::World& world) {
  eng::Canvas& canvas = w::Canvas(world, "InGameFrame", kFrameSortOrder);
  eng::Object& root = canvas.GetObject();
  InGameFrame f;
  eng::Object& play = BuildPlayGroup(root);
  eng::Object& build = w::Fill(root, "BuildGroup");
  eng::Object& idle = w::Fill(root, "IdleGroup");
  BuildReturnQuestion(root);
  eng::Object& pause = BuildPause(world);
  f.play = &play;
  f.build = &build;
  f.idle = &idle;
  f.pause = &pause;
  // The manager sits on an object of its own, outside the groups it is given, so switching one of
  // them off doesn't stop it.
  auto& mgr = world.Create("UIVisMgr").Add<plovik::UIVisMgr>();
  mgr.play = f.play;
  mgr.build = f.build;
  mgr.idle = f.idle;
  mgr.pause = f.pause;
  mgr.acvOverview = &AddAchievementsOverview(world);
  return f;
}

}  // namespace scenes
