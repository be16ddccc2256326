/*
 * Builds the host's screen as a tree of objects and hands the parts needed later to a
 * GentlemanAnnouncer, which the navigation buttons call back through its static ge. The animations
 * are made in code too: small controllers whose parameter, state and child names are plain
 * strings, so a rename must be made at both ends. AddGentFigure nests three animators so that
 * entrance, flights and face move independently. The bubble's canvas group is shared by the level
 * goal and the host, so AddHostScreen creates it before it calls AddGentFigure. LoseFace follows
 * the game manager and the beard's state on each tick.
 */
#include "scenes/host_screen.h"

#include "ads/app_settings.h"
#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "menus/ig_level_info.h"
#include "menus/rate_anim.h"
#include "menus/rate_bugger.h"
#include "scenes/theme.h"
#include "scenes/widgets.h"
#include "shell/game_manager.h"
#include "shell/plus_star_button.h"
#include "toolkit/cg_menu.h"
#include "toolkit/int_text.h"
#include "tutorial/cv_comic.h"
#include "tutorial/gentleman_announcer.h"
#include "tutorial/the_gent.h"

#include <memory>

namespace scenes {
namespace {

namespace w = widgets;
using plovik::GentlemanAnnouncer;

/// Above the in-game interface, below the loading overlay.
constexpr int kSortOrder = 50;
constexpr glm::vec2 kGentSize{256, 384};
/// Where the host stands, and where he waits off stage below the screen.
constexpr glm::vec2 kGentIn{-360, -40};
constexpr glm::vec2 kGentOut{-360, -700};
constexpr float kDrop = 2.3f;
constexpr float kLeave = 0.7f;
// Equals the bubble's x offset of 170 in AddHostScreen, which keeps the strip centred over the
// bubble. Move both together.
constexpr float kRateStripX = 170;
constexpr float kRateStripY = -45;
constexpr float kRateStarsY = 22;
constexpr float kRateButtonWidth = 150;
constexpr int kRateStars = 5;
constexpr float kRateStarSize = 30;
constexpr float kRateStarStep = 36;
constexpr glm::vec2 kExtraStarSize{360, 64};
constexpr float kExtraStarY = 64;
/// Two lines: "Use a revive" over the stock.
constexpr glm::vec2 kReviveButton{320, 96};
// The four LooseNav buttons have anchors a quarter of the 980-unit menu apart, 245 units, so this
// width leaves 5 units between neighbours. The three WinNav buttons stand 0.3 * 980 = 294 apart,
// where kWinNavButton's 280 leaves 14.
constexpr glm::vec2 kNavButton{240, 72};
/// The win's stars, in a row above the comic.
constexpr float kAwardStarsY = 161;
constexpr float kAwardStarPitch = 95;
constexpr glm::vec2 kAwardStar{80, 80};
/// Three buttons share the row after a win: each can be wider.
constexpr glm::vec2 kWinNavButton{280, 72};

std::shared_ptr<eng::AnimClip> Clip(const char* name, float length, eng::AnimTrack track, bool loop = false) {
  auto c = std::make_shared<eng::AnimClip>();
  c->name = name;
  c->length = length;
  c->loop = loop;
  c->tracks.push_back(std::move(track));
  return c;
}

// Two keys, at 0 and at length. With equal ends, as for In_Default and Stand, the track pins the
// position in place.
eng::AnimTrack Move(glm::vec2 from, glm::vec2 to, float length) {
  eng::AnimTrack t;
  t.property = eng::AnimProperty::AnchoredPosition;
  t.keys = {{0, glm::vec4(from, 0, 0)}, {length, glm::vec4(to, 0, 0)}};
  return t;
}

/// Off stage, dropping in, standing, leaving.
std::shared_ptr<eng::AnimatorController> BodyController() {
  auto c = std::make_shared<eng::AnimatorController>();
  c->parameters = {{"IN_drop"}, {"OUT_drop"}};
  eng::AnimLayer l;
  l.states = {{"In_Default", Clip("In_Default", 1, Move(kGentOut, kGentOut, 1))},
              {"Drop", Clip("Drop", kDrop, Move(kGentOut, kGentIn, kDrop))},
              {"Stand", Clip("Stand", 1, Move(kGentIn, kGentIn, 1), true)},
              {"Out_Drop", Clip("Out_Drop", kLeave, Move(kGentIn, kGentOut, kLeave))}};
  l.defaultState = "In_Default";
  // Drop to Stand has no condition: it is taken once the drop clip has played through. OUT_drop
  // also works from Drop, so the host can be sent off before he lands, and IN_drop works from
  // Out_Drop, so he can return without passing through In_Default.
  l.transitions = {{"In_Default", "Drop", {{"IN_drop"}}},
                   {"Out_Drop", "Drop", {{"IN_drop"}}},
                   {"Drop", "Stand", {}, true, 1},
                   {"Drop", "Out_Drop", {{"OUT_drop"}}},
                   {"Stand", "Out_Drop", {{"OUT_drop"}}}};
  c->layers.push_back(std::move(l));
  return c;
}

// A constant Active track for the child at path, 1 for on and 0 for off. The path must match the
// name of a picture under Faces in AddGentFigure.
eng::AnimTrack Show(const char* path, float on) {
  eng::AnimTrack t;
  t.path = path;
  t.property = eng::AnimProperty::Active;
  t.keys = {{0, glm::vec4(on)}};
  return t;
}

/// The face by the beard's "state": 0 still, 1 laughing, 2 talking.
std::shared_ptr<eng::AnimatorController> BeardController() {
  auto c = std::make_shared<eng::AnimatorController>();
  c->parameters = {{"state", eng::ParamType::Int, 0}};
  const auto face = [](const char* name, const char* shown, bool talk) {
    auto clip = std::make_shared<eng::AnimClip>();
    clip->name = name;
    clip->length = talk ? 0.3f : 1.0f;
    clip->loop = true;
    // Each clip writes all four faces, not just the one it shows; otherwise the face switched on
    // by the previous state could stay visible beside the new one.
    for (const char* f : {"Idle", "Laugh", "TalkA", "TalkB"}) {
      eng::AnimTrack t = Show(f, std::string(f) == shown ? 1.0f : 0.0f);
      // Talking swaps two faces: TalkA has keys 1 at 0 s and 0 at 0.15 s, TalkB the reverse, and
      // the 0.3 s loop gives both an equal share. These keys replace the constant ones from Show.
      if (talk && (std::string(f) == "TalkA" || std::string(f) == "TalkB")) {
        const float a = std::string(f) == "TalkA" ? 1.0f : 0.0f;
        t.keys = {{0, glm::vec4(a)}, {0.15f, glm::vec4(1 - a)}};
      }
      clip->tracks.push_back(std::move(t));
    }
    return clip;
  };
  eng::AnimLayer l;
  l.states = {{"Still", face("Still", "Idle", false)},
              {"Laughing", face("Laughing", "Laugh", false)},
              {"Talking", face("Talking", "TalkA", true)}};
  const char* names[3] = {"Still", "Laughing", "Talking"};
  // An empty source name lets the transition start from any state. The index is the value of
  // "state", so the order of names is a contract: 0 Still, 1 Laughing, 2 Talking. LoseFace::Tick
  // relies on 0 being the still face.
  for (int i = 0; i < 3; ++i) l.transitions.push_back({"", names[i], {{"state", eng::CondMode::Equals, i}}});
  c->layers.push_back(std::move(l));
  return c;
}

/// The host's two flights: on "stretchF" he springs up tall and thin and
/// lands squashed; on "turnF" he spins once round on the spot.
std::shared_ptr<eng::AnimatorController> FlyController() {
  auto c = std::make_shared<eng::AnimatorController>();
  c->parameters = {{"stretchF"}, {"turnF"}};
  eng::AnimTrack rest;
  rest.property = eng::AnimProperty::LocalScale;
  rest.keys = {{0, glm::vec4(1, 1, 1, 0)}};
  eng::AnimTrack stretch = rest;
  // The copy of rest supplies the property; its keys are replaced. Width and height change in
  // opposite directions: 0.8 by 1.3 at 0.15 s, 1.2 by 0.8 at 0.6 s, when lift touches down, then a
  // small rebound before 1 by 1 at 0.9 s.
  stretch.keys = {{0, glm::vec4(1, 1, 1, 0)},
                  {0.15f, glm::vec4(0.8f, 1.3f, 1, 0)},
                  {0.45f, glm::vec4(0.85f, 1.2f, 1, 0)},
                  {0.6f, glm::vec4(1.2f, 0.8f, 1, 0)},
                  {0.75f, glm::vec4(0.95f, 1.05f, 1, 0)},
                  {0.9f, glm::vec4(1, 1, 1, 0)}};
  eng::AnimTrack lift;
  lift.property = eng::AnimProperty::AnchoredPosition;
  // The peak of 70 units falls at 0.3 s and the landing at 0.6 s. The offset belongs to Flight, a
  // child of the Gent object that BodyController moves, so the hop adds to the host's place on
  // stage. It ends at 0 because Rest has no position track to bring it back.
  lift.keys = {{0, glm::vec4(0)}, {0.3f, glm::vec4(0, 70, 0, 0)}, {0.6f, glm::vec4(0)}, {0.9f, glm::vec4(0)}};
  eng::AnimTrack turn;
  turn.property = eng::AnimProperty::LocalEuler;
  // A full 360 degrees looks the same as 0, so returning to Rest, which has no rotation track,
  // causes no visible jump.
  turn.keys = {{0, glm::vec4(0)}, {0.7f, glm::vec4(0, 0, 360, 0)}};
  auto stretchClip = Clip("Stretch", 0.9f, stretch);
  stretchClip->tracks.push_back(lift);
  eng::AnimLayer l;
  l.states = {{"Rest", Clip("Rest", 1, rest, true)}, {"Stretch", stretchClip}, {"Turn", Clip("Turn", 0.7f, turn)}};
  l.defaultState = "Rest";
  l.transitions = {{"", "Stretch", {{"stretchF"}}},
                   {"", "Turn", {{"turnF"}}},
                   {"Stretch", "Rest", {}, true, 1},
                   {"Turn", "Rest", {}, true, 1}};
  c->layers.push_back(std::move(l));
  return c;
}

/// A star that pops up on "show".
std::shared_ptr<eng::AnimatorController> StarController() {
  auto c = std::make_shared<eng::AnimatorController>();
  c->parameters = {{"show"}};
  eng::AnimTrack grow;
  grow.property = eng::AnimProperty::LocalScale;
  grow.keys = {{0, glm::vec4(0, 0, 1, 0)}, {0.2f, glm::vec4(1.3f, 1.3f, 1, 0)}, {0.35f, glm::vec4(1, 1, 1, 0)}};
  eng::AnimTrack hidden = grow;
  hidden.keys = {{0, glm::vec4(0, 0, 1, 0)}};
  eng::AnimLayer l;
  l.states = {{"Hidden", Clip("Hidden", 1, hidden)}, {"Shown", Clip("Shown", 0.35f, grow)}};
  l.transitions = {{"", "Shown", {{"show"}}}, {"Shown", "Hidden", {{"show"}}, false, 1, true}};
  c->layers.push_back(std::move(l));
  return c;
}

eng::Button& KeyButton(eng::Object& parent, const std::string& name, const char* key, glm::vec2 anchor,
                       glm::vec2 offset = glm::vec2(0.0f), glm::vec2 size = kNavButton) {
  // The text starts empty and comes from the key through the IntText on the caption. Without a
  // child named Caption the button stays blank.
  eng::Button& b = w::TextButton(parent, name, "", anchor, size, offset);
  if (eng::Object* caption = b.GetObject().Find("Caption")) caption->Add<plovik::IntText>().key = key;
  return b;
}

/// Binds a button to a handler of the scene's host screen.
template <class F>
void Bind(eng::Button& b, F f) {
  // The announcer is looked up at click time, not when the button is built, so the listener holds
  // no reference to it and a click does nothing while ge is empty.
  b.onClick.AddListener([f] {
    if (GentlemanAnnouncer::ge) f(*GentlemanAnnouncer::ge);
  });
}

// Builds three panels from art plus 1, 2 and 3: "ui/comic_win_" gives ui/comic_win_1 to
// ui/comic_win_3. They enter cgs from left to right, each with its own group at alpha 0, so the
// comic can bring them in separately. The whole object starts inactive, and the caller keeps the
// returned handle to show it.
eng::Ref<plovik::CVComic> Comic(eng::Object& parent, const std::string& name, const char* art) {
  eng::Object& o = w::Node(parent, name, {0.5f, 0.5f}, {600, 200});
  auto& comic = o.Add<plovik::CVComic>();
  comic.stayWhenDone = true;
  comic.startDelay = 0;  // time stands while the end screen shows
  comic.showTime = 0.6f;
  comic.transitionTime = 0.4f;
  for (int i = 0; i < 3; ++i) {
    eng::Object& panel = w::Node(o, "Panel" + std::to_string(i), {0.5f, 0.5f}, {190, 190}, {(i - 1) * 200.0f, 0});
    comic.cgs.emplace_back(&w::Group(panel, 0, false));
    w::Picture(panel, "Art", std::string(art) + std::to_string(i + 1), {0.5f, 0.5f}, {190, 190});
  }
  eng::Button& replay = w::IconButton(o, "Replay", "restart", {1, 0}, 64, {40, -20});
  comic.replayButton = &replay;
  eng::Ref<plovik::CVComic> ref = &comic;
  replay.onClick.AddListener([ref] {
    if (ref) ref->Play(false);
  });
  o.SetActive(false);
  return ref;
}

/// The strip that asks for a rating after a first win, above the bubble.
void AddRateStrip(eng::Object& root) {
  eng::Object& strip =
      w::Node(root, "RateStrip", {0.5f, 1}, {plovik::RateBugger::kWidth, 0}, {kRateStripX, kRateStripY});
  // Hung from its top edge, so it unrolls downwards.
  strip.Get<eng::RectTransform>()->pivot = {0.5f, 1};
  w::Group(strip, 0, false);
  strip.Add<plovik::CGMenu>();
  auto& rb = strip.Add<plovik::RateBugger>();
  rb.shareLink = plovik::AppSetting("links/share");
  // Roll fills the strip, whose height starts at 0, so the mask cuts off the card and the buttons
  // until the strip grows. The star row hangs from the strip itself, outside Roll, and is
  // therefore not clipped.
  eng::Object& roll = w::Fill(strip, "Roll");
  roll.Add<eng::RectMask>();
  w::Card(roll, "Card", {0.5f, 0.5f}, {plovik::RateBugger::kWidth, plovik::RateBugger::kHeight});
  eng::Ref<plovik::RateBugger> ref = &rb;
  const glm::vec2 button{kRateButtonWidth, theme::kMinTap};
  w::Keyed(w::TextButton(roll, "RateYes", "", {1.0f / 6, 0.5f}, button), "rate_yes").onClick.AddListener([ref] {
    if (ref) ref->DoRate(true);
  });
  w::Keyed(w::TextButton(roll, "RateNo", "", {0.5f, 0.5f}, button), "rate_no").onClick.AddListener([ref] {
    if (ref) ref->DoRate(false);
  });
  w::Keyed(w::TextButton(roll, "RateShare", "", {5.0f / 6, 0.5f}, button), "share").onClick.AddListener([ref] {
    if (ref) ref->ShareOnFB();
  });
  // A row of stars lights up one by one above the strip.
  eng::Object& row =
      w::Node(strip, "RateStars", {0.5f, 1}, {kRateStars * kRateStarStep, kRateStarSize}, {0, kRateStarsY});
  auto& anim = row.Add<plovik::RateAnim>();
  for (int i = 0; i < kRateStars; ++i) {
    // Centred on the row: (i - 2) * 36 puts the stars at -72, -36, 0, 36 and 72, which leaves gaps
    // of 6 units at a size of 30. animObjs receives them from left to right.
    eng::Image& star = w::Picture(row, "Star" + std::to_string(i), "icons/star_full", {0.5f, 0.5f},
                                  glm::vec2(kRateStarSize), {(i - (kRateStars - 1) / 2.0f) * kRateStarStep, 0});
    star.raycastTarget = false;
    anim.animObjs.emplace_back(&star.GetObject());
  }
}

/// Below the win comic: one more star for watching a rewarded advert, shown
/// by the star award when an advert is ready.
void AddExtraStarOffer(eng::Object& bubble) {
  eng::Object& offer = w::Node(bubble, "ExtraStar", {0.5f, 0}, kExtraStarSize, {0, kExtraStarY});
  w::Group(offer, 0, false);
  offer.Add<plovik::CGMenu>();
  offer.Add<plovik::PlusStarButton>();
  w::Keyed(w::TextButton(offer, "AddStar", "One more star: watch an ad", {0.5f, 0.5f}, kExtraStarSize), "plusStar")
      .onClick.AddListener([] {
        if (plovik::PlusStarButton::psb) plovik::PlusStarButton::psb->AddStar();
      });
}

}  // namespace

// The nesting is Gent, Flight, Faces, with one animator on each: body for the entrance, fly for
// hops and spins, beard for the face. They can run at once because they write to different
// objects. The bubble must already have its canvas group, since gent.bubble is read from it here.
// Besides the figure, this adds a HostMood object to the world.
plovik::TheGent& AddGentFigure(eng::Object& content, eng::Object& bubble) {
  eng::Object& frame = w::Node(content, "GentFrame", {0.5f, 0.5f}, {1280, 800});
  eng::Object& gentObj = w::Node(frame, "Gent", {0.5f, 0.5f}, kGentSize, kGentOut);
  auto& gent = gentObj.Add<plovik::TheGent>();
  auto& body = gentObj.Add<eng::Animator>();
  body.controller = BodyController();
  // Time stands still behind the end screen; on scaled time the host would freeze there. The other
  // animators of this screen are set the same way.
  body.unscaledTime = true;
  gent.main = &body;
  eng::Object& flight = w::Fill(gentObj, "Flight");
  auto& fly = flight.Add<eng::Animator>();
  fly.controller = FlyController();
  fly.unscaledTime = true;
  gent.fly = &fly;
  eng::Object& faces = w::Fill(flight, "Faces");
  // The names are the paths that BeardController's clips switch. Idle alone starts active, which
  // agrees with the initial "state" of 0.
  for (auto [name, art] : {std::pair{"Idle", "host/gent_idle"},
                           {"Laugh", "host/gent_laugh"},
                           {"TalkA", "host/gent_talk_a"},
                           {"TalkB", "host/gent_talk_b"}}) {
    w::Picture(faces, name, art, {0.5f, 0.5f}, kGentSize).GetObject().SetActive(std::string(name) == "Idle");
  }
  auto& beard = faces.Add<eng::Animator>();
  beard.controller = BeardController();
  beard.unscaledTime = true;
  gent.beard = &beard;
  // On an object of its own, so that it keeps watching while the host screen is hidden.
  auto& lose = content.GetWorld().Create("HostMood").Add<LoseFace>();
  lose.beard = &beard;
  lose.face = &w::Picture(faces, "Lose", "host/gent_lose", {0.5f, 0.5f}, kGentSize);
  // No clip in BeardController has a track for Lose, so the animator leaves it alone and
  // LoseFace::Tick switches it through the enabled flag. It is added after the other faces so that
  // it is drawn over them.
  lose.face->SetEnabled(false);
  gent.bubble = bubble.Get<eng::CanvasGroup>();
  return gent;
}

void LoseFace::Tick() {
  if (!face) return;
  const bool lost = plovik::GameManager::gm && plovik::GameManager::gm->lost;
  // The level must be lost, the beard must exist and its state must be 0. When the host laughs or
  // talks, this face is switched off again so the animated one shows. With no game manager, lost
  // is false and the face stays off.
  face->SetEnabled(lost && beard && beard->GetInteger("state") == 0);
}

void AddHostScreen(eng::World& world) {
  eng::Canvas& canvas = w::Canvas(world, "HostScreen", kSortOrder);
  eng::Object& root = canvas.GetObject();
  w::Group(root, 1, true);
  auto& ge = root.Add<GentlemanAnnouncer>();

  eng::Object& content = w::Fill(root, "Content");
  // Content is the one object listed here. The skip panel, the exit button and the rate strip hang
  // from root instead, so hiding content leaves them untouched.
  ge.childGOs.emplace_back(&content);
  auto& shade = w::Fill(content, "Shade").Add<eng::Image>();
  shade.color = glm::vec4(theme::kPaper.x, theme::kPaper.y, theme::kPaper.z, 0.85f);
  ge.bg1 = &w::Picture(content, "Rays", "fx/halo", {0.5f, 0.5f}, {1100, 1100});
  ge.bg1->color = glm::vec4(1, 0.95f, 0.8f, 0.6f);
  ge.bg2 = &w::Picture(content, "Stamp", "ui/stamp", {0.8f, 0.75f}, {220, 220});
  ge.bg2->color = glm::vec4(1, 1, 1, 0.35f);

  // The bubble holds the goal at the start and the comics at the end.
  eng::Object& bubble = w::Node(content, "Bubble", {0.5f, 0.5f}, {760, 460}, {170, 40});
  w::Group(bubble, 0, false);
  auto& bubbleArt = bubble.Add<eng::Image>();
  bubbleArt.sprite = w::Art("ui/speech_bubble", {48, 32, 32, 44});
  bubbleArt.type = eng::ImageType::Sliced;
  bubbleArt.raycastTarget = false;

  eng::Object& start = w::Fill(bubble, "Start");
  ge.start = &start;
  auto& info = start.Add<plovik::IGLevelInfo>();
  // The same canvas group that AddGentFigure gives to the host, so a change made through either
  // one affects the whole bubble.
  info.bubble = bubble.Get<eng::CanvasGroup>();
  info.sm = &w::Label(start, "Goal", "", 48, {0.5f, 0.58f}, {640, 260});
  info.sm->font = theme::kTypewriter;

  ge.crash = Comic(bubble, "CrashComic", "ui/comic_crash_");
  ge.bancrupt = Comic(bubble, "BancruptComic", "ui/comic_bankrupt_");
  ge.collapse = Comic(bubble, "CollapseComic", "ui/comic_collapse_");
  ge.win = Comic(bubble, "WinComic", "ui/comic_win_");
  ge.directAd = &w::Node(bubble, "DirectAd", {0.5f, 0}, {10, 10});
  ge.directAd->SetActive(false);

  // The stars a win can give: an empty place for each, under the stars the
  // level earned as they go in. The places belong to the win's comic, so they
  // show only after a win.
  eng::Object& places = w::Node(ge.win->GetObject(), "StarPlaces", {0.5f, 0.5f}, {300, 90}, {0, kAwardStarsY});
  // Uses the same offset as StarPlaces. That row hangs from the win comic, which sits in the
  // middle of the bubble, and this one from the bubble itself, so a star lands exactly on its
  // place. Moving the comic would part them.
  eng::Object& stars = w::Node(bubble, "Stars", {0.5f, 0.5f}, {300, 90}, {0, kAwardStarsY});
  for (int i = 0; i < 3; ++i) {
    const glm::vec2 at{(i - 1) * kAwardStarPitch, 0};
    w::Picture(places, "Place" + std::to_string(i), "icons/star_empty", {0.5f, 0.5f}, kAwardStar, at);
    eng::Image& star = w::Picture(stars, "Star" + std::to_string(i), "icons/star_full", {0.5f, 0.5f}, kAwardStar, at);
    auto& anim = star.GetObject().Add<eng::Animator>();
    anim.controller = StarController();
    anim.unscaledTime = true;
    ge.starAnims.emplace_back(&anim);
  }

  AddExtraStarOffer(bubble);

  AddGentFigure(content, bubble);

  // The navigation below the bubble.
  eng::Object& menu = w::Node(content, "GentMenu", {0.5f, 0}, {980, 120}, {130, 90});
  // WinNav, LooseNav and PuNav fill this same area and all start inactive; two active at once
  // would overlap.
  w::Group(menu, 0, false);
  ge.gentM = &menu.Add<plovik::CGMenu>();
  eng::Object& winNav = w::Fill(menu, "WinNav");
  Bind(KeyButton(winNav, "NextLevel", "nextLevel", {0.2f, 0.5f}, {}, kWinNavButton),
       [](GentlemanAnnouncer& g) { g.NextLevel(); });
  Bind(KeyButton(winNav, "KeepPlaying", "continue", {0.5f, 0.5f}, {}, kWinNavButton),
       [](GentlemanAnnouncer& g) { g.KeepPlaying(); });
  Bind(KeyButton(winNav, "Retire", "menu", {0.8f, 0.5f}, {}, kWinNavButton), [](GentlemanAnnouncer& g) { g.Retire(); });
  winNav.SetActive(false);
  ge.winNav = &winNav;
  eng::Object& looseNav = w::Fill(menu, "LooseNav");
  Bind(KeyButton(looseNav, "RetryNow", "retry", {0.12f, 0.5f}), [](GentlemanAnnouncer& g) { g.Retry(true); });
  Bind(KeyButton(looseNav, "Rebuild", "build", {0.37f, 0.5f}), [](GentlemanAnnouncer& g) { g.Retry(false); });
  eng::Button& revive = KeyButton(looseNav, "Revive", "continue", {0.62f, 0.5f});
  Bind(revive, [](GentlemanAnnouncer& g) { g.Cheat(); });
  Bind(KeyButton(looseNav, "Retire", "menu", {0.87f, 0.5f}), [](GentlemanAnnouncer& g) { g.Retire(); });
  looseNav.SetActive(false);
  ge.looseNav = &looseNav;
  eng::Object& puNav = w::Fill(menu, "PuNav");
  // The revive button's caption is the panel's label: "Use a revive" and the stock.
  ge.puB = &w::TextButton(puNav, "UseRevive", "", {0.2f, 0.5f}, kReviveButton);
  // Built with TextButton rather than KeyButton, so no IntText competes for the caption.
  // puCountTxt stays unset if the button has no caption.
  if (eng::Object* caption = ge.puB->GetObject().Find("Caption")) ge.puCountTxt = caption->Get<eng::Text>();
  Bind(*ge.puB, [](GentlemanAnnouncer& g) { g.IgnoreByPU(); });
  // The host shows it only while an ad source could pay the revive.
  ge.tube = &KeyButton(puNav, "ReviveByAd", "reviveAd", {0.5f, 0.5f});
  Bind(*ge.tube, [](GentlemanAnnouncer& g) { g.IgnoreByTube(); });
  ge.tube->GetObject().SetActive(false);
  Bind(KeyButton(puNav, "CancelRevive", "cancel", {0.8f, 0.5f}), [](GentlemanAnnouncer& g) { g.CancelCheat(); });
  puNav.SetActive(false);
  ge.puNav = &puNav;

  // The introduction's own controls.
  eng::Object& skipObj = w::Node(root, "SkipPanel", {1, 0}, {260, 100}, {-300, 70});
  w::Group(skipObj, 0, false);
  ge.skip = &skipObj.Add<plovik::CGMenu>();
  Bind(KeyButton(skipObj, "Skip", "skip", {0.5f, 0.5f}), [](GentlemanAnnouncer& g) { g.SkipAnim(); });
  ge.exitB = &w::IconButton(root, "ExitIntro", "exit", {0, 1}, 72, {60, -60});
  Bind(*ge.exitB, [](GentlemanAnnouncer& g) { g.Retire(); });
  ge.exitB->GetObject().SetActive(false);
  AddRateStrip(root);
}

}  // namespace scenes
