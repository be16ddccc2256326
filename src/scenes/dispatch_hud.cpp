#include "scenes/dispatch_hud.h"

#include "construction/shed_builder.h"
#include "dispatch/arrow_fill.h"
#include "dispatch/event_indicator.h"
#include "dispatch/hour_glass.h"
#include "dispatch/second_view_cam.h"
#include "dispatch/second_view_target.h"
#include "dispatch/slow_mo_indic.h"
#include "dispatch/tg_arrow.h"
#include "dispatch/tg_marker.h"
#include "dispatch/train_announcer.h"
#include "dispatch/train_guide.h"
#include "dispatch/train_panel.h"
#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "scenes/dispatch_panel.h"
#include "scenes/level_data.h"
#include "scenes/theme.h"
#include "scenes/widgets.h"
#include "toolkit/cg_menu.h"
#include "toolkit/follow_object.h"
#include "toolkit/info_panel.h"
#include "trains/loco_shed.h"
#include "trains/train_manager.h"

#include <memory>
#include <string>

namespace scenes {

namespace w = widgets;

namespace {

constexpr glm::vec2 kMiddle{0.5f, 0.5f};
/// A panel that follows something in the world is placed by its follower in
/// canvas units from the lower left, so it is anchored there.
constexpr glm::vec2 kFollowed{0, 0};
constexpr glm::vec4 kCardBorder{32, 32, 32, 32};
constexpr glm::vec4 kPostItBorder{20, 36, 36, 28};
constexpr glm::vec4 kStickyBorder{24, 40, 40, 32};
constexpr glm::vec2 kTrainPanelSize{240, 190};
constexpr glm::vec2 kInfoPanelSize{96, 96};
/// The event bubble's square: its disc and the tail that points at the train.
/// The tail's tip stays inside the square's inner circle, so that the bubble,
/// however it is turned, stays on screen wherever its follower keeps the square.
constexpr float kBubbleSize = 136;
constexpr float kBubbleIcon = 56;
/// The older panel's collapsed note: the count's box, whose upper-right
/// alignment writes a digit where the pin is, near the note's corner, and
/// whose middle, for the collapse countdown, lies below the pin; the priority
/// clock within the note's edges.
constexpr glm::vec2 kOlderCountBox{72, 96};
constexpr glm::vec2 kOlderCountAt{-4, -6};
constexpr float kOlderCountFont = 30;
constexpr float kOlderPin = 34;
constexpr glm::vec2 kOlderPinAt{29, 27};
constexpr float kOlderClock = 84;
constexpr float kMagnifierDepth = 10;  // drawn after the game camera
constexpr int kMagnifierPixels = 200;  // replaced by the window's size at start
constexpr float kLineWidth = 3;

template <typename T, typename F>
void Bind(eng::Button& b, T& target, F call) {
  eng::Ref<T> ref = &target;
  b.onClick.AddListener([ref, call] {
    if (ref) (ref.Get()->*call)();
  });
}

eng::Sprite Plain() { return {}; }

/// A filled image of the given method (bars, gauges, arrows).
eng::Image& Filled(eng::Image& img, eng::FillMethod m, int origin = 0) {
  img.type = eng::ImageType::Filled;
  img.fillMethod = m;
  img.fillOrigin = origin;
  return img;
}

eng::Image& Icon(eng::Object& parent, const std::string& name, std::string_view icon, float size,
                 glm::vec2 offset = glm::vec2(0.0f), glm::vec4 colour = glm::vec4(1.0f)) {
  auto& img = w::Picture(parent, name, "icons/" + std::string(icon), kMiddle, glm::vec2(size), offset);
  img.color = colour;
  return img;
}

/// A panel that follows a platform or shed and brings the camera there on a tap.
plovik::InfoPanel& InfoPanel(eng::Object& canvas, const std::string& name, std::string_view icon) {
  eng::Object& o = w::Node(canvas, name, kFollowed, kInfoPanelSize);
  w::Group(o, 0, false);
  auto& fo = o.Add<plovik::FollowObject>();
  fo.stayOnScreen = true;
  auto& note = o.Add<eng::Image>();
  note.sprite = w::Art("ui/post_it", kPostItBorder);
  note.type = eng::ImageType::Sliced;
  auto& b = o.Add<eng::Button>();
  b.targetGraphic = &note;
  Icon(o, "Icon", icon, 56, {0, -4});
  auto& panel = o.Add<plovik::InfoPanel>();
  Bind(b, panel, &plovik::InfoPanel::MoveToPosition);
  return panel;
}

/// One state view of the train panel: a picture and a short caption.
eng::CanvasGroup& StateView(eng::Object& panel, int id, std::string_view icon, glm::vec4 colour) {
  eng::Object& v = w::Node(panel, "State" + std::to_string(id), {0, 1}, {64, 64}, {52, -50});
  auto& g = w::Group(v, id == 0 ? 1.0f : 0.0f, false);
  Icon(v, "Icon", icon, 52, {}, colour);
  return g;
}

void TrainPanelControls(eng::Object& o, plovik::TrainPanel& tp, eng::CanvasGroup& cg) {
  auto& act = w::IconButton(o, "Interact", "play", {0.5f, 0}, 64, {-72, 46});
  Bind(act, tp, &plovik::TrainPanel::Interact);
  tp.interactionButton = &act.GetObject();
  auto& turn = w::IconButton(o, "Turn", "restart", {0.5f, 0}, 64, {0, 46});
  Bind(turn, tp, &plovik::TrainPanel::TurnTrain);
  tp.turnButton = &turn.GetObject();
  auto& next = w::IconButton(o, "NextCrossing", "next", {0.5f, 0}, 64, {72, 46});
  Bind(next, tp, &plovik::TrainPanel::NextCrossing);

  // Boarding: the bar, an hourglass while the train waits for a tap, two
  // arrows (people getting off and on) while it boards.
  eng::Object& line = w::Node(o, "BoardingLine", {1, 1}, {130, 18}, {-85, -36});
  auto& track = line.Add<eng::Image>();
  track.color = glm::vec4(glm::vec3(theme::kGraphite), 0.25f);
  track.raycastTarget = false;
  auto& bar = Filled(w::Node(line, "Bar", kMiddle, {124, 12}).Add<eng::Image>(), eng::FillMethod::Horizontal);
  bar.color = theme::kMoneyGreen;
  bar.raycastTarget = false;
  bar.SetFillAmount(0);
  tp.fillBar = &bar;
  tp.boardingLine = &line;

  auto& glass = Icon(o, "Hourglass", "hourglass", 40, {35, 22}, theme::kGraphite);
  auto& hg = glass.GetObject().Add<plovik::HourGlass>();
  hg.pcg = &cg;
  tp.hourglassBoarding = &glass.GetObject();

  auto arrow = [&](const char* name, float x, float angle, glm::vec4 colour) -> eng::Object& {
    auto& img = Filled(Icon(o, name, "arrow", 40, {x, 22}, colour), eng::FillMethod::Vertical);
    img.GetTransform().SetLocalEulerAngles({0, 0, angle});
    img.GetObject().Add<plovik::ArrowFill>().pcg = &cg;
    return img.GetObject();
  };
  tp.arrowBoardingG = &arrow("ArrowIn", 20, 0, theme::kMoneyGreen);
  tp.arrowBoardingR = &arrow("ArrowOut", 60, 180, theme::kSignalRed);
}

eng::Image& Arrow(eng::Object& guide, const char* name) {
  eng::Object& a = w::Node(guide, name, kMiddle, {100, 15});
  w::Group(a, 0, false);
  auto& img = Filled(a.Add<eng::Image>(), eng::FillMethod::Horizontal);
  img.sprite = Plain();
  img.raycastTarget = false;
  auto& head = Icon(a, "Head", "arrow", 40, {0, 0}, theme::kGraphite);
  head.GetObject().Get<eng::RectTransform>()->Place({1, 0.5f}, {40, 40});
  head.GetTransform().SetLocalEulerAngles({0, 0, -90});
  a.Add<plovik::TGArrow>();
  return img;
}

/// The older panel's own look: the card fades with the state, the badge pulses.
std::shared_ptr<const eng::AnimatorController> OlderPanelController() {
  static const std::shared_ptr<const eng::AnimatorController> controller = [] {
    auto c = std::make_shared<eng::AnimatorController>();
    c->parameters = {{"panelState", eng::ParamType::Int, 0}, {"trainAdded", eng::ParamType::Trigger, 0}};
    eng::AnimLayer states{"panel", {}, "Hidden", {}};
    // The panel takes the size of the view it shows, so that its follower
    // keeps that view by the shed: the small note does not stand as far in
    // from the screen's border as the list needs to. Hidden it takes no room;
    // shown again, its new size has it placed anew, by its offset from the shed.
    const glm::vec2 sizes[4] = {glm::vec2(0.0f), kOlderBaseSize, kOlderPanelSize, kOlderSendSize};
    for (int i = 0; i < 4; ++i) {
      auto clip = std::make_shared<eng::AnimClip>();
      clip->name = "State" + std::to_string(i);
      clip->length = 0.25f;
      const glm::vec4 size(sizes[i], 0, 0);
      clip->tracks = {{"Body", eng::AnimProperty::GroupAlpha, {{0, glm::vec4(i == 0 ? 0.0f : 1.0f)}}},
                      {"", eng::AnimProperty::SizeDelta, {{0, size}}}};
      const std::string name = i == 0 ? "Hidden" : clip->name;
      states.states.push_back({name, clip, 1});
      states.transitions.push_back({"", name, {{"panelState", eng::CondMode::Equals, i}}, false, 1, false});
    }
    auto pulse = std::make_shared<eng::AnimClip>();
    pulse->name = "Pulse";
    pulse->length = 0.4f;
    pulse->tracks = {{"Body/Base/Counter",
                      eng::AnimProperty::LocalScale,
                      {{0, {1, 1, 1, 0}}, {0.15f, {1.5f, 1.5f, 1, 0}}, {0.4f, {1, 1, 1, 0}}}}};
    eng::AnimLayer added{"added", {{"Idle", nullptr, 1}, {"Pulse", pulse, 1}}, "Idle", {}};
    added.transitions.push_back({"Idle", "Pulse", {{"trainAdded", eng::CondMode::If, 0}}, false, 1, false});
    added.transitions.push_back({"Pulse", "Idle", {}, true, 1, false});
    c->layers = {states, added};
    return c;
  }();
  return controller;
}

/// The collapsed view, a note of the shed's queue: its count on a drawing pin
/// at the upper right, over a clock ring; a tap opens the list.
eng::Object& OlderBase(eng::Object& body, plovik::TrainAnnouncer& ta) {
  eng::Object& base = w::Node(body, "Base", kMiddle, kOlderBaseSize);
  auto& note = base.Add<eng::Image>();
  note.sprite = w::Art("ui/queue_note");
  auto& open = base.Add<eng::Button>();
  open.targetGraphic = &note;
  eng::Ref<plovik::TrainAnnouncer> ref = &ta;
  open.onClick.AddListener([ref] {
    if (ref) ref->SetPanelState(1);
  });
  // The clock, under the count: a red ring round the note.
  auto& clock = w::Picture(base, "Clock", "icons/ring", kMiddle, glm::vec2(kOlderClock));
  clock.color = theme::kSignalRed;
  clock.raycastTarget = false;
  // The count and its pin pulse together. The count is written in white at
  // the upper right, on the pin; the collapse countdown in red across the note.
  eng::Object& counter = w::Node(base, "Counter", kMiddle, kOlderCountBox, kOlderCountAt);
  w::Picture(counter, "Pin", "ui/pin", kMiddle, glm::vec2(kOlderPin), kOlderPinAt).raycastTarget = false;
  auto& count = w::Label(counter, "Text", "0", kOlderCountFont, kMiddle, kOlderCountBox);
  count.font = theme::kHandBold;
  count.raycastTarget = false;
  return base;
}

void OlderPosition(eng::Object& list, plovik::TrainAnnouncer& ta, int i) {
  constexpr float kWidth = 96;
  const float x = (static_cast<float>(i) - 1) * (kWidth + 6);
  eng::Object& o = w::Node(list, "Position" + std::to_string(i), kMiddle, {kWidth, 96}, {x, 8});
  auto& bg = o.Add<eng::Image>();
  bg.sprite = w::Art("ui/card", kCardBorder);
  bg.type = eng::ImageType::Sliced;
  auto& b = o.Add<eng::Button>();
  b.targetGraphic = &bg;
  auto& name = w::Label(o, "Name", "", 20, {0.5f, 1}, {kWidth - 12, 28}, {0, -20});
  name.font = theme::kHandBold;
  name.raycastTarget = false;
  eng::Ref<plovik::TrainAnnouncer> ref = &ta;
  b.onClick.AddListener([ref, i] {
    if (!ref) return;
    ref->SetSelectedWeaver(i);
    ref->SetPanelState(2);
  });
  auto& gauge =
      Filled(w::Node(o, "Wait", {0.5f, 0}, {kWidth - 24, 8}, {0, 16}).Add<eng::Image>(), eng::FillMethod::Horizontal);
  gauge.raycastTarget = false;
  gauge.SetFillAmount(0);
  ta.trainButtons.push_back(&b);
  ta.waitFillIMGs.push_back(&gauge);
  ta.throughButtons.push_back(&Icon(o, "Through", "through_only", 40, {0, 0}, theme::kGraphite));
  ta.stopButtons.push_back(&Icon(o, "Stop", "goal_marker", 40, {0, 0}, theme::kGraphite));
  ta.throughButtons.back()->SetEnabled(false);  // an empty position shows neither
  ta.stopButtons.back()->SetEnabled(false);
}

void BuildOlderPanel(eng::Object& root) {
  // Placed by its follower in canvas units from the bottom left, as the shed
  // panels are; the animator sizes it to the view it shows.
  root.Add<eng::RectTransform>().Place({0, 0}, glm::vec2(0.0f));
  w::Group(root, 1);
  root.Add<plovik::FollowObject>().stayOnScreen = true;
  auto& anim = root.Add<eng::Animator>();
  anim.controller = OlderPanelController();
  anim.unscaledTime = true;
  auto& ta = root.Add<plovik::TrainAnnouncer>();

  eng::Object& body = w::Fill(root, "Body");
  w::Group(body, 0);
  eng::Object& base = OlderBase(body, ta);
  auto& clock = Filled(*base.Find("Clock")->Get<eng::Image>(), eng::FillMethod::Radial360, 2);
  clock.SetFillAmount(0);
  ta.priorityClock = &clock;
  ta.trainCounter = base.GetInChildren<eng::Text>(true);

  eng::Object& list = w::Fill(body, "List");
  auto& sheet = list.Add<eng::Image>();
  sheet.sprite = w::Art("ui/sticky_note", kStickyBorder);
  sheet.type = eng::ImageType::Sliced;
  for (int i = 0; i < kOlderPanelPositions; ++i) OlderPosition(list, ta, i);
  eng::Ref<plovik::TrainAnnouncer> ref = &ta;
  auto& close = w::IconButton(list, "Close", "close", {1, 1}, 64, {0, 0});
  close.onClick.AddListener([ref] {
    if (ref) ref->SetPanelState(0);
  });

  eng::Object& send = w::Node(body, "SendButtons", kMiddle, kOlderSendSize);
  auto& note = send.Add<eng::Image>();
  note.sprite = w::Art("ui/sticky_note", kStickyBorder);
  note.type = eng::ImageType::Sliced;
  auto& go = w::IconButton(send, "Send", "play", kMiddle, 80, {40, 0});
  go.onClick.AddListener([ref] {
    if (ref) ref->SendOff();
  });
  auto& back = w::IconButton(send, "Back", "back", kMiddle, 64, {-50, 0});
  back.onClick.AddListener([ref] {
    if (ref) ref->SetPanelState(1);
  });

  // The priority state shows the note as well, sized as the note is: its
  // count and its priority clock are what the panel keeps up to date, and a
  // view of its own would only repeat them without their values.
  ta.menuContainer = {&base, &list, &send, &base};
  list.SetActive(false);
  send.SetActive(false);

  eng::Object& warn = w::Node(root, "Occupado", {0.5f, 1}, {220, 48}, {0, 20});
  warn.Get<eng::RectTransform>()->pivot = {0.5f, 0};
  auto& wg = w::Group(warn, 0, false);
  wg.ignoreParentGroups = true;
  auto& tape = warn.Add<eng::Image>();
  tape.sprite = w::Art("ui/tape", {16, 0, 16, 0});
  tape.type = eng::ImageType::Sliced;
  tape.raycastTarget = false;
  auto& mark = w::Label(warn, "Text", "!", 32, kMiddle, {200, 44});
  mark.font = theme::kHandBold;
  mark.color = theme::kSignalRed;
  mark.raycastTarget = false;
  ta.colWarn = &wg;
}

}  // namespace

eng::Object& AddTrainPanel(eng::Object& canvas, bool usePanel, bool useIndicators) {
  eng::Object& o = w::Node(canvas, "TrainPanel", kFollowed, kTrainPanelSize);
  // Authored invisible: the panel's first hiding does nothing.
  auto& cg = w::Group(o, 0, false);
  auto& fo = o.Add<plovik::FollowObject>();
  fo.stayOnScreen = true;
  fo.onScreenOffset = {0, kTrainPanelSize.y * 0.5f + 30};
  auto& card = o.Add<eng::Image>();
  card.sprite = w::Art("ui/sticky_note", kStickyBorder);
  card.type = eng::ImageType::Sliced;
  auto& tp = o.Add<plovik::TrainPanel>();
  tp.usePanel = usePanel;
  tp.useIndicators = useIndicators;
  tp.stateCGs = {
      &StateView(o, 0, "goal_marker", theme::kGraphite), &StateView(o, 1, "play", theme::kMoneyGreen),
      &StateView(o, 2, "hourglass", theme::kGraphite),   &StateView(o, 3, "through_only", theme::kGraphite),
      &StateView(o, 4, "back", theme::kSignalRed),
  };
  TrainPanelControls(o, tp, cg);
  tp.stationPanel = &InfoPanel(canvas, "StationPanel", "goal_marker");
  tp.goalPanel = &InfoPanel(canvas, "GoalPanel", "exit");
  return o;
}

eng::Object& AddEventIndicator(eng::Object& canvas) {
  eng::Object& o = w::Node(canvas, "EventIndicator", kFollowed, glm::vec2(kBubbleSize));
  w::Group(o, 0, false);
  auto& fo = o.Add<plovik::FollowObject>();
  fo.stayOnScreen = true;
  // The follower turns the bubble so that its top faces the train; the tail
  // drawn there points at it, while the icons are kept upright.
  auto& paper = o.Add<eng::Image>();
  paper.sprite = w::Art("ui/event_bubble");
  auto& b = o.Add<eng::Button>();
  b.targetGraphic = &paper;
  auto& ei = o.Add<plovik::EventIndicator>();
  Bind(b, ei, &plovik::EventIndicator::JumpToEvent);
  ei.waiting = &Icon(o, "Waiting", "hourglass", kBubbleIcon, {}, theme::kGraphite).GetObject();
  ei.boarding = &Icon(o, "Boarding", "finger", kBubbleIcon, {}, theme::kGraphite).GetObject();
  auto& ignored = w::Label(o, "SignalIgnore", "!", 64, kMiddle, glm::vec2(kBubbleSize));
  ignored.font = theme::kHandBold;
  ignored.color = theme::kSignalRed;
  ignored.raycastTarget = false;
  ei.signalIgnore = &ignored.GetObject();
  ei.waitCash = &Icon(o, "WaitCash", "money", kBubbleIcon, {}, theme::kSignalRed).GetObject();
  for (const auto& icon : {ei.waiting, ei.boarding, ei.signalIgnore, ei.waitCash}) icon->SetActive(false);
  return o;
}

eng::Object& AddTrainGuide(eng::Object& canvas) {
  eng::Object& g = w::Fill(canvas, "TrainGuide");
  w::Group(g, 0, false);
  g.Add<plovik::CGMenu>().speed = 3;
  auto& tg = g.Add<plovik::TrainGuide>();
  tg.goal = Arrow(g, "Goal").GetObject().Get<plovik::TGArrow>();
  tg.connection = Arrow(g, "Connection").GetObject().Get<plovik::TGArrow>();
  tg.destination = Arrow(g, "Destination").GetObject().Get<plovik::TGArrow>();

  eng::Object& m = w::Node(g, "Marker", kMiddle, {90, 90});
  w::Group(m, 0, false);
  m.Add<plovik::CGMenu>().speed = 3;
  auto& marker = m.Add<plovik::TGMarker>();
  auto& ring = Filled(w::Picture(m, "Rect", "icons/ring", kMiddle, {90, 90}), eng::FillMethod::Radial360, 2);
  ring.color = theme::kGraphite;
  marker.rect = &ring;
  auto& flag = Filled(w::Picture(m, "Flag", "icons/goal_marker", kMiddle, {64, 64}), eng::FillMethod::Vertical);
  flag.color = theme::kGraphite;
  marker.l1 = &flag;
  auto& underline = Filled(w::Node(m, "Underline", {0.5f, 0}, {70, 4}).Add<eng::Image>(), eng::FillMethod::Horizontal);
  underline.color = theme::kGraphite;
  underline.raycastTarget = false;
  marker.l2 = &underline;
  tg.marker = &marker;
  return g;
}

eng::Object& AddMagnifier(eng::World& world, eng::Object& canvas) {
  eng::Object& c = world.Create("MagnifierCam");
  c.GetTransform().SetEulerAngles({90, 0, 0});
  auto& cam = c.Add<eng::Camera>();
  cam.orthographic = true;
  cam.depth = kMagnifierDepth;
  cam.clearColor = theme::kPaper;
  cam.target = std::make_shared<eng::RenderTexture>(glm::ivec2(kMagnifierPixels));
  c.Add<plovik::SecondViewCam>();

  eng::Object& win = w::Node(canvas, "Magnifier", kFollowed, glm::vec2(kMagnifierPixels));
  w::Group(win, 0, false);
  win.Add<plovik::CGMenu>().speed = 4;
  win.Add<plovik::FollowObject>();
  // The line runs from the window's centre to the finger; drawn first, under the window.
  eng::Object& line = w::Node(win, "Line", kMiddle, {kLineWidth, 10});
  line.Get<eng::RectTransform>()->pivot = {0, 0.5f};  // it starts at the window and runs to the finger
  auto& ink = line.Add<eng::Image>();
  ink.color = theme::kGraphite;
  ink.raycastTarget = false;
  auto& frame = w::Fill(win, "Frame").Add<eng::Image>();
  frame.sprite = w::Art("ui/card", kCardBorder);
  frame.type = eng::ImageType::Sliced;
  frame.raycastTarget = false;
  eng::Object& view = w::Fill(win, "View");
  view.Get<eng::RectTransform>()->Stretch(glm::vec2(10), glm::vec2(-10));
  auto& picture = view.Add<eng::RawImage>();
  picture.texture = cam.target->Texture();
  picture.raycastTarget = false;
  auto& target = win.Add<plovik::SecondViewTarget>();
  target.lineRT = line.Get<eng::RectTransform>();
  return win;
}

eng::Object& AddSlowMoGauge(eng::Object& button) {
  eng::Object& o = w::Fill(button, "SlowMoGauge");
  auto& gauge = Filled(o.Add<eng::Image>(), eng::FillMethod::Radial360, 2);
  gauge.sprite = w::Art("icons/ring");
  gauge.color = theme::kMoneyGreen;
  gauge.raycastTarget = false;
  gauge.SetFillAmount(0);
  o.Add<plovik::SlowMoIndic>().effectIMG = &gauge;
  return o;
}

eng::Template OlderDispatchPanelTemplate() { return {"TrainAnnouncer", BuildOlderPanel}; }

void AddOlderDispatchPanel(eng::World& world, plovik::LocoShed& shed) {
  eng::Object& panel = world.Instantiate(OlderDispatchPanelTemplate());
  if (auto* ta = panel.Get<plovik::TrainAnnouncer>()) ta->Init(shed);
}

void OlderPanelPlacer::OnStart() {
  if (auto* shed = GetObject().Get<plovik::LocoShed>()) AddOlderDispatchPanel(GetWorld(), *shed);
}

void AddDispatchHud(eng::World& world, eng::Object& canvas, const LevelData& level) {
  // Sheds create the three-button panel from the train manager's template;
  // a level with the older panel gets one of those per shed instead.
  if (auto* tm = world.FindComponent<plovik::TrainManager>(true)) {
    if (level.tuning.olderPanel.value_or(false)) {
      tm->baseAnnouncer = {};
      // A level's sheds are made by their builders when the scene's objects
      // are created, after this; sheds made already get their panel at once.
      for (plovik::LocoShed* shed : world.FindComponents<plovik::LocoShed>(true))
        if (!shed->GetObject().Get<plovik::ShedBuilder>()) AddOlderDispatchPanel(world, *shed);
      for (plovik::ShedBuilder* b : world.FindComponents<plovik::ShedBuilder>(true))
        b->GetObject().Add<OlderPanelPlacer>();
    } else {
      tm->baseAnnouncer = DispatchPanelTemplate(DispatchPanelPictures());
    }
  }
  AddTrainGuide(canvas);
  AddEventIndicator(canvas);
  AddTrainPanel(canvas, level.tuning.usePanel.value_or(false), level.tuning.useIndicators.value_or(false));
  AddMagnifier(world, canvas);
}

}  // namespace scenes
