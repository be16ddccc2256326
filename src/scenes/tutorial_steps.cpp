/*
 * Builds the steps of both tutorials. Each row pairs a name with a function that receives an empty
 * step object, puts a TStep and one condition component on it, and fills that condition with text
 * keys, map areas, buttons and notes. The scene builder walks the rows in order, so row order is
 * step order, and several steps rely on what earlier ones left on the map. Interface parts are
 * found by name when the step is built, so the level's interface has to exist by then; a name not
 * found mostly yields a null pointer that is handed on to the condition.
 */
#include "scenes/tutorial_steps.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "scenes/theme.h"
#include "scenes/widgets.h"
#include "toolkit/int_text.h"
#include "trains/platform.h"
#include "tutorial/create_tmp_weaver.h"
#include "tutorial/t_step.h"
#include "tutorial/twc_ambient_text.h"
#include "tutorial/twc_amove_b.h"
#include "tutorial/twc_ato_b.h"
#include "tutorial/twc_auto_complete_build.h"
#include "tutorial/twc_back_to_menu.h"
#include "tutorial/twc_bonus.h"
#include "tutorial/twc_build_signal.h"
#include "tutorial/twc_dispatch.h"
#include "tutorial/twc_idle_activate.h"
#include "tutorial/twc_idle_set_play.h"
#include "tutorial/twc_money.h"
#include "tutorial/twc_money2.h"
#include "tutorial/twc_offset.h"
#include "tutorial/twc_play.h"
#include "tutorial/twc_rot.h"
#include "tutorial/twc_rp_menu.h"
#include "tutorial/twc_select_rp.h"
#include "tutorial/twc_signal_toggle.h"
#include "tutorial/twc_switch.h"
#include "tutorial/twc_toggle_to_save.h"
#include "tutorial/twc_toggle_to_signal.h"
#include "tutorial/twc_train1.h"
#include "tutorial/twc_train2.h"
#include "tutorial/twc_train3.h"
#include "tutorial/twc_win.h"

namespace scenes {
namespace {

namespace w = widgets;
using P = TutorialParts;

// The tutorial map (assets/levels/tutorial.json), x and z.
constexpr float kSurface = -12;
// Like all points here, this pair is x and z; the second number is not a height. At() supplies the
// height.
constexpr glm::vec2 kWestSwitch{-185, 115};
constexpr glm::vec2 kEastSwitch{37.5f, 95};
/// The east signal's step watches the through train from this point, up the
/// line from the signal, so that the game halts while it can still stop.
constexpr glm::vec2 kEastSignalWatch{150, 95};
constexpr glm::vec2 kEastShed{255, 95};
/// Track 2 (the near side) beside each switch, where a train should go.
constexpr glm::vec2 kTrack2East{5, 95};
constexpr glm::vec2 kTrack2West{-115, 96};
// The build tutorial's points: the platform's east end of track 2, then P, Q.
constexpr glm::vec2 kPlatformEnd{-15, 95};
constexpr glm::vec2 kPointP{25, 102};
// The three points form a chain that climbs gently in z: 95 at the platform, 102 at P, 112 at Q.
// Each drawing step starts where the one before ended, so moving a point here shifts two steps at
// once.
constexpr glm::vec2 kPointQ{62, 112};
/// Where P is to be moved: straight south of it.
constexpr glm::vec2 kPointPMoved{25, 88};
// Lies between P and Q. At x 48 a straight line from Q to the old P passes z 108 and one to the
// moved P about z 103, so the spot at 106 is near the track either way.
constexpr glm::vec2 kSignalSpot{48, 106};
constexpr float kAreaSize = 22;
// Smaller than the other areas so that a real move is asked for. Around z 88 it spans 82 to 94, so
// a point at z 102 has to travel 8 units to enter it; with a side of 22 it would reach up to 99,
// and 3 units would do.
constexpr float kMovedAreaSize = 12;
// Wide enough for a signal set anywhere along the middle of the stretch: x 28 to 68 and z 86 to
// 126 around the spot.
constexpr float kSignalAreaSize = 40;
constexpr float kAreaHeight = 2;
constexpr float kShedZoom = 150;

constexpr glm::vec2 kNoteSize{300, 130};
constexpr float kNoteText = 26;

// Turns a map pair into a world position: {25, 102} becomes (25, -12, 102). The vector's y member
// holds z here, which is easily mixed up.
glm::vec3 At(glm::vec2 xz) { return {xz.x, kSurface, xz.y}; }

/// The first object of that name, shown or not.
eng::Object* Find(P& p, const char* name) {
  // Returns null if no object has the name, and the earliest in the world's list if several do.
  for (const auto& o : p.world.Objects())
    if (o->Name() == name) return o.get();
  return nullptr;
}

/// The first object of that name below the named root.
eng::Object* FindIn(P& p, const char* root, const char* name) {
  eng::Object* r = Find(p, root);
  eng::Object* found = nullptr;
  // Searching below a named root keeps apart objects that share a plain name such as "Play" or
  // "load". A missing root gives null, the same as a missing child.
  if (r)
    r->Walk(true, [&](eng::Object& o) {
      // The test of found keeps the first match even if the walk still visits other branches after
      // the callback has returned false.
      if (!found && o.Name() == name) found = &o;
      return !found;
    });
  return found;
}

// Null covers three cases alike: no such root, no such child, or a child without a button.
eng::Button* ButtonIn(P& p, const char* root, const char* name) {
  eng::Object* o = FindIn(p, root, name);
  return o ? o->Get<eng::Button>() : nullptr;
}

eng::Button* FindButton(P& p, const char* name) {
  eng::Object* o = Find(p, name);
  return o ? o->Get<eng::Button>() : nullptr;
}

// Has to be the first call in every step function: Step() and Note() both need the TStep added
// here. The condition is added after it, so a TStep is already on the object when the condition
// arrives.
template <class T>
T& Condition(eng::Object& step) {
  step.Add<plovik::TStep>();
  return step.Add<T>();
}

// Dereferences without a test, so it may be used only on an object that has been through
// Condition().
plovik::TStep& Step(eng::Object& step) { return *step.Get<plovik::TStep>(); }

/// A point in the middle of a panel, for a ring drawn around it (the panel's
/// own origin may be a corner).
eng::Object* Centre(P& p, const char* name) {
  eng::Object* o = Find(p, name);
  if (!o) return nullptr;
  // Anchored at half the panel's width and height, so it stays in the middle whatever the panel's
  // pivot or size. Every call adds a new child, so call it once per panel and step.
  return &w::Node(*o, std::string(name) + "Centre", {0.5f, 0.5f}, {1, 1});
}

/// A box area at track height, under the step.
eng::Object& Area(eng::Object& step, const std::string& name, glm::vec2 xz, float size) {
  eng::Object& a = step.GetWorld().Create(name, &step.GetTransform());
  // The position is set in world terms after parenting, so the area lands on the map point
  // wherever the step object itself stands. The box is 2 high and centred on the track surface at
  // -12.
  a.GetTransform().SetPosition(At(xz));
  a.Add<eng::BoxCollider>().SetSize({size, kAreaHeight, size});
  return a;
}

/// A point marker at track height, under the step.
eng::Object& Marker(eng::Object& step, const std::string& name, glm::vec2 xz) {
  // Same placing as an area but with no collider: it tells where to point or look and can't be
  // used to test whether something lies inside.
  eng::Object& m = step.GetWorld().Create(name, &step.GetTransform());
  m.GetTransform().SetPosition(At(xz));
  return m;
}

/// A pencilled note on the hint canvas, one of the step's explanations.
eng::Object& Note(P& p, eng::Object& step, const char* key, glm::vec2 anchor, glm::vec2 offset) {
  // The object's name comes from the text key, and both switch steps use the same two keys, so
  // note names are not unique. Use the returned reference or the step's list, not a search by
  // name.
  eng::Image& card = w::Picture(p.notes, std::string("Note_") + key, "ui/sticky_note", anchor, kNoteSize, offset);
  card.preserveAspect = false;
  eng::Object& o = card.GetObject();
  eng::Text& t = w::Label(o, "Text", "", kNoteText, {0.5f, 0.5f}, kNoteSize - glm::vec2(40, 30));
  t.raycastTarget = false;
  t.GetObject().Add<plovik::IntText>().key = key;
  // Notes are listed in the order of the calls, so swapping two Note() lines in a step function
  // changes the index by which the condition finds them.
  Step(step).expl.emplace_back(&o);
  // Also entered among the hint objects, and switched off below, so that a note doesn't show
  // before its step wants it.
  p.hintObjects.push_back(&o);
  o.SetActive(false);
  return o;
}

/// A pencil ring around a spot of the interface, shown by the step.
eng::Object& Ring(P& p, const std::string& name, glm::vec2 anchor, glm::vec2 offset, float size) {
  // Works like Note() but is not added to the step's explanations; the caller has to give it to
  // the condition, or nothing would ever show it.
  eng::Image& img = w::Picture(p.notes, name, "icons/ring", anchor, {size, size}, offset);
  img.color = theme::kSignalRed;
  p.hintObjects.push_back(&img.GetObject());
  img.GetObject().SetActive(false);
  return img.GetObject();
}

/// A button that belongs to no panel: a step that wants one of its own.
eng::Button& HiddenButton(P& p, const std::string& name) {
  // Placed 200 units outside the canvas's corner, disabled and inactive, so a player can neither
  // see nor press it as built. A condition that needs it for its own ends holds the pointer.
  eng::Button& b = w::IconButton(p.notes, name, "ring", {0, 0}, 64, {-200, -200});
  b.interactable = false;
  b.GetObject().SetActive(false);
  return b;
}

// --- the train tutorial -------------------------------------------------------

void Welcome(P&, eng::Object& s) {
  auto& c = Condition<plovik::TWC_AmbientText>(s);
  c.textId = {"tut_welcome1", "tut_welcome2"};
  // The view stays where it is while the greeting is read.
  c.changeView = false;
}

void DrawLayout(P& p, eng::Object& s) {
  auto& c = Condition<plovik::TWC_IdleActivate>(s);
  // Looked up inside the panel because the build tutorial's interface has a play button of its own
  // under another name.
  c.buildButton = ButtonIn(p, "IdlePanel", "Build");
  c.playButton = ButtonIn(p, "IdlePanel", "Play");
}

// Two of the three notes share one spot at x 300 and would cover each other, so they are meant to
// be shown one after another, in the order in which they are added.
void FlowBar(P& p, eng::Object& s) {
  auto& c = Condition<plovik::TWC_Bonus>(s);
  c.rating = Centre(p, "GoldStars");
  c.ratingBar = Centre(p, "RatingBar");
  Note(p, s, "tut_bonus_stars", {0, 1}, {560, -360});
  Note(p, s, "tut_bonus_bar", {0, 1}, {300, -360});
  Note(p, s, "tut_bonus_full", {0, 1}, {300, -360});
  // Keeps every touch off the interface while the bar is shown: the layout's
  // end would otherwise let Play be pressed.
  eng::Object& shield = w::Fill(p.notes, "TouchShield");
  auto& img = shield.Add<eng::Image>();
  // Fully transparent, yet still a graphic that fills the canvas, so it can catch touches without
  // being seen. Removing the image would leave nothing to catch them.
  img.color = glm::vec4(0);
  Step(s).highlight = &shield;
}

void PressPlay(P& p, eng::Object& s) {
  auto& c = Condition<plovik::TWC_IdleSetPlay>(s);
  c.playButton = FindIn(p, "IdlePanel", "Play");
}

void FirstTrain(P& p, eng::Object& s) {
  auto& c = Condition<plovik::TWC_Train1>(s);
  // If the level has no platform object named Halt, the condition's platform keeps its default.
  if (eng::Object* halt = Find(p, "Halt")) c.p = halt->Get<plovik::Platform>();
  c.textId = {"tut_t1_panel", "tut_t1_list", "tut_t1_send"};
  c.s = w::Art("icons/goal_marker");
  Note(p, s, "tut_t1_note_goal", {0.5f, 0.5f}, {-260, -170});
  Note(p, s, "tut_t1_note_stop", {0.5f, 0.5f}, {260, -170});
}

// All three notes lie on the same spot, so only one can be read at a time.
void ThroughTrain(P& p, eng::Object& s) {
  auto& c = Condition<plovik::TWC_Train2>(s);
  c.textId = {"tut_t2_panel", "tut_t2_list"};
  c.s = w::Art("icons/through_only");
  Note(p, s, "tut_t2_note_panel", {0.5f, 0.5f}, {260, -170});
  Note(p, s, "tut_t2_note_list", {0.5f, 0.5f}, {260, -170});
  Note(p, s, "tut_t2_note_through", {0.5f, 0.5f}, {260, -170});
}

// One function serves both signal steps: with red true the step asks for a stop, with red false
// for a clear line. Both watch train 2 from the same point and differ only in the wanted state and
// the two texts, the request and the reply.
void SignalStep(eng::Object& s, bool red) {
  auto& c = Condition<plovik::TWC_SignalToggle>(s);
  c.signalHighlight = &Marker(s, "SignalMark", kEastSignalWatch);
  c.trainID = 2;
  c.desiredState = red;
  c.textId = red ? std::vector<std::string>{"tut_sig_red", "tut_sig_red_done"}
                 : std::vector<std::string>{"tut_sig_green", "tut_sig_green_done"};
}

void SignalRed(P&, eng::Object& s) { SignalStep(s, true); }
void SignalGreen(P&, eng::Object& s) { SignalStep(s, false); }

void LockedTrip(P&, eng::Object& s) { Condition<plovik::CreateTmpWeaver>(s); }

// The mark shows where to tap and the goal where the train should go. For the east switch that is
// from x 37.5 to x 5 at equal z, straight towards -x; for the west switch from (-185, 115) to
// (-115, 96), towards +x and slightly to the near side.
void SwitchStep(P& p, eng::Object& s, glm::vec2 at, glm::vec2 goal, int train, const char* key, const char* note) {
  auto& c = Condition<plovik::TWC_Switch>(s);
  // The name is chosen by train number: 2 gives the east mark and any other number the west one. A
  // third switch step would need its own case here.
  c.switchHighlight = &Marker(s, train == 2 ? "EastSwitchMark" : "WestSwitchMark", at);
  c.goalDir = &Marker(s, "SwitchGoal", goal);
  c.trainID = train;
  c.forceAction = true;
  c.textId = {key};
  Note(p, s, note, {0.5f, 0.5f}, {0, -170});
  Note(p, s, "tut_switch_note_free", {0.5f, 0.5f}, {0, -170});
}

void EastSwitch(P& p, eng::Object& s) {
  SwitchStep(p, s, kEastSwitch, kTrack2East, 2, "tut_switch", "tut_switch_note");
}
void WestSwitch(P& p, eng::Object& s) {
  SwitchStep(p, s, kWestSwitch, kTrack2West, 3, "tut_switch2", "tut_switch_note");
}

void ThroughPaid(P& p, eng::Object& s) {
  auto& c = Condition<plovik::TWC_Money2>(s);
  c.topButton = FindButton(p, "Pause");
  // The money display, top left.
  c.highlight = &Ring(p, "MoneyRing", {0, 1}, {190, -50}, 150);
}

void WaitingFine(P& p, eng::Object& s) {
  auto& c = Condition<plovik::TWC_Money>(s);
  c.pu = ButtonIn(p, "PowerUpBar", "Handle");
  Step(s).startAction = 0;
  eng::Object& note = Note(p, s, "tut_money_note", {0.5f, 0.5f}, {0, -120});
  // The common note of 300 by 130 is too small for this text and a button, so it grows to 420 by
  // 230. The text box grows with it and moves up by 30 to leave room at the bottom for OK.
  note.Get<eng::RectTransform>()->sizeDelta = {420, 230};
  if (eng::Object* text = note.Find("Text")) {
    text->Get<eng::RectTransform>()->sizeDelta = {380, 150};
    text->Get<eng::RectTransform>()->SetAnchoredPosition({0, 30});
  }
  eng::Button& ok = w::TextButton(note, "MoneyOK", "", {0.5f, 0}, {160, 64}, {0, 45});
  if (eng::Object* caption = ok.GetObject().Find("Caption")) caption->Add<plovik::IntText>().key = "tut_ok";
  // The listener keeps an eng::Ref and tests it, so a press after the condition is gone does
  // nothing. A plain pointer or reference captured here could dangle, since the button belongs to
  // the hint canvas and not to the step.
  ok.onClick.AddListener([cond = eng::Ref<plovik::TWC_Money>(&c)] {
    if (cond) cond->isComplete(true);
  });
}

void LastTrain(P& p, eng::Object& s) {
  auto& c = Condition<plovik::TWC_Train3>(s);
  if (eng::Object* halt = Find(p, "Halt")) c.p = halt->Get<plovik::Platform>();
  // The first at the panel, the second with the trip list, as its route shows.
  Note(p, s, "tut_t3_note_send", {0.5f, 0.5f}, {260, -170});
  Note(p, s, "tut_t3_note_path", {0.5f, 0.5f}, {260, -170});
}

// Each use makes its own hidden button, named after the train, as in "DispatchCam3", so the two
// dispatch steps don't share one.
void DispatchStep(P& p, eng::Object& s, int train) {
  auto& c = Condition<plovik::TWC_Dispatch>(s);
  c.trainID = train;
  c.trainButton = &HiddenButton(p, "DispatchCam" + std::to_string(train));
  // The same text fills the first two of the five entries. Dropping the repeat would move the
  // later texts down by one index.
  c.textId = {"tut_board_arrive", "tut_board_arrive", "tut_board_wait", "tut_board_drive", "tut_board_depart"};
}

void DispatchThird(P& p, eng::Object& s) { DispatchStep(p, s, 3); }
void DispatchFirst(P& p, eng::Object& s) { DispatchStep(p, s, 1); }

void GoalMoney(P&, eng::Object& s) {
  auto& c = Condition<plovik::TWC_AmbientText>(s);
  c.textId = {"tut_goal1", "tut_goal2"};
  c.changeView = false;
  // Set through the step, not the condition, so these lines have to follow Condition(). The point
  // is the east shed at (255, -12, 95).
  Step(s).poi = At(kEastShed);
  Step(s).poiZoom = kShedZoom;
}

void TrainsWon(P&, eng::Object& s) { Condition<plovik::TWC_Win>(s); }

// --- the build tutorial -------------------------------------------------------

void BuildWelcome(P&, eng::Object& s) {
  auto& c = Condition<plovik::TWC_AmbientText>(s);
  c.textId = {"tut_build_welcome1", "tut_build_welcome2"};
  c.changeView = false;
}

void DrawFromPlatform(P&, eng::Object& s) {
  auto& c = Condition<plovik::TWC_AtoB>(s);
  // The two areas don't touch: the start spans x -26 to -4 and the goal x 14 to 36, so a track has
  // to be drawn across the gap to link them.
  c.startArea = &Area(s, "DrawStart", kPlatformEnd, kAreaSize);
  c.goalArea = &Area(s, "DrawGoal", kPointP, kAreaSize);
  c.textIDs = {"tut_draw1"};
}

void DrawOn(P&, eng::Object& s) {
  auto& c = Condition<plovik::TWC_AtoB>(s);
  // Starts at P, the goal of the step before, so the two pieces of track join into one line.
  c.startArea = &Area(s, "DrawOnStart", kPointP, kAreaSize);
  c.goalArea = &Area(s, "DrawOnGoal", kPointQ, kAreaSize);
  c.textIDs = {"tut_draw2"};
}

void SelectPoint(P& p, eng::Object& s) {
  auto& c = Condition<plovik::TWC_SelectRP>(s);
  // A bare marker is enough here, as the step only has to show which point to tap.
  c.startArea = &Marker(s, "PointMark", kPointP);
  c.textIDs = {"tut_select"};
  Note(p, s, "tut_select_note", {0.5f, 0.5f}, {0, -170});
}

void PointMenu(P&, eng::Object& s) {
  auto& c = Condition<plovik::TWC_RPMenu>(s);
  c.textIDs = {"tut_rp_menu", "tut_rp_turn", "tut_rp_move", "tut_rp_buffer", "tut_rp_remove"};
  // Texts and pictures run in parallel, five of each: the general text has an empty sprite, then
  // turn goes with restart, move with arrow, buffer with lock and remove with close. Add or
  // reorder both lists together.
  c.sprites = {eng::Sprite{}, w::Art("icons/restart"), w::Art("icons/arrow"), w::Art("icons/lock"),
               w::Art("icons/close")};
}

void MovePoint(P& p, eng::Object& s) {
  auto& c = Condition<plovik::TWC_AmoveB>(s);
  c.startArea = &Area(s, "MoveStart", kPointP, kAreaSize);
  c.goalArea = &Area(s, "MoveGoal", kPointPMoved, kMovedAreaSize);
  // Two buttons are needed in turn: this one in the point's menu opens the move, and the nudge
  // arrow below carries it out.
  c.moveButton = FindButton(p, "rp_arrow");
  // The nudge arrow towards -z, the goal's side.
  c.actualMoveButton = FindButton(p, "move_2");
  Note(p, s, "tut_move_note", {0.5f, 0.5f}, {0, -170});
}

void TurnPoint(P& p, eng::Object& s) {
  auto& c = Condition<plovik::TWC_Rot>(s);
  // The wider area is used around the moved point because the step before accepts any place within
  // z 82 to 94; this one spans 77 to 99 and so takes in all of them.
  c.startArea = &Area(s, "TurnStart", kPointPMoved, kAreaSize);
  c.rotButton = FindButton(p, "rp_restart");
  c.actualRotButton = FindButton(p, "rot_cw");
}

void FingerOffset(P& p, eng::Object& s) {
  auto& c = Condition<plovik::TWC_Offset>(s);
  // This condition takes the object itself instead of its button, so it gets the plain search
  // result, which may be null.
  c.button = Find(p, "offset");
  Note(p, s, "tut_offset_note", {0, 0.5f}, {330, -80});
  Note(p, s, "tut_offset_tap", {0, 0.5f}, {330, -80});
}

void SignalButton(P& p, eng::Object& s) {
  auto& c = Condition<plovik::TWC_ToggleToSignal>(s);
  c.signalButton = FindButton(p, "signals");
  Note(p, s, "tut_signal_button", {0, 0.5f}, {330, 90});
}

void PlaceSignal(P& p, eng::Object& s) {
  auto& c = Condition<plovik::TWC_BuildSignal>(s);
  c.buildArea = &Area(s, "SignalArea", kSignalSpot, kSignalAreaSize);
  c.uiEndArea = &Marker(s, "SignalSpot", kSignalSpot);
  // The same signals button as in the step before and the one after; the three steps form a run in
  // which signal mode is entered, used and left again.
  c.signalButton = FindButton(p, "signals");
  c.textIDs = {"tut_signal_place", "tut_signal_placed"};
  Note(p, s, "tut_signal_note", {0.5f, 0.5f}, {0, -170});
}

void LayoutMenu(P& p, eng::Object& s) {
  auto& c = Condition<plovik::TWC_ToggleToSave>(s);
  c.signalButton = FindButton(p, "signals");
  c.saveMenu = FindButton(p, "layouts");
  // Load and save are searched for inside the panel, while the button that opens it stands outside
  // and is found in the whole world.
  c.performLoad = ButtonIn(p, "LoadSave", "load");
  c.saveButton = ButtonIn(p, "LoadSave", "save");
  c.highlight = &Ring(p, "LayoutsRing", {0, 0.5f}, {70, 180}, 110);
  Note(p, s, "tut_layouts_note", {0, 0.5f}, {330, 150});
}

void OfficialLayout(P& p, eng::Object& s) {
  auto& c = Condition<plovik::TWC_AutoCompleteBuild>(s);
  eng::Image& ff = w::Picture(p.notes, "FastForwardSign", "icons/next", {0.5f, 1}, {96, 96}, {0, -140});
  ff.GetObject().SetActive(false);
  // Made without Note() or Ring(), so hiding it and entering it among the hint objects are done by
  // hand.
  p.hintObjects.push_back(&ff.GetObject());
  c.fastForward = &ff;
  Note(p, s, "tut_official_note", {0.5f, 1}, {0, -260});
}

void BuildPlay(P& p, eng::Object& s) {
  auto& c = Condition<plovik::TWC_Play>(s);
  // The scene builder disables this button at the start and gives it a new action, so this step is
  // where it comes into use.
  c.playButton = FindButton(p, "buildPlay");
  c.highlight = &Ring(p, "PlayRing", {1, 0}, {-80, 80}, 150);
  Note(p, s, "tut_play_note", {1, 0}, {-330, 200});
}

// Condition() returns the new component by reference, so the single text can be set in the same
// expression.
void BuildDone(P&, eng::Object& s) { Condition<plovik::TWC_BackToMenu>(s).textIDs = {"tut_build_end"}; }

}  // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. Order matters: LockedTrip stands between the red and the green signal steps, and
// each train's switch step comes after the step that introduces the train.
const std::vector<StepRow>& TrainTutorialSteps() {
  static const std::vector<StepRow> rows = {
      {"Welcome", Welcome},
      {"DrawLayout", DrawLayout},
      {"FlowBar", FlowBar},
      {"PressPlay", PressPlay},
      {"FirstTrain", FirstTrain},
      {"ThroughTrain", ThroughTrain},
      {"SignalRed", SignalRed},
      {"LockedTrip", LockedTrip},
      {"SignalGreen", SignalGreen},
      {"EastSwitch", EastSwitch},
      {"ThroughPaid", ThroughPaid},
      {"WaitingFine", WaitingFine},
      {"LastTrain", LastTrain},
      {"WestSwitch", WestSwitch},
      {"DispatchThird", DispatchThird},
      {"DispatchFirst", DispatchFirst},
      {"GoalMoney", GoalMoney},
      {"Won", TrainsWon},
  };
  return rows;
}

// The order follows the state of the track: P has to be drawn before it is selected, and moved
// before it is turned, because TurnPoint looks for it at the new place. Both tables use the name
// "Welcome", which does no harm as only one of them is built per scene.
const std::vector<StepRow>& BuildTutorialSteps() {
  static const std::vector<StepRow> rows = {
      {"Welcome", BuildWelcome},
      {"DrawFromPlatform", DrawFromPlatform},
      {"DrawOn", DrawOn},
      {"SelectPoint", SelectPoint},
      {"PointMenu", PointMenu},
      {"MovePoint", MovePoint},
      {"TurnPoint", TurnPoint},
      {"FingerOffset", FingerOffset},
      {"SignalButton", SignalButton},
      {"PlaceSignal", PlaceSignal},
      {"LayoutMenu", LayoutMenu},
      {"OfficialLayout", OfficialLayout},
      {"Play", BuildPlay},
      {"Done", BuildDone},
  };
  return rows;
}

}  // namespace scenes
