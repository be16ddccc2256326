/*
 * Builds the award pop-up and the overview panel in code and hands their parts to the components
 * that run them. The pop-up hangs under the application object: its animator slides the Content
 * child, while Achievements receives the title, the comic and the roulette images. The overview
 * belongs to one world; it starts hidden, gives AcvOverview nine text lines to fill, and is closed
 * by its own button. Both take their positions and sizes from the constants below, so a change
 * there can affect the clips as well as the layout.
 */
#include "scenes/achievements_screen.h"

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "scenes/theme.h"
#include "scenes/widgets.h"
#include "shell/achievements.h"
#include "toolkit/int_text.h"
#include "tutorial/cv_comic.h"

#include <memory>
#include <string>

namespace scenes {
namespace {

namespace w = widgets;

/// Above every level panel and the pause screen, below the loading overlay.
constexpr int kPopUpSortOrder = 800;
// Lower than the pre-play window's 60, so that window covers an open overview.
constexpr int kOverviewSortOrder = 45;
constexpr glm::vec2 kCard{720, 250};
/// The card hangs from the top edge; off screen it waits above it.
constexpr glm::vec2 kShown{0, -150};
constexpr glm::vec2 kAway{0, 200};
constexpr float kSlideIn = 0.45f;
constexpr float kSlideOut = 0.6f;
constexpr float kPanel = 130;
constexpr float kIcon = 120;
const char* const kRouletteIcons[] = {"slow_down", "redirect", "through_only", "double_income", "ebrake"};

// Makes a clip with two keys that moves the child called Content, relative to the object with the
// animator. The path must match the node name used in AddAchievementsPopUp, or the clip finds
// nothing to move. Equal end points give a clip that holds still, as for Away.
std::shared_ptr<const eng::AnimClip> Slide(const char* name, glm::vec2 from, glm::vec2 to, float length) {
  auto c = std::make_shared<eng::AnimClip>();
  c->name = name;
  c->length = length;
  eng::AnimTrack t;
  t.path = "Content";
  t.property = eng::AnimProperty::AnchoredPosition;
  // An anchored position needs two numbers, which go in x and y of the key's vec4; z and w stay 0.
  t.keys = {{0, glm::vec4(from, 0, 0)}, {length, glm::vec4(to, 0, 0)}};
  c->tracks.push_back(std::move(t));
  return c;
}

/// Away, sliding down on "show", sliding up on "hide".
std::shared_ptr<const eng::AnimatorController> PopUpController() {
  // Built on the first call and kept until the program ends; later calls return the same
  // controller.
  static std::shared_ptr<const eng::AnimatorController> shared = [] {
    auto c = std::make_shared<eng::AnimatorController>();
    c->parameters = {{"show"}, {"hide"}};
    eng::AnimLayer l;
    l.states = {{"Away", Slide("Away", kAway, kAway, 1)},
                {"Show", Slide("Show", kAway, kShown, kSlideIn)},
                {"Hide", Slide("Hide", kShown, kAway, kSlideOut)}};
    l.defaultState = "Away";
    l.transitions = {{"", "Show", {{"show"}}, false, 1, true}, {"", "Hide", {{"hide"}}}};
    c->layers.push_back(std::move(l));
    return std::shared_ptr<const eng::AnimatorController>(std::move(c));
  }();
  return shared;
}

// Lays three panels side by side, with centres at -130, 0 and 130 in the comic's node. Each is 8
// units smaller than its 130 step, which leaves the gap between them. The panels' groups start at
// alpha 0 and are listed left to right for CVComic to reveal.
void BuildComic(eng::Object& card, plovik::Achievements& acv) {
  eng::Object& o = w::Node(card, "Comic", {0, 0.5f}, {3 * kPanel, kPanel}, {30 + 1.5f * kPanel, -20});
  auto& comic = o.Add<plovik::CVComic>();
  comic.stayWhenDone = true;
  comic.startDelay = 0.2f;
  comic.showTime = 0.5f;
  comic.transitionTime = 0.35f;
  for (int i = 0; i < 3; ++i) {
    eng::Object& panel =
        w::Node(o, "Panel" + std::to_string(i), {0.5f, 0.5f}, {kPanel - 8, kPanel - 8}, {(i - 1) * kPanel, 0});
    comic.cgs.emplace_back(&w::Group(panel, 0, false));
    w::Picture(panel, "Art", "ui/comic_achievement_" + std::to_string(i + 1), {0.5f, 0.5f}, {kPanel - 8, kPanel - 8});
  }
  acv.cvc = &comic;
}

// Stacks all five icons in the same place inside the ring and enables only the first, so one is
// visible at the start. The order of puImgs follows kRouletteIcons, and each entry there is also
// the file name of its picture, so renaming one means renaming the art.
void BuildRoulette(eng::Object& card, plovik::Achievements& acv) {
  eng::Object& slot = w::Node(card, "Roulette", {1, 0.5f}, {kIcon + 30, kIcon + 30}, {-110, -20});
  w::Picture(slot, "Ring", "icons/ring", {0.5f, 0.5f}, {kIcon + 30, kIcon + 30});
  bool first = true;
  for (const char* icon : kRouletteIcons) {
    eng::Image& img = w::Picture(slot, icon, std::string("icons/") + icon, {0.5f, 0.5f}, {kIcon - 20, kIcon - 20});
    img.SetEnabled(first);
    first = false;
    acv.puImgs.emplace_back(&img);
  }
}

}  // namespace

void AddAchievementsPopUp(eng::Object& app) {
  eng::World& world = app.GetWorld();
  eng::Object& root = world.Create("Achievements", &app.GetTransform());
  auto& canvas = root.Add<eng::Canvas>();
  canvas.sortOrder = kPopUpSortOrder;
  canvas.expand = true;
  w::Group(root, 0, false);
  auto& anim = root.Add<eng::Animator>();
  anim.controller = PopUpController();
  // The pop-up also runs while a pause holds the game.
  anim.unscaledTime = true;
  // Starts at kAway, the position the Away state holds, so the card does not jump when the
  // animator takes over.
  eng::Object& content = w::Node(root, "Content", {0.5f, 1}, kCard, kAway);
  eng::Image& card = w::Card(content, "Card", {0.5f, 0.5f}, kCard);
  card.raycastTarget = false;
  auto& acv = root.Add<plovik::Achievements>();
  acv.anim = &anim;
  acv.childGOs.emplace_back(&content);
  eng::Text& title = w::Label(card.GetObject(), "Title", "", 38, {0.5f, 1}, {kCard.x - 60, 64}, {0, -44});
  title.font = theme::kHandBold;
  title.color = theme::kGraphite;
  acv.title = &title;
  BuildComic(card.GetObject(), acv);
  BuildRoulette(card.GetObject(), acv);
  root.Add<plovik::AcvRoulette>();
}

// Returns the root so the caller can register it with the interface manager, whose ShowAcvOverview
// activates the object and then calls Show.
eng::Object& AddAchievementsOverview(eng::World& world) {
  eng::Canvas& canvas = w::Canvas(world, "AchievementsOverview", kOverviewSortOrder);
  eng::Object& root = w::Fill(canvas.GetObject(), "Overview");
  w::Group(root, 0, false);
  auto& shade = w::Fill(root, "Shade").Add<eng::Image>();
  shade.color = glm::vec4(theme::kPaper.x, theme::kPaper.y, theme::kPaper.z, 0.6f);
  eng::Image& card = w::Card(root, "Card", {0.5f, 0.5f}, {820, 700});
  auto& ov = root.Add<plovik::AcvOverview>();
  eng::Text& heading = w::Label(card.GetObject(), "Heading", "", 44, {0.5f, 1}, {700, 70}, {0, -56});
  heading.font = theme::kHandBold;
  heading.GetObject().Add<plovik::IntText>().key = "acv_overview";
  // The lines run from -120 down to -536 in steps of 52, which leaves the foot of the 700 high
  // card free for the Close button. A tenth line would come close to it.
  for (int i = 0; i < 9; ++i) {
    eng::Text& line = w::Label(card.GetObject(), "Line" + std::to_string(i), "", 26, {0.5f, 1}, {720, 50},
                               {0, -120 - 52.0f * i}, eng::TextAnchor::MiddleLeft);
    line.color = theme::kGraphite;
    ov.textElements.emplace_back(&line);
  }
  // Captured by value below, because the listener outlives this function and a reference to a
  // local would dangle.
  eng::Ref<plovik::AcvOverview> ref = &ov;
  w::TextButton(card.GetObject(), "Close", "OK", {0.5f, 0}, {180, 72}, {0, 56}).onClick.AddListener([ref] {
    if (ref) ref->Hide();
  });
  return root;
}

}  // namespace scenes
