/*
 * Assembles a level's money corner as a tree of UI nodes and wires the plovik components in it to
 * the images, texts and animators they work on. BuildMoneyHud creates the corner and its card,
 * then hands them to one builder per part. The builders store pointers to their nodes in the
 * components. Parts that pop up, such as the record notice and the offer, are built at alpha 0.
 * PivotAtAnchors runs last, because the offsets used throughout count on the pivots it sets.
 */
#include "scenes/money_hud.h"

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "scenes/theme.h"
#include "scenes/widgets.h"
#include "shell/double_income.h"
#include "shell/double_income_apply.h"
#include "shell/highscore_notifier.h"
#include "shell/money_button.h"
#include "shell/money_panel.h"
#include "shell/speed_rater.h"
#include "shell/star_rating.h"
#include "toolkit/cg_menu.h"
#include "toolkit/cg_menu_pulse.h"
#include "toolkit/tween_scale.h"
#include "toolkit/tween_transp.h"
#include "toolkit/ui_blink.h"
#include "tutorial/cv_comic.h"

#include <memory>
#include <string>

namespace scenes {
namespace {

namespace w = widgets;

constexpr glm::vec2 kTopLeft{0, 1};
/// The whole corner stays inside the top-left 310 x 100 that the sheds'
/// trip panels keep clear of in play.
constexpr glm::vec2 kCardSize{300, 96};
// From x 5 the card reaches 305, and from 2 below the top it reaches 98, so it stays inside the
// 310 x 100 corner.
constexpr glm::vec2 kCardOffset{5, -2};
/// Width of the money bar; the display places the goal mark along it.
constexpr float kMoneyBar = plovik::MoneyPanel::kBarWidth;
/// The money bar is drawn a little smaller so that it fits the card.
constexpr float kMoneyBarScale = 0.92f;
constexpr float kRatingBar = 200;
constexpr float kBarHeight = 16;
constexpr float kSmallStar = 26;
constexpr float kSmallStarPitch = 40;
constexpr float kGoldStar = 30;
constexpr float kGoldStarPitch = 33;
/// The gold stars' row, from the card's top-left corner.
constexpr glm::vec2 kGoldStarsAt{190, -6};
constexpr glm::vec4 kBarBack{0.23f, 0.23f, 0.24f, 0.12f};
/// The star art is gold already: drawn untinted.
constexpr glm::vec4 kGold{1.0f};
constexpr glm::vec4 kFlare{1, 0.92f, 0.6f, 1};
constexpr glm::vec4 kEmptyStar{1, 1, 1, 0.35f};
/// The double-income offer hangs under the money card.
constexpr glm::vec2 kOfferSize{300, 168};
// The money card ends 98 below the top, so this leaves a gap of 6. The note for a taken boost uses
// the same offset and so appears in the same place.
constexpr glm::vec2 kOfferOffset{5, -104};
constexpr glm::vec2 kBoostSize{188, 76};
constexpr float kComicPanel = 56;
constexpr glm::vec2 kAppliedSize{260, 56};
constexpr float kOfferText = 26;
constexpr float kAppliedText = 28;
/// Longer languages may shrink a text this far (of its size), no further.
constexpr float kLeastFit = 0.65f;

/// A flat rectangle of one colour.
eng::Image& Bar(eng::Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset,
                glm::vec4 colour) {
  auto& img = w::Node(parent, name, anchor, size, offset).Add<eng::Image>();
  img.color = colour;
  img.raycastTarget = false;
  return img;
}

// Turns an image into a horizontal fill that grows from the left edge for origin 0 and from the
// right edge for origin 1. The half fill is a starting value; the money bar replaces it with 0 at
// once.
eng::Image& HorizontalFill(eng::Image& img, int origin) {
  img.type = eng::ImageType::Filled;
  img.fillMethod = eng::FillMethod::Horizontal;
  img.fillOrigin = origin;
  img.SetFillAmount(0.5f);
  return img;
}

// Makes a clip that animates scale and colour together. The length is read from the last scale key
// before the keys are moved away, so scale must hold at least one key and should end no earlier
// than colour: in Show the scale ends at 0.5 and the colour at 0.2.
eng::AnimClip Pop(const std::string& name, std::vector<eng::Keyframe> scale, std::vector<eng::Keyframe> colour) {
  eng::AnimClip c;
  c.name = name;
  c.length = scale.back().time;
  c.tracks.push_back({"", eng::AnimProperty::LocalScale, std::move(scale)});
  c.tracks.push_back({"", eng::AnimProperty::GraphicColor, std::move(colour)});
  return c;
}

/// The small stars on the bar: empty, popping in, shrinking away, a nod.
std::shared_ptr<const eng::AnimatorController> StarIconController() {
  // Built on the first call and then shared by the animators of the three stars; it is const so
  // that one star can't change it for the others.
  static std::shared_ptr<const eng::AnimatorController> shared = [] {
    const glm::vec4 gold = kGold;
    const glm::vec4 empty = kEmptyStar;
    auto ctrl = std::make_shared<eng::AnimatorController>();
    for (const char* p : {"show", "hide", "reshow", "reset"}) ctrl->parameters.push_back({p, eng::ParamType::Trigger});
    auto clip = [](eng::AnimClip c) { return std::make_shared<const eng::AnimClip>(std::move(c)); };
    eng::AnimLayer layer;
    layer.name = "Base";
    layer.states.push_back({"Empty", clip(Pop("Empty", {{0, glm::vec4(0.8f)}}, {{0, empty}}))});
    layer.states.push_back(
        {"Show", clip(Pop("Show", {{0, glm::vec4(0.4f)}, {0.25f, glm::vec4(1.5f)}, {0.5f, glm::vec4(1)}},
                          {{0, empty}, {0.2f, gold}}))});
    layer.states.push_back(
        {"Hide", clip(Pop("Hide", {{0, glm::vec4(1)}, {0.2f, glm::vec4(1.4f)}, {0.5f, glm::vec4(0.8f)}},
                          {{0, gold}, {0.5f, empty}}))});
    layer.states.push_back(
        {"Reshow", clip(Pop("Reshow", {{0, glm::vec4(1)}, {0.15f, glm::vec4(1.2f)}, {0.35f, glm::vec4(1)}},
                            {{0, gold}, {0.35f, gold}}))});
    layer.defaultState = "Empty";
    const std::pair<const char*, const char*> moves[] = {
        {"show", "Show"}, {"hide", "Hide"}, {"reshow", "Reshow"}, {"reset", "Empty"}};
    // No source state is named, so a trigger is not tied to the state a star is in. Allowing a
    // move to the same state lets a repeated trigger, such as two shows in a row, start the pop
    // again.
    for (const auto& [trigger, state] : moves) {
      eng::AnimTransition t;
      t.to = state;
      t.conditions.push_back({trigger, eng::CondMode::If});
      t.canTransitionToSelf = true;
      layer.transitions.push_back(t);
    }
    ctrl->layers.push_back(std::move(layer));
    return std::shared_ptr<const eng::AnimatorController>(std::move(ctrl));
  }();
  return shared;
}

// Fills the card's upper part and gives MoneyPanel its pointers. From left to right the icon
// covers x 8 to 44 and the balance 46 to 186, which ends just before the gold stars at 190. The
// card must already have its RectTransform, since the panel is handed it here.
void BuildMoneyLine(eng::Object& card) {
  auto& panel = card.Add<plovik::MoneyPanel>();
  panel.rt = card.Get<eng::RectTransform>();
  panel.baseColor = theme::kGraphite;
  panel.dollarSign = &w::Picture(card, "Dollar", "icons/money", {0, 1}, {36, 36}, {8, -8});
  auto& t = w::Label(card, "Balance", "0,00", 34, {0, 1}, {140, 44}, {46, -4}, eng::TextAnchor::MiddleLeft);
  t.font = theme::kBoard;
  t.color = theme::kGraphite;
  panel.t = &t;
  eng::Object& x2 = w::Node(card, "TimesTwo", {1, 0}, {56, 34}, {-6, 3});
  w::Group(x2, 0, false);
  x2.Add<plovik::TweenTransp>();
  auto& x2Text = w::Label(x2, "Text", "x2", 28, {0.5f, 0.5f}, {56, 34});
  x2Text.font = theme::kHandBold;
  x2Text.color = theme::kMoneyGreen;
  auto& blink = x2.Add<plovik::UIBlink>();
  blink.playing = false;
  blink.blockRCs = false;
  panel.timesTwo = &blink;

  eng::Object& bar = w::Node(card, "MoneyBar", {0, 1}, {kMoneyBar, 12}, {12, -54});
  // Scaling the node, and not its width, lets the back, fill and goal mark keep working in units
  // of the full kMoneyBar width while they shrink together.
  bar.GetTransform().SetLocalScale(glm::vec3(kMoneyBarScale, kMoneyBarScale, 1));
  Bar(bar, "Back", {0, 0.5f}, {kMoneyBar, 12}, {}, kBarBack);
  auto& fill = HorizontalFill(Bar(bar, "Fill", {0, 0.5f}, {kMoneyBar, 12}, {}, theme::kMoneyGreen), 0);
  fill.SetFillAmount(0);
  panel.progressFill = &fill;
  panel.newStarImg = &w::Picture(bar, "GoalMark", "icons/goal_marker", {0, 0}, {24, 24}, {0, 2});
  panel.starFlare = &w::Picture(card, "Flare", "fx/halo", {0, 1}, {64, 64}, {-6, 6});
  panel.starFlare->SetEnabled(false);
}

void BuildRatingBar(eng::Object& card) {
  eng::Object& bar = w::Node(card, "RatingBar", {0, 1}, {kRatingBar, kBarHeight}, {12, -72});
  auto& rater = bar.Add<plovik::SpeedRater>();
  Bar(bar, "Back", {0, 0.5f}, {kRatingBar, kBarHeight}, {}, kBarBack);
  // Each half grows out of the middle.
  const glm::vec2 half{kRatingBar / 2, kBarHeight};
  // Neg sits in the left half and fills from its right edge, Pos in the right half from its left
  // edge. At the starting fill of 0.5 each covers 50 of its 100 units, and both touch the middle.
  rater.negFill = &HorizontalFill(Bar(bar, "Neg", {0, 0.5f}, half, {}, theme::kSignalRed), 1);
  rater.posFill = &HorizontalFill(Bar(bar, "Pos", {1, 0.5f}, half, {}, theme::kMoneyGreen), 0);
  Bar(bar, "Middle", {0.5f, 0.5f}, {3, kBarHeight + 10}, {}, theme::kGraphite);
  for (int i = 0; i < 3; ++i) {
    // Over the bar, at the middle and a step to either side.
    const float x = kSmallStarPitch * static_cast<float>(i - 1);
    auto& icon =
        w::Picture(bar, "StarIcon" + std::to_string(i), "icons/star_full", {0.5f, 0.5f}, glm::vec2(kSmallStar), {x, 0});
    icon.color = kEmptyStar;
    auto& anim = icon.GetObject().Add<eng::Animator>();
    anim.controller = StarIconController();
    rater.starAnims.emplace_back(&anim);
  }
  // Authored active at alpha 0, so the first fade-in is not lost. It shows
  // for a moment just below the card and takes no touches.
  eng::Object& label = w::Node(bar, "Label", {0.5f, 0}, {220, 40}, {0, -44});
  w::Group(label, 0, false);
  auto& tp = label.Add<plovik::TweenTransp>();
  rater.tp = &tp;
  auto& text = label.Add<eng::Text>();
  text.font = theme::kHandBold;
  text.fontSize = 30;
  text.alignment = eng::TextAnchor::MiddleCenter;
  text.color = theme::kMoneyGreen;
  rater.message = &text;
}

// Stacks a flare, an empty outline and a gold star at each of the three places, in that order, so
// that the star is drawn over the outline and the flare stays behind both. StarRating gets flares
// and stars under matching indices. The last star ends at x 100 of the row's 103.
void BuildGoldStars(eng::Object& root) {
  eng::Object& row = w::Node(root, "GoldStars", kTopLeft, {3 * kGoldStarPitch + 4, kGoldStar + 8}, kGoldStarsAt);
  auto& rating = row.Add<plovik::StarRating>();
  for (int i = 0; i < 3; ++i) {
    const glm::vec2 at{4 + static_cast<float>(i) * kGoldStarPitch, -4};
    // The flare is 48 wide against the star's 30, so moving it 9 to the left and 9 up shares out
    // the extra 18 evenly and centres it on the star.
    eng::Object& flareNode = w::Node(row, "Flare" + std::to_string(i), kTopLeft, glm::vec2(kGoldStar * 1.6f),
                                     at - glm::vec2(kGoldStar * 0.3f, -kGoldStar * 0.3f));
    w::Group(flareNode, 0, false);
    auto& flare = flareNode.Add<eng::Image>();
    flare.sprite = w::Art("fx/halo");
    flare.raycastTarget = false;
    flare.color = glm::vec4(0.0f);
    flareNode.Add<plovik::CGMenu>();
    flareNode.Add<plovik::CGMenuPulse>();
    rating.goldFlares.emplace_back(&flare);
    auto& outline =
        w::Picture(row, "Empty" + std::to_string(i), "icons/star_empty", kTopLeft, glm::vec2(kGoldStar), at);
    outline.color = theme::kGraphite;
    auto& star = w::Picture(row, "Star" + std::to_string(i), "icons/star_full", kTopLeft, glm::vec2(kGoldStar), at);
    star.color = kGold;
    star.type = eng::ImageType::Filled;
    star.fillMethod = eng::FillMethod::Vertical;
    star.SetFillAmount(0);
    rating.goldStars.emplace_back(&star);
  }
}

// Builds one paper with two full-size pages on it, Record and Rating, and gives HighscoreNotifier
// a pointer to both. The group holds the whole notice at alpha 0 until it is faded in.
void BuildRecordNotice(eng::Object& root) {
  eng::Object& note = w::Node(root, "RecordNotice", {0.5f, 1}, {360, 130}, {0, -20});
  w::Group(note, 0, false);
  note.Add<plovik::CGMenu>();
  auto& notifier = note.Add<plovik::HighscoreNotifier>();
  auto& paper = note.Add<eng::Image>();
  paper.sprite = w::Art("ui/sticky_note", {24, 32, 40, 40});
  paper.type = eng::ImageType::Sliced;
  paper.raycastTarget = false;
  eng::Object& record = w::Fill(note, "Record");
  w::Keyed(w::Label(record, "Text", "Highscore!", 40, {0.5f, 0.5f}, {320, 80}), "newHighscore");
  notifier.highscore = &record;
  eng::Object& rating = w::Fill(note, "Rating");
  notifier.rating = &rating;
  for (int i = 0; i < 3; ++i) {
    const glm::vec2 at{static_cast<float>(i - 1) * 72, -4};
    auto& glow = w::Picture(rating, "Glow" + std::to_string(i), "fx/halo", {0.5f, 0.5f}, {84, 84}, at);
    notifier.highlights.emplace_back(&glow);
    auto& star = w::Picture(rating, "Star" + std::to_string(i), "icons/star_full", {0.5f, 0.5f}, {56, 56}, at);
    star.color = kGold;
    notifier.stars.emplace_back(&star);
  }
}

// Lets the text shrink to fit its box but not grow past its design size: 26 may go down to 16.9.
void FitLabel(eng::Text& text, float size) {
  text.bestFit = true;
  text.maxSize = size;
  text.minSize = size * kLeastFit;
}

/// The strip on the offer's button: a coin, split in two, raining coins.
plovik::CVComic& BuildOfferComic(eng::Object& button) {
  eng::Object& strip = w::Node(button, "Comic", {0.5f, 0.5f}, {3 * kComicPanel, kComicPanel});
  auto& comic = strip.Add<plovik::CVComic>();
  comic.cycle = true;
  comic.hideOldCGs = true;
  comic.showTime = 0.7f;
  comic.transitionTime = 0.25f;
  comic.waitForPlay = true;
  for (int i = 0; i < 3; ++i) {
    // Panels are 52 wide at a pitch of 56, which leaves gaps of 4. The strip is 168 x 56 and fits
    // the 188 x 76 button with 10 to spare on each side.
    eng::Object& panel = w::Node(strip, "Panel" + std::to_string(i), {0.5f, 0.5f}, glm::vec2(kComicPanel - 4),
                                 {static_cast<float>(i - 1) * kComicPanel, 0});
    comic.cgs.emplace_back(&w::Group(panel, 0, false));
    w::Picture(panel, "Art", "ui/comic_double_" + std::to_string(i + 1), {0.5f, 0.5f}, glm::vec2(kComicPanel - 4))
        .raycastTarget = false;
  }
  return comic;
}

/// The offer's button: its own fading panel with the strip, popping in from
/// four times its size; a tap takes the boost.
void BuildBoostButton(eng::Object& offer) {
  eng::Object& node = w::Node(offer, "Boost", {1, 0}, kBoostSize, {-12, 12});
  w::Group(node, 0, false);
  auto& menu = node.Add<plovik::CGMenu>();
  auto& button = node.Add<plovik::MoneyButton>();
  node.Add<plovik::TweenScale>();
  auto& face = node.Add<eng::Image>();
  face.sprite = w::Art("ui/sticky_note", {24, 32, 40, 40});
  face.type = eng::ImageType::Sliced;
  auto& tap = node.Add<eng::Button>();
  // Looks the offer up at the time of the tap and does nothing if there is none by then. The boost
  // is activated before the state changes.
  tap.onClick.AddListener([] {
    if (!plovik::DoubleIncome::di) return;
    plovik::DoubleIncome::di->ActivateBoost();
    plovik::DoubleIncome::di->SetState(2);
  });
  button.cgm = &menu;
  button.cvc = &BuildOfferComic(node);
}

// Lays out the offer so that its parts don't collide: the text takes the top 78 of 168 and the
// boost button the bottom 88, while the close button spans x 14 to 78 and the boost button begins
// at 100.
void BuildDoubleIncomeOffer(eng::Object& root) {
  eng::Image& card = w::Card(root, "DoubleIncomeOffer", kTopLeft, kOfferSize, kOfferOffset);
  eng::Object& offer = card.GetObject();
  w::Group(offer, 0, false);
  offer.Add<plovik::CGMenu>();
  offer.Add<plovik::DoubleIncome>();
  FitLabel(w::Keyed(w::Label(offer, "Text", "Double income for 45 s: watch a short ad", kOfferText, {0.5f, 1},
                             {280, 70}, {0, -8}),
                    "di_offer"),
           kOfferText);
  w::IconButton(offer, "CloseOffer", "close", {0, 0}, 64, {14, 14}).onClick.AddListener([] {
    if (plovik::DoubleIncome::di) plovik::DoubleIncome::di->Hide();
  });
  BuildBoostButton(offer);
}

/// The note under the money card while the boost is marked as taken.
void BuildDoubleIncomeApplied(eng::Object& root) {
  eng::Object& note = w::Node(root, "DoubleIncomeApplied", kTopLeft, kAppliedSize, kOfferOffset);
  w::Group(note, 0, false);
  note.Add<plovik::CGMenu>();
  note.Add<plovik::DoubleIncomeApply>();
  auto& paper = note.Add<eng::Image>();
  paper.sprite = w::Art("ui/sticky_note", {24, 32, 40, 40});
  paper.type = eng::ImageType::Sliced;
  paper.raycastTarget = false;
  FitLabel(
      w::Keyed(w::Label(note, "Text", "Double income!", kAppliedText, {0.5f, 0.5f}, kAppliedSize - glm::vec2(20, 8)),
               "di_applied"),
      kAppliedText);
}

/// Fixed-size pieces are placed by their anchor corner, not their centre.
void PivotAtAnchors(eng::Object& root) {
  // The card, anchored at {0, 1}, gets the pivot {0, 1}, so its offset {5, -2} places its top-left
  // corner; with a centred pivot most of it would lie outside the canvas. Nodes stretched between
  // two different anchors keep their pivot.
  for (eng::RectTransform* rt : root.GetAllInChildren<eng::RectTransform>(true))
    if (rt->anchorMin == rt->anchorMax) rt->pivot = rt->anchorMin;
}

}  // namespace

eng::Object& BuildMoneyHud(eng::Object& canvasRoot) {
  eng::Object& corner = w::Fill(canvasRoot, "MoneyCorner");
  eng::Image& card = w::Card(corner, "MoneyCard", kTopLeft, kCardSize, kCardOffset);
  card.raycastTarget = false;
  w::Picture(card.GetObject(), "Tape", "ui/tape", {0.5f, 1}, {100, 28}, {0, 12});
  BuildMoneyLine(card.GetObject());
  BuildRatingBar(card.GetObject());
  BuildGoldStars(card.GetObject());
  BuildRecordNotice(corner);
  BuildDoubleIncomeApplied(corner);
  BuildDoubleIncomeOffer(corner);
  // Must follow the builders: a node added to the corner later keeps its own pivot and needs its
  // offset worked out for that.
  PivotAtAnchors(corner);
  return corner;
}

}  // namespace scenes
