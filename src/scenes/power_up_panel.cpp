/*
 * Builds the power-up bar twice, for play and for building, from one table of power-ups. BuildBar
 * makes the part they share: a handle that folds the bar, a tape and a button per table entry. The
 * two public functions then attach their own clicks: in play a tap starts the power-up, while in
 * building it brings up a description. A button's id is its index in both the table and the bar's
 * list, and the click code relies on the two matching.
 */
#include "scenes/power_up_panel.h"

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "scenes/dispatch_hud.h"
#include "scenes/theme.h"
#include "scenes/widgets.h"
#include "shell/accounting.h"
#include "shell/game_manager.h"
#include "shell/major_tom.h"
#include "shell/power_up_bar.h"
#include "shell/power_up_manager.h"
#include "shell/pu_highlighter.h"
#include "shell/pu_progress_indicator.h"
#include "toolkit/tween_scale.h"
#include "toolkit/tween_transp.h"
#include "toolkit/ui_blink.h"
#include "trains/scheduler.h"

#include <functional>
#include <memory>
#include <string>

namespace scenes {
namespace {

namespace w = widgets;
using plovik::PowerUpBar;
using plovik::PUProgressIndicator;

constexpr float kHandle = 84;
constexpr float kButton = 76;
constexpr float kPitch = 92;
/// Where the bar sits, from the interface's bottom-left corner.
constexpr glm::vec2 kCorner{24, 24};
/// The build toolbar's bottom-left corner, from the interface's bottom-left
/// (the toolbar is centred on the left edge of the 800-unit-high interface).
constexpr glm::vec2 kToolbarBottomLeft{14, 165};

/// "highlight" nods the handle; "showing" is only held.
std::shared_ptr<const eng::AnimatorController> BarController() {
  // Made once and shared by the play and build bars.
  static std::shared_ptr<const eng::AnimatorController> shared = [] {
    auto ctrl = std::make_shared<eng::AnimatorController>();
    ctrl->parameters.push_back({"showing", eng::ParamType::Bool});
    ctrl->parameters.push_back({"highlight", eng::ParamType::Trigger});
    // The track path has to match the names HandleHolder and Handle given in BuildHandle, counted
    // from the bar that carries the Animator; renaming either node would stop the nod.
    eng::AnimClip rest{
        "Rest", 0.1f, false, {{"HandleHolder/Handle", eng::AnimProperty::LocalScale, {{0, glm::vec4(1)}}}}};
    eng::AnimClip nod{"Nod",
                      1.2f,
                      false,
                      {{"HandleHolder/Handle",
                        eng::AnimProperty::LocalScale,
                        {{0, glm::vec4(1)},
                         {0.3f, glm::vec4(1.35f)},
                         {0.6f, glm::vec4(1)},
                         {0.9f, glm::vec4(1.25f)},
                         {1.2f, glm::vec4(1)}}}}};
    eng::AnimLayer layer;
    layer.name = "Base";
    layer.states.push_back({"Rest", std::make_shared<const eng::AnimClip>(rest)});
    layer.states.push_back({"Nod", std::make_shared<const eng::AnimClip>(nod)});
    eng::AnimTransition in;
    in.to = "Nod";
    in.conditions.push_back({"highlight", eng::CondMode::If});
    layer.transitions.push_back(in);
    eng::AnimTransition out;
    out.from = "Nod";
    out.to = "Rest";
    // No trigger leads back: the nod goes to Rest when its clip has run out.
    out.hasExitTime = true;
    layer.transitions.push_back(out);
    ctrl->layers.push_back(std::move(layer));
    return std::shared_ptr<const eng::AnimatorController>(std::move(ctrl));
  }();
  return shared;
}

// An empty start marks a power-up that has no running time. The play bar tests for that before
// calling, since calling an empty std::function throws. A filled one must accept a null ring.
struct PowerUp {
  const char* name;
  const char* icon;
  std::function<void(PUProgressIndicator*)> start;
};

/// The play bar's power-ups by button id; each attaches the ring to itself.
const PowerUp kPowerUps[] = {
    {"SlowDown", "slow_down",
     [](PUProgressIndicator* ring) {
       // Without the manager nothing can be started, so the ring is left alone; the entries below
       // keep the same order.
       if (!plovik::GameManager::gm) return;
       plovik::GameManager::gm->SlowDownTime();
       if (ring) ring->AttachToSlowDown();
     }},
    {"Redirect", "redirect",
     [](PUProgressIndicator* ring) {
       if (!plovik::Scheduler::s) return;
       plovik::Scheduler::s->ActivatePowerUp();
       if (ring) ring->AttachToRedirect();
     }},
    {"ThroughOnly", "through_only",
     [](PUProgressIndicator* ring) {
       if (!plovik::Scheduler::s) return;
       plovik::Scheduler::s->ActivateThroughOnly();
       if (ring) ring->AttachToThroughOnly();
     }},
    {"DoubleIncome", "double_income",
     [](PUProgressIndicator* ring) {
       if (!plovik::Accounting::acc) return;
       plovik::Accounting::acc->ActivateDoubleIncome();
       if (ring) ring->AttachToDoubleIncome();
     }},
    // The brake acts at once on every train and runs no time.
    {"EBrake", "ebrake", {}},
};

// Layers the handle between two pictures: the trouble glow behind it and the progress ring over
// it. Sibling order is drawing order, so the three must be created in this order.
void BuildHandle(eng::Object& bar, PowerUpBar& pub) {
  eng::Object& handleNode = w::Node(bar, "HandleHolder", {0, 0.5f}, glm::vec2(kHandle), {kHandle / 2, 0});
  // The blink and jump that draw attention while the level is in trouble,
  // behind the handle.
  eng::Object& glow = w::Node(handleNode, "Trouble", {0.5f, 0.5f}, glm::vec2(kHandle * 1.5f));
  w::Group(glow, 0, false);
  glow.Add<plovik::TweenTransp>();
  auto& halo = glow.Add<eng::Image>();
  halo.sprite = w::Art("fx/halo");
  halo.raycastTarget = false;
  auto& blink = glow.Add<plovik::UIBlink>();
  blink.blockRCs = false;
  eng::Button& handle = w::IconButton(handleNode, "Handle", "settings", {0.5f, 0.5f}, kHandle);
  eng::Ref<PowerUpBar> ref = &pub;
  handle.onClick.AddListener([ref] {
    if (ref) ref->ToggleVis();
  });
  auto& highlighter = handle.GetObject().Add<plovik::PUHighlighter>();
  highlighter.b = &blink;
  highlighter.ts = &handle.GetObject().Add<plovik::TweenScale>();
  // The ring of the running power-up, over the handle.
  eng::Object& ringNode = w::Node(handleNode, "Ring", {0.5f, 0.5f}, glm::vec2(kHandle + 16));
  w::Group(ringNode, 0, false);
  auto& ring = ringNode.Add<eng::Image>();
  ring.sprite = w::Art("icons/ring");
  ring.type = eng::ImageType::Filled;
  ring.fillMethod = eng::FillMethod::Radial360;
  ring.fillOrigin = 2;
  ring.color = theme::kMoneyGreen;
  ring.raycastTarget = false;
  ringNode.Add<PUProgressIndicator>();
}

}  // namespace

namespace {

/// The handle, the fold-out tape and one button per power-up.
PowerUpBar& BuildBar(eng::Object& group, PowerUpBar::GamePhase phase, glm::vec2 offset) {
  const int count = static_cast<int>(std::size(kPowerUps));
  // With five entries this is 84 + 460 + 24 = 568 wide, just enough for the content, which starts
  // at 92 and is 476 wide.
  eng::Object& bar = w::Node(group, "PowerUpBar", {0, 0}, {kHandle + count * kPitch + 24, kHandle + 16}, offset);
  // Pivot in the corner, so that the offset places the bar's bottom-left corner and not its
  // centre.
  bar.Get<eng::RectTransform>()->pivot = {0, 0};
  auto& pub = bar.Add<PowerUpBar>();
  pub.gamePhase = phase;
  pub.a = &bar.Add<eng::Animator>();
  pub.a->controller = BarController();
  // The selected button pulses; both keep the round paper.
  pub.unselect = w::Art("ui/button_round");
  pub.select = pub.unselect;
  BuildHandle(bar, pub);

  eng::Object& content = w::Node(bar, "Content", {0, 0.5f}, {count * kPitch + 16, kHandle + 8}, {kHandle + 8, 0});
  content.Get<eng::RectTransform>()->pivot = {0, 0.5f};
  auto& tape = content.Add<eng::Image>();
  tape.sprite = w::Art("ui/tape", {16, 0, 16, 0});
  tape.type = eng::ImageType::Sliced;
  tape.raycastTarget = false;
  pub.content = &content;
  for (int id = 0; id < count; ++id) {
    const PowerUp& p = kPowerUps[id];
    // Button centres lie at 54, 146 and so on to 422, which leaves 16 of tape free at both ends.
    pub.buttons.emplace_back(&w::IconButton(content, p.name, p.icon, {0, 0.5f}, kButton,
                                            {kPitch / 2 + 8 + static_cast<float>(id) * kPitch, 0}));
  }
  return pub;
}

}  // namespace

// Wires the play bar: a tap starts the table's action, or the brake, and then toggles the button.
// The brake looks for its manager in the world at the time of the tap, so the manager can be added
// after the clicks are set.
eng::Object& BuildPlayPowerUpBar(eng::Object& playGroup) {
  PowerUpBar& pub = BuildBar(playGroup, PowerUpBar::GamePhase::play, kCorner);
  eng::Ref<PowerUpBar> ref = &pub;
  for (int id = 0; id < static_cast<int>(pub.buttons.size()); ++id) {
    const auto start = kPowerUps[id].start;
    const bool brake = !start;
    pub.buttons[id]->onClick.AddListener([ref, id, start, brake] {
      // One power-up at a time: while one is running, a tap is dropped, the brake's included.
      if (!ref || PowerUpBar::AnyPowerUpRunning()) return;
      if (brake) {
        if (auto* m = ref->GetWorld().FindComponent<plovik::PowerUpManager>()) m->EBrakeAllTrains();
      } else {
        start(ref->GetProgressIndicator());
      }
      ref->TogglePowerUp(id);
    });
  }
  pub.GetObject().Add<plovik::PowerUpManager>();
  // The play menu's slow-down gauge rings the slow-down button.
  for (const auto& b : pub.buttons)
    if (b && b->GetObject().Name() == "SlowDown") AddSlowMoGauge(b->GetObject());
  return pub.GetObject();
}

// Hangs the bar on the toolbar. As its offset counts from there, the toolbar's own position is
// taken off: {24, 24} - {14, 165} = {10, -141}, which puts the bar at {24, 24} of the interface
// again.
eng::Object& BuildBuildPowerUpBar(eng::Object& toolbar) {
  // In the corner below the toolbar, which takes it along as it fades.
  PowerUpBar& pub = BuildBar(toolbar, PowerUpBar::GamePhase::build, kCorner - kToolbarBottomLeft);
  // Nothing runs while building: a tap tells what the power-up will do in play.
  eng::Object& note = w::Node(*pub.content, "Description", {0, 1}, {std::size(kPowerUps) * kPitch + 16, 64}, {0, 8});
  // Growing up and right from the tape's top-left corner, the note stands 8 above the tape.
  note.Get<eng::RectTransform>()->pivot = {0, 0};
  w::Card(note, "Card", {0.5f, 0.5f}, {std::size(kPowerUps) * kPitch + 16, 64}).raycastTarget = false;
  eng::Text& descr = w::Label(note, "Text", "", 24, {0.5f, 0.5f}, {std::size(kPowerUps) * kPitch - 8, 56});
  descr.color = theme::kGraphite;
  pub.descr = &descr;
  eng::Ref<PowerUpBar> ref = &pub;
  for (int id = 0; id < static_cast<int>(pub.buttons.size()); ++id) {
    // The text key is made from the table name, as in pu_SlowDown, so renaming an entry also
    // changes the text looked up.
    const std::string key = std::string("pu_") + kPowerUps[id].name;
    pub.buttons[id]->onClick.AddListener([ref, id, key] {
      if (!ref) return;
      // The toggle comes first, so that showing is tested as it stands after the tap.
      ref->TogglePowerUp(id);
      if (ref->showing && ref->descr && plovik::MajorTom::mt) ref->descr->text = plovik::MajorTom::mt->GetText(key);
    });
  }
  return pub.GetObject();
}

}  // namespace scenes
