#include "drive/autoplay_tutorial.h"

#include "construction/build_manager.h"
#include "drive/driver.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/platform/app.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "shell/game_manager.h"
#include "shell/loading_screen.h"
#include "track/rail_point.h"
#include "trains/loco.h"
#include "tutorial/t_highlight_button_ui.h"
#include "tutorial/t_move_ui.h"
#include "tutorial/t_step.h"
#include "tutorial/text_writer.h"
#include "tutorial/tutorial_gent.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/twc_amove_b.h"
#include "tutorial/twc_rot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <random>
#include <sstream>
#include <string_view>

namespace drive {
namespace {

using plovik::TutorialManager;

constexpr double kLook = 0.1;        // game seconds between two looks
constexpr double kTalkGap = 0.8;     // the bubble ignores a tap within 0.5 s of its text
constexpr double kTapHold = 0.1;     // seconds a tap keeps the finger down
constexpr double kSignalHold = 1.5;  // a hold on the track places a signal
constexpr double kNudgeLimit = 10;   // seconds an arrow is held at most
constexpr double kAfterDrag = 1.5;   // the finger rests at the goal before it lifts
constexpr int kDragSteps = 10;       // finger moves of a drag
constexpr float kSamePlace = 20;     // window pixels: a drag this short is a hold
constexpr double kDefaultMinutes = 20;
constexpr int kFingerShown = 2;                 // the finger hint's step once both markers are placed
constexpr int kWrongTaps = 3;                   // mischief at each step: up to this many taps beside the hint,
constexpr double kMenuOpens = 0.6;              // seconds the play menu takes to show its entries
constexpr double kPauseTime = 4;                // at some a pause,
constexpr double kIdleTime = 12;                // at some a wait with hands off
constexpr double kLeaveLimit = 40;              // seconds a tutorial's ending scene change may take
constexpr double kTouchGap = 1.0 / 3;           // a human rate: at most three touches a second
constexpr double kDriverTap = 0.05 + 1.0 / 60;  // what the driver's own tap takes
constexpr double kRetap = 3;                    // seconds before the same control is tapped again
constexpr double kWinLook = 4;                  // seconds the win screen is looked at before going on
constexpr double kReadingRate = 20;             // letters a second a player reads

/// Window pixels (origin top-left) where a player would touch the object:
/// the middle of its rectangle, or the screen point of its box or position.
bool WindowPoint(eng::App& app, const eng::Object& o, glm::vec2& p) {
  const float height = static_cast<float>(app.GetWindow().DrawableSize().y);
  if (const auto* rt = o.Get<eng::RectTransform>()) {
    glm::vec2 c[4];
    rt->ScreenCorners(c);
    const glm::vec2 mid = (c[0] + c[2]) * 0.5f;
    p = {mid.x, height - mid.y};
    return true;
  }
  eng::Camera* cam = eng::Camera::Main();
  if (!cam) return false;
  glm::vec3 aim = o.GetTransform().Position();
  if (const auto* box = o.Get<eng::BoxCollider>()) aim = o.GetTransform().TransformPoint(box->Centre());
  const glm::vec3 s = cam->WorldToScreenPoint(aim);
  p = {s.x, height - s.y};
  return s.z > 0;
}

bool Shown(const eng::Object& o) {
  if (!o.ActiveInHierarchy()) return false;
  for (const eng::Object* q = &o; q; q = q->Parent())
    if (const auto* g = q->Get<eng::CanvasGroup>()) {
      if (g->Alpha() < 0.5f) return false;
      if (g->ignoreParentGroups) break;
    }
  return true;
}

plovik::TWinCondition* CurrentCondition() {
  TutorialManager* tm = TutorialManager::tm.Get();
  if (!tm || tm->currentStepID < 0 || tm->currentStepID >= static_cast<int>(tm->steps.size())) return nullptr;
  plovik::TStep* step = tm->steps[static_cast<std::size_t>(tm->currentStepID)].Get();
  return step ? step->wc.Get() : nullptr;
}

int CurrentStep() { return TutorialManager::tm ? TutorialManager::tm->currentStepID : -1; }

bool Loading() { return plovik::LoadingScreen::ls && plovik::LoadingScreen::ls->loading; }

/// Follows the tutorial's hints with touches: the talk bubble, the finger
/// (taps, drags, holds), highlighted buttons, and the win screen's way on.
class Follower {
 public:
  Follower(Driver& d, bool mischief, std::ostream* trace)
      : d_(d), mischief_(mischief), trace_(trace), random_(d.Seed()) {}

  /// A screenshot PREFIX_sceneN_stepK.png before the first touch of each step.
  void ShotsTo(std::string prefix) { shots_ = std::move(prefix); }

  std::string Play(double minutes, std::ostream& out) {
    const int scene = d_.App().GetWorld().ActiveSceneIndex();
    const double limit = minutes * 60;
    int lastStep = -2;
    for (; t_ < limit; Look()) {
      if (Loading()) continue;
      if (!TutorialManager::tm) return Leave(scene, out);
      const int step = CurrentStep();
      if (step != lastStep) {
        lastStep = step;
        ++steps_;
        if (mischief_) Mischief();
        continue;
      }
      Act();
    }
    return fmt::format("the tutorial is still at step {} after {} minutes", CurrentStep(), minutes);
  }

 private:
  void Look() { Wait(kLook); }

  void Wait(double s) {
    d_.Wait(s);
    t_ += s;
  }

  /// A new touch waits until the last one began a third of a second ago.
  void HumanRate() {
    if (t_ - lastTouch_ < kTouchGap) Wait(kTouchGap - (t_ - lastTouch_));
    lastTouch_ = t_;
    Shot();
  }

  /// Once a step's words are typed out, so that the picture shows them.
  void Shot() {
    const int step = CurrentStep();
    if (shots_.empty() || step == shotStep_ || Typing()) return;
    shotStep_ = step;
    std::ostringstream ignore;
    d_.Execute(fmt::format("shot {}_scene{}_step{:02}.png", shots_, d_.App().GetWorld().ActiveSceneIndex(), step),
               ignore);
  }

  void Touch(const char* phase, glm::vec2 p) {
    if (std::string_view(phase) == "down") HumanRate();
    if (trace_) *trace_ << fmt::format("{:.1f} step {} touch {} {:.0f} {:.0f}\n", t_, CurrentStep(), phase, p.x, p.y);
    std::ostringstream ignore;
    d_.Execute(fmt::format("touch {} {:.1f} {:.1f}", phase, p.x, p.y), ignore);
    t_ += 1.0 / 60;
  }

  void TapAt(glm::vec2 p) {
    Touch("down", p);
    Wait(kTapHold);
    Touch("up", p);
  }

  std::string Leave(int scene, std::ostream& out) {
    for (double w = 0; w < kLeaveLimit && Loading(); w += kLook) Look();
    out << fmt::format("{{\"tutorial\":{},\"finished\":true,\"steps\":{},\"minutes\":{:.1f},\"scene\":{}}}\n", scene,
                       steps_, t_ / 60, d_.App().GetWorld().ActiveSceneIndex());
    return {};
  }

  /// One thing a player would do now, if the screen asks for anything.
  void Act() {
    if (WinShown()) {
      if (t_ - winSince_ >= kWinLook) TapNamedShown("NextLevel");
      return;
    }
    if (Talking()) return;
    if (FollowFinger()) return;
    if (TapHighlighted()) return;
    TapNamedShown("MoneyOK");
  }

  /// The win screen's way on: looked at a while before it is tapped.
  bool WinShown() {
    eng::Object* o = d_.App().GetWorld().FindObject("NextLevel");
    if (!o || !Shown(*o)) {
      winSince_ = -1;
      return false;
    }
    if (winSince_ < 0) winSince_ = t_;
    return true;
  }

  bool TapNamedShown(const char* name) {
    eng::Object* o = d_.App().GetWorld().FindObject(name);
    if (!o || !Shown(*o)) return false;
    return TapNamed(name);
  }

  bool TapNamed(const char* name) {
    HumanRate();
    std::string why;
    const bool tapped = d_.TapNamed(name, why);
    if (trace_) *trace_ << fmt::format("{:.1f} step {} tap {}{}\n", t_, CurrentStep(), name, tapped ? "" : ": " + why);
    if (tapped) t_ += kDriverTap;
    return tapped;
  }

  /// A player who sees nothing happen at once waits before tapping the same
  /// control again.
  bool TapControl(eng::Object& control) {
    if (&control == lastControl_.Get() && t_ - lastControlTime_ < kRetap) return false;
    HumanRate();
    std::string why;
    const bool tapped = d_.TapObject(control, why);
    if (trace_)
      *trace_ << fmt::format("{:.1f} step {} tap {}{}\n", t_, CurrentStep(), control.Name(), tapped ? "" : ": " + why);
    if (tapped) {
      t_ += kDriverTap;
      lastControl_ = &control;
      lastControlTime_ = t_;
    }
    return tapped;
  }

  /// The host's words: a tap shows the rest of a message being typed; a
  /// typed message is read before the tap that closes it.
  bool Talking() {
    plovik::TutorialGent* tg = plovik::TutorialGent::tg.Get();
    if (!tg || !tg->visible || t_ - lastTalk_ < kTalkGap) return false;
    if (const plovik::TextWriter* tw = plovik::TextWriter::tw.Get(); tw && Typed(*tw)) {
      if (tw->CurrentMessage() != readMessage_) {
        readMessage_ = tw->CurrentMessage();
        readSince_ = t_;
      }
      const double reading = static_cast<double>(Letters(readMessage_)) / kReadingRate;
      if (t_ - readSince_ < std::max(kTalkGap, reading)) return true;
    }
    if (!TapNamedShown("TalkBubble")) return false;
    lastTalk_ = t_;
    return true;
  }

  static bool Typed(const plovik::TextWriter& tw) {
    return !tw.CurrentMessage().empty() && tw.CurrentText() == tw.CurrentMessage();
  }

  static bool Typing() {
    const plovik::TutorialGent* tg = plovik::TutorialGent::tg.Get();
    const plovik::TextWriter* tw = plovik::TextWriter::tw.Get();
    return tg && tg->visible && tw && !Typed(*tw);
  }

  static std::size_t Letters(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
  }

  bool FollowFinger() {
    plovik::T_Move_UI* m = plovik::T_Move_UI::m.Get();
    // Acts once the finger shows, as a player who watched it would.
    if (!m || !m->playing || !m->startGO || !m->goalGO || m->currentStep < kFingerShown) return false;
    glm::vec2 from{0.0f}, to{0.0f};
    if (!WindowPoint(d_.App(), *m->startGO, from) || !WindowPoint(d_.App(), *m->goalGO, to)) return false;
    if (trace_)
      *trace_ << fmt::format("finger {} -> {} hint step {}\n", m->startGO->Name(), m->goalGO->Name(), m->currentStep);
    if (m->startGO == m->goalGO) {
      if (!HoldNudge(*m->startGO, from)) TapTarget(*m->startGO, from);
    } else if (glm::distance(from, to) < kSamePlace) {
      Touch("down", from);
      Wait(kSignalHold);
      Touch("up", from);
    } else {
      Drag(from, to);
    }
    Wait(kTalkGap);
    return true;
  }

  /// A control is tapped only where a touch reaches it; a place in the world
  /// wherever it shows.
  void TapTarget(eng::Object& target, glm::vec2 at) {
    if (!target.Get<eng::RectTransform>()) {
      TapAt(at);
      return;
    }
    TapControl(target);
  }

  void Drag(glm::vec2 from, glm::vec2 to) {
    Touch("down", from);
    for (int i = 1; i <= kDragSteps; ++i) {
      Wait(0.15);
      Touch("move", from + (to - from) * (static_cast<float>(i) / kDragSteps));
    }
    Wait(kAfterDrag);
    Touch("up", to);
  }

  /// The move and turn arrows act while held: held until the point stands
  /// where the step wants it.
  bool HoldNudge(const eng::Object& target, glm::vec2 at) {
    plovik::TWinCondition* wc = CurrentCondition();
    auto* move = dynamic_cast<plovik::TWC_AmoveB*>(wc);
    auto* turn = dynamic_cast<plovik::TWC_Rot*>(wc);
    const bool moveArrow = move && move->actualMoveButton && &move->actualMoveButton->GetObject() == &target;
    const bool turnArrow = turn && turn->actualRotButton && &turn->actualRotButton->GetObject() == &target;
    if (!moveArrow && !turnArrow) return false;
    Touch("down", at);
    for (double held = 0; held < kNudgeLimit; held += 1.0 / 60) {
      const plovik::RailPoint* rp = plovik::BuildManager::bm ? plovik::BuildManager::bm->currentRP.Get() : nullptr;
      if (!rp) break;
      if (moveArrow && move->goalArea &&
          plovik::TWinCondition::InArea(rp->GetTransform().Position(), move->goalArea->Get<eng::BoxCollider>()))
        break;
      const float h = plovik::TWC_Rot::Heading(*rp);
      if (turnArrow && (h < plovik::TWC_Rot::kTolerance - 1 || h > 360 - plovik::TWC_Rot::kTolerance + 1)) break;
      Wait(1.0 / 60);
    }
    Touch("up", at);
    return true;
  }

  bool TapHighlighted() {
    plovik::T_HighlightButton_UI* h = plovik::T_HighlightButton_UI::h.Get();
    if (!h || !h->playing || !h->hGO) return false;
    auto* b = h->hGO->Get<eng::Button>();
    if (!b || !b->IsInteractable()) return false;
    return TapControl(*h->hGO);
  }

  /// What a careless player does at a new step: taps beside the hints (never
  /// on a button, which could leave the tutorial), and at some steps pauses
  /// and resumes, or waits with hands off.
  void Mischief() {
    const glm::ivec2 size = d_.App().GetWindow().DrawableSize();
    std::uniform_real_distribution<float> x(0, static_cast<float>(size.x - 1)), y(0, static_cast<float>(size.y - 1));
    std::uniform_int_distribution<int> taps(0, kWrongTaps), chance(0, 2);
    for (int i = taps(random_); i > 0; --i) {
      const glm::vec2 p{x(random_), y(random_)};
      const eng::Graphic* hit = d_.App().GetUi().Raycast({p.x, static_cast<float>(size.y) - p.y});
      if (hit && hit->GetObject().Get<eng::Selectable>()) continue;
      if (trace_) *trace_ << fmt::format("{:.1f} step {} wrong tap\n", t_, CurrentStep());
      TapAt(p);
      Wait(0.5);
    }
    if (chance(random_) == 0) PauseAWhile();
    if (chance(random_) == 0) Wait(kIdleTime);
  }

  /// The corner button opens the play menu, whose first entry pauses.
  void PauseAWhile() {
    if (!TapNamedShown("Pause")) return;
    Wait(kMenuOpens);
    if (!TapNamedShown("PauseGame")) {
      TapNamedShown("Pause");
      return;
    }
    Wait(kPauseTime);
    for (double w = 0; w < kLeaveLimit && !TapNamedShown("Resume"); w += kLook) Look();
  }

  Driver& d_;
  bool mischief_;
  std::ostream* trace_;
  std::mt19937 random_;
  double t_ = 0;
  double lastTalk_ = -1e9;
  double lastTouch_ = -1e9;
  double winSince_ = -1;
  std::string readMessage_;
  double readSince_ = 0;
  std::string shots_;
  int shotStep_ = -2;
  eng::Ref<eng::Object> lastControl_;
  double lastControlTime_ = -1e9;
  int steps_ = 0;
};

}  // namespace

bool TutorialRuns() { return bool(TutorialManager::tm); }

std::string AutoplayTutorial(Driver& driver, const std::vector<std::string>& args, std::ostream& out) {
  constexpr const char* kUsage = "usage: autoplay [MINUTES] [mischief] [trace] [shots=PREFIX]";
  std::vector<std::string> a = args;
  bool trace = false, mischief = false;
  std::string shots;
  for (; a.size() > 1; a.pop_back()) {
    const std::string& last = a.back();
    if (last == "trace")
      trace = true;
    else if (last == "mischief")
      mischief = true;
    else if (last.rfind("shots=", 0) == 0 && last.size() > 6)
      shots = last.substr(6);
    else
      break;
  }
  const std::size_t n = a.size();
  double minutes = kDefaultMinutes;
  if (n > 2) return kUsage;
  if (n == 2) {
    char* end = nullptr;
    minutes = std::strtod(a[1].c_str(), &end);
    if (!end || *end || !(minutes > 0)) return kUsage;
  }
  Follower f(driver, mischief, trace ? &out : nullptr);
  f.ShotsTo(shots);
  return f.Play(minutes, out);
}

}  // namespace drive
