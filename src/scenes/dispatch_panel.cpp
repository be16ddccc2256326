/*
 * Builds the dispatch panel's object tree and the animator controller that shows, shrinks and
 * hides it. DispatchPanelTemplate wraps Build, which creates the card, the trip row, the badge,
 * the warnings, the send control, the loss label and the countdown under one root. The controller
 * refers to some of these children by name, so the names given in Build and the track paths in
 * Pose must stay the same. Clicks go from the buttons to TAButton::SetTrain and
 * TrainAnnouncer2::SendOff, while "panelState" and "trainAdded" drive the two animation layers.
 */
#include "scenes/dispatch_panel.h"

#include "dispatch/ta_button.h"
#include "dispatch/ta_collapse_indicator.h"
#include "dispatch/ta_countdown.h"
#include "dispatch/ta_fill_indicator.h"
#include "dispatch/ta_loss.h"
#include "dispatch/ta_occupado.h"
#include "dispatch/train_announcer2.h"
#include "engine/animation/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "scenes/theme.h"
#include "scenes/widgets.h"
#include "toolkit/follow_object.h"

#include <string>

namespace scenes {

namespace {

using eng::AnimProperty;

// Three buttons and two gaps take 3 * 90 + 2 * 6 = 282 units, which fits the panel's width of 300.
// A wider button or a fourth one needs a larger kDispatchPanelSize.
constexpr float kTripWidth = 90;
constexpr float kTripGap = 6;

eng::Object& Child(eng::Object& parent, const std::string& name) {
  return parent.GetWorld().Create(name, &parent.GetTransform());
}

// Adds a RectTransform on each call, so call it once per object. The anchor is a fraction of the
// parent's rectangle; size and pos are in canvas units.
eng::RectTransform& Rect(eng::Object& o, glm::vec2 anchor, glm::vec2 size, glm::vec2 pos = glm::vec2(0.0f)) {
  auto& rt = o.Add<eng::RectTransform>();
  rt.Place(anchor, size, pos);
  return rt;
}

// A sprite without a border keeps its proportions inside the rectangle; one with a border fills
// the whole rectangle, whatever its shape.
eng::Image& Picture(eng::Object& o, const eng::Sprite& s, glm::vec4 colour = glm::vec4(1.0f)) {
  auto& img = o.Add<eng::Image>();
  img.sprite = s;
  img.color = colour;
  img.preserveAspect = true;
  if (s.border != glm::vec4(0.0f)) {  // paper shapes stretch by their 9-slice border
    img.type = eng::ImageType::Sliced;
    img.preserveAspect = false;
  }
  return img;
}

// Sets the style only. Where the words are fixed, the caller assigns them, as Warnings does with
// "!"; the other labels are left without text here.
eng::Text& Label(eng::Object& o, float size, glm::vec4 colour) {
  auto& t = o.Add<eng::Text>();
  t.font = theme::kHandBold;
  t.fontSize = size;
  t.color = colour;
  t.alignment = eng::TextAnchor::MiddleCenter;
  t.wrap = false;
  return t;
}

eng::CanvasGroup& Group(eng::Object& o, float alpha) {
  auto& g = o.Add<eng::CanvasGroup>();
  g.SetAlpha(alpha);
  return g;
}

// Builds one square button centred in the row and hands TAButton pointers to its gauge, icons and
// countdown label. Those parts are children of the button's object, so they belong to the same
// tree as the component that points at them.
void TripButton(eng::Object& row, int i, const DispatchPanelArt& art) {
  eng::Object& o = Child(row, "Trip" + std::to_string(i));
  // Index 1 sits in the middle: i = 0, 1, 2 gives x = -96, 0, 96. This holds for a row of three
  // only.
  const float x = (static_cast<float>(i) - 1) * (kTripWidth + kTripGap);
  Rect(o, {0.5f, 0.5f}, {kTripWidth, kTripWidth}, {x, 0});
  Picture(o, art.tripCard, theme::kPaper);
  auto& button = o.Add<eng::Button>();
  auto& ta = o.Add<plovik::TAButton>();
  // The listener keeps a Ref and tests it on each click, so a click does nothing once the
  // component is gone.
  eng::Ref<plovik::TAButton> ref = &ta;
  button.onClick.AddListener([ref] {
    if (ref) ref->SetTrain();
  });

  eng::Object& fill = Child(o, "Fill");
  Rect(fill, {0.5f, 0.5f}, {kTripWidth - 12, kTripWidth - 12});
  auto& gauge = Picture(fill, art.gauge);
  // The gauge lies over the card, which is the button's own picture. Leaving it out of hit testing
  // lets clicks reach the card; the icons below do the same.
  gauge.raycastTarget = false;
  fill.Add<eng::CanvasGroup>();
  fill.Add<plovik::TAFillIndicator>();
  ta.fill = &gauge;

  // All three icons share one centre and size, so they overlap when shown together. The picture is
  // returned by reference so that its address can be stored and the penalty's colour changed
  // afterwards.
  auto icon = [&](const char* name, const eng::Sprite& s) -> eng::Image& {
    eng::Object& c = Child(o, name);
    Rect(c, {0.5f, 0.5f}, {56, 56});
    auto& img = Picture(c, s, theme::kGraphite);
    img.raycastTarget = false;
    return img;
  };
  ta.through = &icon("Through", art.through);
  ta.stop = &icon("Stop", art.stop);
  ta.penalty = &icon("Penalty", art.penalty);
  ta.penalty->color = theme::kSignalRed;

  eng::Object& count = Child(o, "Countdown");
  Rect(count, {0.5f, 0.5f}, {kTripWidth, kTripWidth});
  ta.countdown = &Label(count, 44, theme::kSignalRed);
}

// Both warnings start at alpha 0 and ignore parent groups. No animator track names them, so their
// visibility is independent of the panel's pose.
void Warnings(eng::Object& root, const DispatchPanelArt& art) {
  eng::Object& w = Child(root, "Warnings");
  Rect(w, {0.5f, 0.5f}, kDispatchPanelSize);
  eng::Object& collapse = Child(w, "Collapse");
  Rect(collapse, {1, 1}, {48, 48}, {-10, -10});
  Picture(collapse, art.warning, theme::kSignalRed).raycastTarget = false;
  Group(collapse, 0).ignoreParentGroups = true;
  collapse.Add<plovik::TACollapseIndicator>();

  eng::Object& blocked = Child(w, "Occupado");
  Rect(blocked, {0.5f, 1}, {220, 40}, {0, 20});
  Picture(blocked, art.card, theme::kPaper).raycastTarget = false;
  Group(blocked, 0).ignoreParentGroups = true;
  eng::Object& text = Child(blocked, "Text");
  Rect(text, {0.5f, 0.5f}, {220, 40});
  Label(text, 24, theme::kSignalRed).text = "!";
  blocked.Add<plovik::TAOccupado>();
}

// Card, Buttons, Badge and SendButtons must be direct children of the root, because the tracks in
// Pose address them by these bare names.
void Build(eng::Object& root, const DispatchPanelArt& art) {
  Rect(root, {0, 0}, kDispatchPanelSize);
  root.Add<eng::CanvasGroup>();
  root.Add<plovik::FollowObject>();
  auto& anim = root.Add<eng::Animator>();
  anim.controller = DispatchPanelController();
  // Poses and the badge pulse keep running at normal speed while game time is slowed or stopped.
  anim.unscaledTime = true;

  // The panel blanks its own group in build mode. Every part below takes its
  // look from the animator or from its own rule instead, so that play brings
  // the panel back.
  eng::Object& card = Child(root, "Card");
  Rect(card, {0.5f, 0.5f}, kDispatchPanelSize);
  // Starts at alpha 0, like the row and the badge, so nothing of them flashes up before the
  // animator applies its first pose.
  Group(card, 0).ignoreParentGroups = true;
  Picture(card, art.card, theme::kPaper);

  eng::Object& row = Child(root, "Buttons");
  Rect(row, {0.5f, 0.5f}, kDispatchPanelSize);
  Group(row, 0).ignoreParentGroups = true;
  for (int i = 0; i < 3; ++i) TripButton(row, i, art);

  eng::Object& badge = Child(root, "Badge");
  Rect(badge, {0, 1}, {28, 28}, {8, -8});
  Group(badge, 0).ignoreParentGroups = true;
  Picture(badge, art.warning, theme::kMoneyGreen).raycastTarget = false;
  Warnings(root, art);

  // The send control is switched by its Active track, not by alpha, so its group stays at 1. Only
  // the two send poses turn it on.
  eng::Object& sendRow = Child(root, "SendButtons");
  Rect(sendRow, {0.5f, 0}, {200, 70}, {0, -40});
  Group(sendRow, 1).ignoreParentGroups = true;
  eng::Object& send = Child(sendRow, "Send");
  Rect(send, {0.5f, 0.5f}, {200, 70});
  Picture(send, art.send, theme::kMoneyGreen);
  auto& sendButton = send.Add<eng::Button>();
  eng::Object& go = Child(send, "Icon");
  Rect(go, {0.5f, 0.5f}, {56, 56});
  Picture(go, art.sendIcon, theme::kGraphite).raycastTarget = false;
  // Kept as a Ref for the same reason as in TripButton: the click handler checks that the panel
  // still exists before it calls SendOff.
  eng::Ref<plovik::TrainAnnouncer2> panel = &root.Add<plovik::TrainAnnouncer2>();
  sendButton.onClick.AddListener([panel] {
    if (panel) panel->SendOff();
  });

  eng::Object& loss = Child(root, "Loss");
  Rect(loss, {0.5f, 0.5f}, {300, 120}, {0, 80});
  Group(loss, 1).ignoreParentGroups = true;
  Label(loss, plovik::TALoss::kFontSize, theme::kSignalRed);
  loss.Add<plovik::TALoss>();

  // No clip has a track for this group, so the animator never reveals it; it stays at alpha 0
  // until other code raises it.
  eng::Object& countdown = Child(root, "Countdown");
  Rect(countdown, {0.5f, 0}, {160, 50}, {0, -20});
  Group(countdown, 0).ignoreParentGroups = true;
  eng::Object& digits = Child(countdown, "Digits");
  Rect(digits, {0.5f, 0.5f}, {160, 50});
  Label(digits, 36, theme::kSignalRed);
  countdown.Add<plovik::TACountdown>();
}

eng::AnimTrack Track(std::string path, AnimProperty p, std::initializer_list<eng::Keyframe> keys) {
  return eng::AnimTrack{std::move(path), p, keys};
}

// Makes a still pose: each track has a single key at time 0, so its value holds for the whole
// clip. Every pose sets the same nine properties, so the result does not depend on which pose came
// before. Give a new track to all poses by adding it here. For example, "Send" gets alpha 1, row
// scale 1, an active send control and input on, while "None" gets alpha 0 and input off.
std::shared_ptr<eng::AnimClip> Pose(std::string name, float alpha, float rowScale, float rowShift, bool send) {
  auto clip = std::make_shared<eng::AnimClip>();
  clip->name = std::move(name);
  clip->length = 0.25f;
  clip->tracks = {
      Track("Card", AnimProperty::GroupAlpha, {{0, glm::vec4(alpha)}}),
      Track("Buttons", AnimProperty::GroupAlpha, {{0, glm::vec4(alpha)}}),
      Track("Badge", AnimProperty::GroupAlpha, {{0, glm::vec4(alpha)}}),
      Track("Buttons", AnimProperty::LocalScale, {{0, glm::vec4(glm::vec3(rowScale), 0)}}),
      Track("Buttons", AnimProperty::AnchoredPosition, {{0, {rowShift, 0, 0, 0}}}),
      Track("SendButtons", AnimProperty::Active, {{0, glm::vec4(send ? 1.0f : 0.0f)}}),
      // A hidden panel lets touches through to the track beneath.
      Track("Card", AnimProperty::GroupInput, {{0, glm::vec4(alpha > 0 ? 1.0f : 0.0f)}}),
      Track("Buttons", AnimProperty::GroupInput, {{0, glm::vec4(alpha > 0 ? 1.0f : 0.0f)}}),
      Track("Badge", AnimProperty::GroupInput, {{0, glm::vec4(alpha > 0 ? 1.0f : 0.0f)}}),
  };
  return clip;
}

}  // namespace

// Built on the first call and then shared by all panels. It is const because a change would reach
// each of them; what differs between panels belongs in their own Animator.
std::shared_ptr<const eng::AnimatorController> DispatchPanelController() {
  static const std::shared_ptr<const eng::AnimatorController> controller = [] {
    auto c = std::make_shared<eng::AnimatorController>();
    // Code that sets these parameters must use the same names. The default 0 for "panelState"
    // matches the layer's starting state "None", so a new panel begins hidden.
    c->parameters = {{"panelState", eng::ParamType::Int, 0}, {"trainAdded", eng::ParamType::Trigger, 0}};
    // Edge forms pull the row inwards, away from the screen border the panel
    // sits against (the follower keeps the panel itself on screen).
    const std::pair<const char*, std::shared_ptr<eng::AnimClip>> poses[] = {
        {"None", Pose("None", 0, 0.6f, 0, false)},
        {"Base", Pose("Base", 1, 0.6f, 0, false)},
        {"List", Pose("List", 1, 1, 0, false)},
        {"Send", Pose("Send", 1, 1, 0, true)},
        {"ListEdge", Pose("ListEdge", 1, 0.9f, 0, false)},
        {"SendEdge", Pose("SendEdge", 1, 0.9f, 0, true)},
    };
    eng::AnimLayer states{"panel", {}, "None", {}};
    // The bound must equal the number of poses. The empty source name lets a transition start from
    // any state, so one per pose is enough: setting "panelState" to 3 leads to "Send" from
    // wherever the panel is.
    for (int i = 0; i < 6; ++i) {
      states.states.push_back({poses[i].first, poses[i].second, 1});
      states.transitions.push_back({"", poses[i].first, {{"panelState", eng::CondMode::Equals, i}}, false, 1, false});
    }
    // The pulse writes only the badge's scale, which no pose touches, so the two layers do not
    // compete. It ends at scale 1, the size the badge needs once Idle, which has no clip, takes
    // over. In the hidden pose the badge has alpha 0, so a pulse there is not seen.
    auto pulse = std::make_shared<eng::AnimClip>();
    pulse->name = "Pulse";
    pulse->length = 0.4f;
    pulse->tracks = {Track("Badge", AnimProperty::LocalScale,
                           {{0, {1, 1, 1, 0}}, {0.15f, {1.6f, 1.6f, 1, 0}}, {0.4f, {1, 1, 1, 0}}})};
    eng::AnimLayer added{"added", {{"Idle", nullptr, 1}, {"Pulse", pulse, 1}}, "Idle", {}};
    added.transitions.push_back({"Idle", "Pulse", {{"trainAdded", eng::CondMode::If, 0}}, false, 1, false});
    // The way back has no condition: the pulse ends by itself and the layer is ready for the next
    // "trainAdded".
    added.transitions.push_back({"Pulse", "Idle", {}, true, 1, false});
    c->layers = {states, added};
    return c;
  }();
  return controller;
}

// The three pictures given a border here, card, tripCard and send, are the ones Picture stretches
// as nine-slices.
DispatchPanelArt DispatchPanelPictures() {
  const glm::vec4 paper{32, 32, 32, 32};
  DispatchPanelArt a;
  a.card = widgets::Art("ui/card", paper);
  a.tripCard = widgets::Art("ui/post_it", {20, 36, 36, 28});
  a.through = widgets::Art("icons/through_only");
  a.stop = widgets::Art("icons/goal_marker");
  a.gauge = widgets::Art("icons/ring");
  a.penalty = widgets::Art("icons/money");
  a.warning = widgets::Art("ui/stamp");
  a.send = widgets::Art("ui/button", paper);
  a.sendIcon = widgets::Art("icons/play");
  return a;
}

// The art is captured by value, since the template can outlive the argument, above all the
// temporary made for the default one. Each panel created from the template runs Build on its own
// root.
eng::Template DispatchPanelTemplate(const DispatchPanelArt& art) {
  return {"TrainAnnouncer", [art](eng::Object& root) { Build(root, art); }};
}

}  // namespace scenes
