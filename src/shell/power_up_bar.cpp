/*
 * Runs the fold-out bars of power-up buttons, one of which can be looked up per game phase through
 * `pubs`. ToggleVis opens or closes a bar and TogglePowerUp moves the selection; they call each
 * other, with id -1 meaning no selection. Tick then takes one of two paths: an open bar pulses its
 * selected button, a closed one counts down to hiding its content and to the next attention
 * highlight. Both share `contentHideDelay`, which the open path keeps refilled.
 */
#include "shell/power_up_bar.h"

#include "tutorial/tutorial_manager.h"

#include "dispatch/train_announcer2.h"
#include "engine/animation/animator.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_bounds.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "shell/accounting.h"
#include "shell/game_manager.h"
#include "shell/pu_progress_indicator.h"
#include "trains/loco_shed.h"
#include "trains/scheduler.h"
#include "trains/train_manager.h"
#include "tutorial/tutorial_manager.h"

#include <algorithm>

namespace plovik {

std::vector<eng::Ref<PowerUpBar>> PowerUpBar::pubs;

namespace {
constexpr float kMinHighlightGap = 60;
constexpr float kMaxHighlightGap = 90;
/// Seconds the content shows with an attention highlight.
constexpr float kHighlightShow = 3;
/// Seconds the content stays after closing.
constexpr float kCloseLinger = 1;
constexpr float kMaxPulseScale = 1.33f;
/// The button preselected when a shed collapses in play.
constexpr int kCollapseButton = 1;
/// The button preselected on low funds in build mode.
constexpr int kLowFundsButton = 0;

// Acts only on a real change, so callers may ask for the same state each frame.
void SetActive(const eng::Ref<eng::Object>& o, bool on) {
  if (o && o->ActiveSelf() != on) o->SetActive(on);
}

eng::Image* ButtonImage(const eng::Ref<eng::Button>& b) {
  if (!b) return nullptr;
  // The target graphic need not be an image; if it is not, the image on the button's own object is
  // used.
  if (auto* img = dynamic_cast<eng::Image*>(b->targetGraphic.Get())) return img;
  return b->GetObject().Get<eng::Image>();
}

bool TutorialRuns() { return static_cast<bool>(TutorialManager::tm); }

/// A shed's panel showing trips lies where the folded-out tape would be.
bool OverTrips(const eng::Object& content) {
  const auto* own = content.Get<eng::RectTransform>();
  if (!own || !TrainManager::tm) return false;
  const eng::ClipRect tape = eng::ScreenBounds(*own);
  // Only sheds with a non-empty `weavers` list count; an empty panel does not block the tape.
  for (const auto& a : TrainManager::tm->announcers)
    if (a && a->rt && a->parentS && !a->parentS->weavers.empty() && eng::Overlap(tape, eng::ScreenBounds(*a->rt)))
      return true;
  return false;
}
}  // namespace

void PowerUpBar::OnCreate() {
  // The list is static and outlives a scene, so dead entries are cleared before this bar joins.
  eng::PruneDead(pubs);
  pubs.push_back(this);
  if (!a) a = GetObject().GetInChildren<eng::Animator>(true);
  if (a) a->SetBool("showing", showing);
  bTrans.clear();
  bText.clear();
  for (const auto& b : buttons) {
    // Missing buttons and components are stored as null, which keeps index k the same in
    // `buttons`, `bTrans` and `bText`.
    bTrans.push_back(b ? b->GetObject().Get<eng::RectTransform>() : nullptr);
    bText.push_back(b ? b->GetObject().GetInChildren<eng::Text>(true) : nullptr);
  }
  SetActive(content, false);
}

void PowerUpBar::OnDestroyed() {
  std::erase_if(pubs, [this](const eng::Ref<PowerUpBar>& r) { return !r || r.Get() == this; });
}

PowerUpBar* PowerUpBar::GetBar(GamePhase requestedPhase) {
  for (const auto& r : pubs)
    if (r && r->gamePhase == requestedPhase) return r.Get();
  return nullptr;
}

PUProgressIndicator* PowerUpBar::GetProgressIndicator() {
  // The search is made once, even if it finds nothing, so an indicator added later is not noticed.
  if (!indicatorLooked_) {
    i = GetObject().GetInChildren<PUProgressIndicator>(true);
    indicatorLooked_ = true;
  }
  return i.Get();
}

std::string PowerUpBar::GetPuText(int) const { return {}; }

void PowerUpBar::Hide() {
  if (showing) ToggleVis();
}

void PowerUpBar::TogglePowerUp(int id) {
  for (int k = 0; k < static_cast<int>(buttons.size()); ++k)
    if (eng::Image* img = ButtonImage(buttons[k])) img->sprite = k == id ? select : unselect;
  if (descr) descr->text.clear();
  // Choosing the selected button again opens or closes the bar. The id >= 0 test stops ToggleVis,
  // which passes -1, from calling itself through here.
  if (id >= 0 && id == currentPuId) ToggleVis();
  currentPuId = id;
}

void PowerUpBar::ToggleVis() {
  showing = !showing;
  if (a) a->SetBool("showing", showing);
  // Clearing first matters for the preselection below: if that id were still current, choosing it
  // would toggle the bar a second time.
  TogglePowerUp(-1);
  if (showing) {
    const GameManager* gm = GameManager::gm.Get();
    const bool build = gm && gm->gameMode == GameManager::GameMode::build;
    if (!build && TrainManager::tm && TrainManager::tm->collapsing) TogglePowerUp(kCollapseButton);
    if (build && Accounting::acc && Accounting::acc->currentMoney < kLowFunds) TogglePowerUp(kLowFundsButton);
  }
  // Pulsing may have left a button at any size, so each opening and closing starts from 1.
  for (const auto& t : bTrans)
    if (t) t->GetTransform().SetLocalScale(glm::vec3(1));
  scaleDirection = 1;
}

void PowerUpBar::TickClosed(float dt) {
  contentHideDelay -= dt;
  // Closed, the tape only shows for attention: it never hides a shed's trips.
  if (content && content->ActiveSelf() && (contentHideDelay < 0 || OverTrips(*content))) content->SetActive(false);
  highlightDelay -= dt;
  if (highlightDelay >= 0) return;
  // The next wait of 60 to 90 seconds is drawn before the checks below, so a highlight suppressed
  // by a tutorial is skipped, not made up later.
  highlightDelay = eng::Random::Range(kMinHighlightGap, kMaxHighlightGap);
  if (TutorialRuns()) return;
  if (a) a->SetTrigger("highlight");
  // The animator has been triggered by now; only the tape stays folded when it would cover trips.
  if (content && OverTrips(*content)) return;
  SetActive(content, true);
  contentHideDelay = kHighlightShow;
}

void PowerUpBar::TickOpen(float dt) {
  // Refilled on each open frame, so the countdown in TickClosed begins with the full second after
  // closing.
  contentHideDelay = kCloseLinger;
  SetActive(content, true);
  for (int k = 0; k < static_cast<int>(bTrans.size()); ++k) {
    eng::RectTransform* t = bTrans[k].Get();
    if (!t) continue;
    const float x = t->GetTransform().LocalScale().x;
    if (k == currentPuId) {
      // The direction flips just past either limit, so the scale swings between about 1 and 1.33;
      // a 0.02 s frame multiplies it by 1.02 or 0.98.
      if (x < 1) scaleDirection = 1;
      if (x > kMaxPulseScale) scaleDirection = -1;
      t->GetTransform().SetLocalScale(t->GetTransform().LocalScale() * (1 + dt * scaleDirection));
    } else if (x > 1) {
      // A button that lost the selection in mid-pulse shrinks until it is no longer above 1.
      t->GetTransform().SetLocalScale(t->GetTransform().LocalScale() * (1 - dt));
    }
  }
}

bool PowerUpBar::AnyPowerUpRunning() {
  const GameManager* gm = GameManager::gm.Get();
  const Scheduler* s = Scheduler::s.Get();
  // Covers slow motion, the scheduler's two modes and double income; a manager that does not exist
  // counts as not running.
  return (gm && gm->slowingDown) || (s && (s->redirecting || s->throughOnly)) ||
         (Accounting::acc && Accounting::acc->doubleIncome);
}

void PowerUpBar::LockButtons() {
  // One running effect locks the whole row, including its own button, until it ends.
  const bool free = !AnyPowerUpRunning();
  for (const auto& b : buttons)
    if (b) b->interactable = free;
}

void PowerUpBar::Tick() {
  const float dt = eng::Clock::Get().DeltaTime();
  // Done before the open or closed path, so a closed bar also keeps its locks current; bars of
  // other phases are never locked here.
  if (gamePhase == GamePhase::play) LockButtons();
  if (showing)
    TickOpen(dt);
  else
    TickClosed(dt);
}

}  // namespace plovik
