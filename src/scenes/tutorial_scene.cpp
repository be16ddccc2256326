/*
 * Turns a level into a tutorial: once the level scene stands, it lays a talk overlay and a hint
 * overlay over it, brings the host forward, creates the tutorial manager with one child object per
 * step and changes a few buttons. The pieces find each other by object name or through pointers
 * set here, so whatever is looked up has to be created earlier: the talk bubble before the host
 * and the manager, the hint canvas before the steps. One list of hint objects runs through the
 * build: the hint functions fill it, the steps are handed it, and it ends in the T_UI component. A
 * lookup that finds nothing leaves its link unset and the build goes on.
 */
#include "scenes/tutorial_scene.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "scenes/level_scene.h"
#include "scenes/theme.h"
#include "scenes/tutorial_steps.h"
#include "scenes/widgets.h"
#include "toolkit/cg_menu.h"
#include "toolkit/igui.h"
#include "toolkit/int_text.h"
#include "toolkit/tween_pos.h"
#include "tutorial/host_stand.h"
#include "tutorial/t_highlight_button_ui.h"
#include "tutorial/t_move_ui.h"
#include "tutorial/t_pause.h"
#include "tutorial/t_show_money_ui.h"
#include "tutorial/t_show_path_ui.h"
#include "tutorial/t_ui.h"
#include "tutorial/text_writer.h"
#include "tutorial/the_gent.h"
#include "tutorial/tutorial_gent.h"
#include "tutorial/tutorial_manager.h"

namespace scenes {
namespace {

namespace w = widgets;

/// The hints lie over the in-game interface and under the host; his words
/// over him.
constexpr int kHintSortOrder = 45;
constexpr int kTalkSortOrder = 55;

constexpr glm::vec2 kBubbleSize{600, 165};
constexpr glm::vec2 kBubbleAt{50, -174};  // from the top centre, clear of the gold stars
constexpr float kTalkText = 27;
constexpr float kTalkFade = 4;
constexpr glm::vec2 kIconFrame{120, 120};

/// The host stands to the right of his bubble (or left of it where he would
/// cover a button), smaller than on the level screen. His frame turns about
/// its right edge, which the win screen puts at (1280, 400).
constexpr glm::vec2 kGentFrameTalk{1680, 664};
constexpr float kGentScaleTalk = 0.6f;

constexpr float kMarker = 90;
constexpr float kFinger = 110;
constexpr float kPathMark = 70;
constexpr float kMoneyNote = 90;
constexpr glm::vec2 kPauseNotice{360, 110};

/// The first object of that name, shown or not.
eng::Object* Find(eng::World& world, const char* name) {
  // A linear scan by exact name. With duplicate names the earliest object in the world's list
  // wins, and null comes back when there is none, so callers test the result.
  for (const auto& o : world.Objects())
    if (o->Name() == name) return o.get();
  return nullptr;
}

// Makes a ring or marker that can be drawn in gradually, as a radial fill, and enters it in the
// hint list. A picture made without this helper has to be pushed onto the list by hand.
eng::Image& HintImage(eng::Object& parent, const std::string& name, const char* art, glm::vec2 size,
                      std::vector<eng::Object*>& hints) {
  eng::Image& img = w::Picture(parent, name, art, {0.5f, 0.5f}, size);
  img.type = eng::ImageType::Filled;
  img.fillMethod = eng::FillMethod::Radial360;
  hints.push_back(&img.GetObject());
  return img;
}

void AddFingerHint(eng::Object& root, std::vector<eng::Object*>& hints) {
  eng::Object& o = w::Fill(root, "MoveHint");
  auto& m = o.Add<plovik::T_Move_UI>();
  m.start = &HintImage(o, "MoveStart", "icons/ring", glm::vec2(kMarker), hints);
  m.end = &HintImage(o, "MoveEnd", "icons/ring", glm::vec2(kMarker), hints);
  m.end->color = theme::kMoneyGreen;
  // The holder is what moves and what is listed as a hint. Finger and halo are its children, so
  // they follow it and need no entries of their own.
  eng::Object& holder = w::Node(o, "FingerHolder", {0.5f, 0.5f}, glm::vec2(kFinger));
  holder.Add<plovik::TweenPos>();
  hints.push_back(&holder);
  // The fingertip is at the holder's origin; the hand trails down and right.
  m.finger = &w::Picture(holder, "Finger", "icons/finger", {0.5f, 0.5f}, glm::vec2(kFinger),
                         {kFinger * 0.3f, -kFinger * 0.4f});
  m.tap = &w::Picture(holder, "Press", "fx/halo", {0.5f, 0.5f}, glm::vec2(kFinger * 0.6f));
}

void AddButtonHint(eng::Object& root, std::vector<eng::Object*>& hints) {
  eng::Object& o = w::Fill(root, "ButtonHint");
  auto& h = o.Add<plovik::T_HighlightButton_UI>();
  // The ring is 1.4 times the common marker size, 126 units, so that it goes round a button
  // instead of covering it.
  h.highlight = &HintImage(o, "ButtonRing", "icons/ring", glm::vec2(kMarker * 1.4f), hints);
  h.highlight->color = theme::kSignalRed;
}

void AddPathHint(eng::Object& root, std::vector<eng::Object*>& hints) {
  eng::Object& o = w::Fill(root, "PathHint");
  auto& sp = o.Add<plovik::T_ShowPath_UI>();
  const auto line = [&](const char* name) {
    eng::Image& img = w::Picture(o, name, "world/track", {0.5f, 0.5f}, {100, plovik::T_ShowPath_UI::kLineWidth});
    // Both lines take their length from the path they mark, so the track picture has to stretch
    // freely; keeping its aspect would tie the length to the fixed line width.
    img.preserveAspect = false;
    img.type = eng::ImageType::Filled;
    img.fillMethod = eng::FillMethod::Horizontal;
    img.color = theme::kSignalRed;
    hints.push_back(&img.GetObject());
    return &img;
  };
  // Lines first: the marks are drawn over them.
  sp.line1 = line("PathLine1");
  sp.line2 = line("PathLine2");
  sp.start = &HintImage(o, "PathStart", "icons/ring", glm::vec2(kPathMark), hints);
  sp.stop = &HintImage(o, "PathStop", "icons/goal_marker", glm::vec2(kPathMark), hints);
  sp.goal = &HintImage(o, "PathGoal", "icons/ring", glm::vec2(kPathMark), hints);
  sp.goal->color = theme::kMoneyGreen;
}

// Has to run after the level's interface exists, because the note's goal is the level's own Dollar
// picture, found by name.
void AddMoneyHint(eng::World& world, eng::Object& root, std::vector<eng::Object*>& hints) {
  eng::Object& o = w::Fill(root, "MoneyHint");
  auto& sm = o.Add<plovik::T_ShowMoney_UI>();
  eng::Image& note = w::Picture(o, "MoneyNote", "icons/money", {0.5f, 0.5f}, glm::vec2(kMoneyNote));
  note.GetObject().Add<plovik::TweenPos>();
  hints.push_back(&note.GetObject());
  sm.d = &note;
  // Without a Dollar object the goal keeps its default; only the note itself is set.
  if (eng::Object* dollar = Find(world, "Dollar")) sm.goal = dollar->Get<eng::Image>();
}

// Unlike the other hints, this notice is not entered in the hint list, so T_UI is not given it.
// Its T_Pause component sits on the same object as the card and the group.
void AddPauseNotice(eng::Object& root) {
  eng::Object& o = w::Node(root, "SlowNotice", {0.5f, 0}, kPauseNotice, {0, 90});
  w::Group(o, 0, false);
  eng::Image& card = o.Add<eng::Image>();
  card.sprite = w::Art("ui/card", {32, 32, 32, 32});
  card.type = eng::ImageType::Sliced;
  card.raycastTarget = false;
  w::Picture(o, "Hourglass", "icons/hourglass", {0, 0.5f}, {70, 70}, {55, 0});
  eng::Text& t = w::Label(o, "Text", "", 30, {0.5f, 0.5f}, {250, 90}, {40, 0});
  t.raycastTarget = false;
  t.GetObject().Add<plovik::IntText>().key = "tut_slowed";
  o.Add<plovik::T_Pause>();
}

/// The hint canvas; returns its root, the parent of the steps' notes.
eng::Object& AddHints(eng::World& world, std::vector<eng::Object*>& hints) {
  eng::Canvas& canvas = w::Canvas(world, "TutorialHints", kHintSortOrder);
  eng::Object& root = canvas.GetObject();
  // Children of a canvas are drawn in order, so a later hint covers an earlier one where they
  // meet. The steps' notes are added to this root afterwards and lie above all of these.
  AddFingerHint(root, hints);
  AddButtonHint(root, hints);
  AddPathHint(root, hints);
  AddMoneyHint(world, root, hints);
  AddPauseNotice(root);
  return root;
}

/// The host's speech bubble with its typewriter; tapping it goes on.
void AddTalk(eng::World& world) {
  eng::Canvas& canvas = w::Canvas(world, "TutorialTalk", kTalkSortOrder);
  eng::Object& root = canvas.GetObject();
  // Two nested groups, each with its own fading menu: the outer one for the whole talk overlay,
  // the inner one for the bubble alone. TutorialGent receives both and can fade them separately.
  eng::Object& talk = w::Fill(root, "Talk");
  w::Group(talk, 0, false);
  auto& global = talk.Add<plovik::CGMenu>();
  global.speed = kTalkFade;

  eng::Object& bubble = w::Node(talk, "TalkBubble", {0.5f, 1}, kBubbleSize, kBubbleAt);
  w::Group(bubble, 0, false);
  auto& bubbleMenu = bubble.Add<plovik::CGMenu>();
  bubbleMenu.speed = kTalkFade;
  auto& art = bubble.Add<eng::Image>();
  art.sprite = w::Art("ui/speech_bubble", {48, 32, 32, 44});
  art.type = eng::ImageType::Sliced;
  auto& next = bubble.Add<eng::Button>();
  next.onClick.AddListener([] {
    // The writer is looked up through its static pointer at the moment of the tap, not captured
    // here, so a tap while there is no writer does nothing.
    if (plovik::TextWriter::tw) plovik::TextWriter::tw->Continue();
  });

  // The icon frame hangs over the bubble's left edge: its offset is -0.35 * 120 = -42 units from
  // that edge.
  eng::Object& frame = w::Node(bubble, "IconFrame", {0, 0.5f}, kIconFrame, {-kIconFrame.x * 0.35f, 0});
  eng::Image& frameArt = frame.Add<eng::Image>();
  frameArt.sprite = w::Art("ui/button_round");
  frameArt.raycastTarget = false;
  eng::Image& icon = w::Picture(frame, "Icon", "icons/goal_marker", {0.5f, 0.5f}, kIconFrame * 0.6f);

  // The text area is the bubble less a margin: 600 - 110 by 165 - 60, so 490 by 105 units. The
  // shift of 20 to the right keeps the words off the icon frame.
  eng::Text& text = w::Label(bubble, "TalkText", "", kTalkText, {0.5f, 0.5f}, kBubbleSize - glm::vec2(110, 60), {20, 6},
                             eng::TextAnchor::MiddleLeft);
  text.font = theme::kTypewriter;
  // Taps on the words have to reach the bubble's button behind them, so the text takes none
  // itself.
  text.raycastTarget = false;
  auto& writer = text.GetObject().Add<plovik::TextWriter>();
  writer.icon = &icon;
  writer.bubble = &frame;
  // Frame and text start switched off; the writer holds pointers to both the icon and its frame.
  // Anything that shows a talk has to switch the text object on first.
  frame.SetActive(false);
  text.GetObject().SetActive(false);

  auto& tg = talk.Add<plovik::TutorialGent>();
  tg.global = &global;
  tg.bubble = &bubbleMenu;
  tg.tw = &writer;
}

/// The host screen's gentleman steps out of its content, which stays off in a
/// tutorial until the win, and stands beside the talk bubble.
void MoveHost(eng::World& world) {
  // Each link of the chain is tested in turn. If the host screen, its content or the frame is
  // missing, the function returns before changing anything.
  eng::Object* host = Find(world, "HostScreen");
  eng::Object* content = host ? host->Find("Content") : nullptr;
  eng::Object* frame = content ? content->Find("GentFrame") : nullptr;
  if (!frame) return;
  // The frame has to leave the content before the content is switched off below; as a child of an
  // inactive object it would vanish along with it.
  frame->GetTransform().SetParent(&host->GetTransform(), false);
  if (auto* rt = frame->Get<eng::RectTransform>()) {
    // Both anchors sit in the parent's lower left corner and the pivot in the middle of the right
    // edge, so the anchored position says where that edge lies: x 1680, y 664.
    rt->anchorMin = rt->anchorMax = glm::vec2(0.0f);
    rt->pivot = {1, 0.5f};
    rt->SetAnchoredPosition(kGentFrameTalk);
  }
  // Scaling works about the pivot set above, so at 0.6 the right edge keeps its place and the
  // figure shrinks towards it.
  frame->GetTransform().SetLocalScale({kGentScaleTalk, kGentScaleTalk, 1});
  for (eng::Graphic* g : frame->GetAllInChildren<eng::Graphic>(true)) g->raycastTarget = false;
  content->SetActive(false);
  auto& stand = host->Add<plovik::HostStand>();
  stand.frame = frame->Get<eng::RectTransform>();
  if (eng::Object* figure = frame->Find("Gent")) stand.figure = figure->Get<eng::RectTransform>();
  // Found by name, which is why AddTalk has to run before this function.
  if (eng::Object* bubble = Find(world, "TalkBubble")) stand.bubble = bubble->Get<eng::RectTransform>();
  stand.right = kGentFrameTalk;
}

// Does nothing if the object is missing or carries no button, so the name lists below may hold
// names that a given interface lacks.
void SetInteractable(eng::World& world, const char* name, bool on) {
  if (eng::Object* o = Find(world, name))
    if (auto* b = o->Get<eng::Button>()) b->interactable = on;
}

/// Buttons and bindings that differ from a level's.
void AdjustInterface(eng::World& world, Tutorial which) {
  // The win screen's way on leads back to the board: the next scene would be
  // the build tutorial, started as if from a level.
  if (eng::Object* next = Find(world, "NextLevel"))
    if (auto* b = next->Get<eng::Button>()) {
      // The level's own listener has to go first; otherwise one press would run both it and the
      // new one.
      b->onClick.RemoveAllListeners();
      b->onClick.AddListener([] {
        if (plovik::TutorialManager::tm) plovik::TutorialManager::tm->BackToMenu();
      });
    }
  // The train tutorial blocks only the way from building to play here and is done; everything
  // below concerns the build tutorial.
  if (which == Tutorial::trains) {
    SetInteractable(world, "buildPlay", false);
    return;
  }
  // These start disabled so that a learner can't run ahead of the steps. The steps look up many of
  // the same buttons by name and hold pointers to them.
  for (const char* name : {"rp_restart", "rp_arrow", "rp_lock", "rp_close", "rp_goal_marker", "rp_ring", "clear",
                           "signals", "offset", "layouts", "load", "buildPlay"})
    SetInteractable(world, name, false);
  if (eng::Object* go = Find(world, "buildPlay"))
    if (auto* b = go->Get<eng::Button>()) {
      // Replacing the action does not enable the button: it was disabled just above and stays so
      // until something else turns it on.
      b->onClick.RemoveAllListeners();
      b->onClick.AddListener([] {
        if (plovik::IGUI::igui) plovik::IGUI::igui->ToggleBuildPlay();
      });
    }
}

// Needs the talk bubble and the hint canvas to exist, since the manager and the steps take
// pointers to objects in them.
void AddDriver(eng::World& world, Tutorial which, eng::Object& notes, std::vector<eng::Object*>& hints) {
  eng::Object& d = world.Create("Tutorial");
  auto& tm = d.Add<plovik::TutorialManager>();
  if (eng::Object* bubble = Find(world, "TalkBubble")) tm.talkBubble = bubble;
  TutorialParts parts{world, notes, hints};
  const auto& rows = which == Tutorial::trains ? TrainTutorialSteps() : BuildTutorialSteps();
  int i = 0;
  for (const StepRow& row : rows) {
    // Steps become children of the manager's object in row order, with the index in the name: the
    // first is "0_Welcome". Numbering keeps names distinct within a tutorial.
    eng::Object& s = world.Create(std::to_string(i++) + "_" + row.name, &d.GetTransform());
    row.make(parts, s);
  }
}

}  // namespace

void BuildTutorialScene(eng::World& world, Tutorial which) {
  const int level = which == Tutorial::trains ? kTrainTutorialLevel : kBuildTutorialLevel;
  // If the level can't be built there is nothing to lay a tutorial over, so no overlay or manager
  // is created.
  if (!BuildLevelScene(world, "tutorial.json", level)) return;
  AddTalk(world);
  MoveHost(world);
  std::vector<eng::Object*> hints;
  eng::Object& notes = AddHints(world, hints);
  AddDriver(world, which, notes, hints);
  AdjustInterface(world, which);
  // Created after the other overlays, whose hints it hides at creation.
  auto& tui = notes.Add<plovik::T_UI>();
  // Filled only after AddDriver, which hands the list to the steps for their own notes and rings.
  // Hints pushed later than this would not reach T_UI.
  for (eng::Object* o : hints) tui.obj.emplace_back(o);
}

}  // namespace scenes
