/*
 * Runs a shed's dispatch panel: it opens when trips wait, closes when none are left, and shows
 * their state on buttons, a counter and a clock. Init ties it to a shed, and Tick does nothing
 * before that. Tick drives the displays from the shed's trip queue, while SetPanelState switches
 * views and SendOff dispatches the selected trip. Trips are addressed by queue index through
 * Weaver, which answers null for an index the queue no longer has.
 */
#include "dispatch/train_announcer.h"

#include "dispatch/train_panel.h"
#include "engine/animation/animator.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "menus/in_game_menu.h"
#include "shell/game_manager.h"
#include "shell/major_tom.h"
#include "toolkit/dyn_el_pos.h"
#include "toolkit/follow_object.h"
#include "toolkit/info_panel.h"
#include "track/drive_segment.h"
#include "track/rail_point.h"
#include "track/rail_segment.h"
#include "track/rp_connector.h"
#include "trains/loco.h"
#include "trains/loco_shed.h"
#include "trains/platform.h"
#include "trains/scheduler.h"
#include "trains/train_manager.h"
#include "trains/train_weaver.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace plovik {

namespace {

constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kGreen{0, 1, 0, 1};
constexpr glm::vec4 kYellow{1, 0.92f, 0.016f, 1};
constexpr glm::vec4 kRed{1, 0, 0, 1};
constexpr glm::vec3 kFollowOffset{50, 0, 50};
constexpr glm::vec2 kWarnBelow{0, -20};
constexpr glm::vec2 kWarnAbove{0, 20};
constexpr int kCollapseTrips = 3;

// A zero divisor gives 0, so that no infinity or NaN reaches a fill amount.
float Ratio(float a, float b) { return b != 0 ? a / b : 0; }

void Enable(const eng::Ref<eng::Image>& i, bool on) {
  if (i) i->SetEnabled(on);
}

}  // namespace

void TrainAnnouncer::Init(LocoShed& s) {
  parentS = &s;
  // Fetched here too, so that Init also works before OnCreate has run.
  if (!fo) fo = GetObject().Get<FollowObject>();
  if (fo && !s.prp.empty() && s.prp.front()) fo->SetUpFollow(&s.prp.front()->GetObject(), true, false, false, false);
}

void TrainAnnouncer::OnCreate() {
  cg = GetObject().Get<eng::CanvasGroup>();
  rt = GetObject().Get<eng::RectTransform>();
  anim = GetObject().Get<eng::Animator>();
  fo = GetObject().Get<FollowObject>();
  // The dynamic menu wins over the plain one when both exist.
  InGameMenu* menu = InGameMenu::dynIgm ? InGameMenu::dynIgm.Get() : InGameMenu::igm.Get();
  if (menu && menu->rt) {
    GetTransform().SetParent(&menu->rt->GetTransform());
    GetTransform().SetLocalScale(glm::vec3(1.0f));
  }
  panelState = PanelState::None;
  // A random start spreads the exit checks of several panels over different frames.
  colDelay = eng::Random::Range(0.0f, kBlockedCheck);
  if (colWarn) colRt = colWarn->GetObject().Get<eng::RectTransform>();
  // These lists run parallel to trainButtons. A missing button still gets an entry, so one index
  // fits them all. A text state of -1 forces the label to be written on first use.
  tbBg.clear();
  tbText.clear();
  textState.clear();
  for (const auto& b : trainButtons) {
    tbBg.push_back(b ? b->GetObject().Get<eng::Image>() : nullptr);
    tbText.push_back(b ? b->GetObject().GetInChildren<eng::Text>(true) : nullptr);
    textState.push_back(-1);
  }
  if (DynElPos::dep && rt) DynElPos::dep->AddElement(rt);
}

TrainWeaver* TrainAnnouncer::Weaver(int i) const {
  if (!parentS || i < 0 || i >= static_cast<int>(parentS->weavers.size())) return nullptr;
  return parentS->weavers[i].Get();
}

// Gives the queue index of the first priority trip, or -1, which Weaver turns into null.
int TrainAnnouncer::FirstPriority() const {
  if (!parentS) return -1;
  const auto& q = parentS->weavers;
  for (std::size_t i = 0; i < q.size(); ++i)
    if (q[i] && q[i]->highPriority) return static_cast<int>(i);
  return -1;
}

// Ids from -1 to 2 become the enum values 0 to 3; others are ignored.
void TrainAnnouncer::SetPanelState(int id) {
  if (id < -1 || id > 2) return;
  SetPanelState(static_cast<PanelState>(id + 1));
}

void TrainAnnouncer::ActivateContainer(int k) {
  // One view may serve several states: only the others are switched off.
  const int n = static_cast<int>(menuContainer.size());
  // An index outside the list leaves nothing to show and switches every view off.
  eng::Object* shown = k >= 0 && k < n ? menuContainer[k].Get() : nullptr;
  for (const auto& c : menuContainer)
    if (c && c.Get() != shown) c->SetActive(false);
  if (shown) shown->SetActive(true);
}

void TrainAnnouncer::SetPanelState(PanelState ps) {
  // A priority trip cannot be opened in the send view; the list is shown instead.
  if (ps == PanelState::Send) {
    const TrainWeaver* w = Weaver(currentWeaver);
    if (w && w->highPriority) ps = PanelState::List;
  }
  panelState = ps;
  switch (ps) {
    // Only the goals and the animator change on closing; the containers stay as they were.
    case PanelState::None:
      HideGoals();
      if (anim) anim->SetInteger("panelState", 0);
      break;
    case PanelState::Base:
      ActivateContainer(0);
      if (anim) anim->SetInteger("panelState", 1);
      break;
    case PanelState::List:
      ActivateContainer(1);
      HideGoals();
      if (anim) anim->SetInteger("panelState", 2);
      break;
    case PanelState::Send:
      ActivateContainer(2);
      if (anim) anim->SetInteger("panelState", 3);
      break;
    // Uses its own container but shares the animator's state 1 with Base, so the trainAdded
    // trigger in Tick works for both.
    case PanelState::Priority:
      ActivateContainer(3);
      if (anim) anim->SetInteger("panelState", 1);
      break;
  }
  if (fo) fo->CalcNewPos(true);
}

void TrainAnnouncer::SetSelectedWeaver(int id) {
  // A negative id means an automatic choice: with the only priority trip at index 2 it selects 2,
  // and with no priority trip it selects 0.
  if (id < 0) id = std::max(FirstPriority(), 0);
  currentWeaver = id;
  ShowGoals();
}

// Does nothing if the selected index no longer has a trip. If trips remain after the launch, the
// next Tick in play reopens the panel in the Base state.
void TrainAnnouncer::SendOff() {
  TrainWeaver* w = Weaver(currentWeaver);
  if (!w || !parentS) return;
  parentS->SpawnLoco(*w);
  SetPanelState(PanelState::None);
  if (anim) anim->SetInteger("panelState", 0);
  if (Scheduler::s) Scheduler::s->inactiveTime = 0;
}

// Drops the current train selection and hides the train panel even when no trip is found. Only
// then are the stop and the destination shown, each if the trip has it.
void TrainAnnouncer::ShowGoals() {
  if (TrainManager::tm) {
    if (TrainManager::tm->currentLoco) TrainManager::tm->currentLoco->selected = false;
    TrainManager::tm->currentLoco.Reset();
  }
  TrainPanel* tp = TrainPanel::tp.Get();
  if (tp) tp->Hide();
  const TrainWeaver* w = Weaver(currentWeaver);
  if (!tp || !tp->usePanel || !w || !w->t) return;
  if (w->t->stop && tp->stationPanel) tp->stationPanel->Show(&w->t->stop->GetObject(), true, false);
  LocoShed* end = w->t->end.Get();
  if (end && !end->prp.empty() && end->prp.front() && tp->goalPanel)
    tp->goalPanel->Show(&end->prp.front()->GetObject(), true, false);
}

void TrainAnnouncer::HideGoals() {
  TrainPanel* tp = TrainPanel::tp.Get();
  if (!tp) return;
  if (tp->stationPanel) tp->stationPanel->Hide();
  if (tp->goalPanel) tp->goalPanel->Hide();
}

void TrainAnnouncer::Tick() {
  if (!GameManager::gm || GameManager::gm->gameMode != GameManager::GameMode::play || !parentS) return;
  const int count = static_cast<int>(parentS->weavers.size());
  if (count == 0) {
    // The state test keeps an idle shed from running the closing steps on every frame.
    if (panelState != PanelState::None) SetPanelState(PanelState::None);
    if (colWarn) colWarn->SetAlpha(0);
  } else {
    // A changed panel size calls for a new position, so the size is compared with that of the
    // previous tick.
    if (rt && rt->Size() != prevDeltaSize && fo) fo->CalcNewPos(true);
    if (rt) prevDeltaSize = rt->Size();
    if (panelState == PanelState::List) UpdateButtons();
    if (panelState == PanelState::None) {
      SetPanelState(PanelState::Base);
      GetTransform().SetAsLastSibling();
    }
    if (fo) {
      fo->offset.x = kFollowOffset.x;
      fo->offset.z = kFollowOffset.z;
    }
    UpdateCollapse();
    UpdatePriorityClock();
    if (count > prevWeaverCount && anim && anim->GetInteger("panelState") == 1) anim->SetTrigger("trainAdded");
    CheckBlocked();
  }
  // Must stay last: UpdateCollapse and the trainAdded trigger both compare with the count of the
  // previous tick.
  prevWeaverCount = count;
}

void TrainAnnouncer::UpdateButtons() {
  const float penalty = Scheduler::s ? Scheduler::s->penaltyTime : 30;
  for (int i = 0; i < static_cast<int>(trainButtons.size()); ++i) UpdateButton(i, Weaver(i), penalty);
}

// Draws one button. Without a trip it is greyed out of use, a priority trip shows its remaining
// time, and an ordinary one passes through three waiting stages. With p at 30 these are green
// below 15 s, yellow below 30 s and red from there on.
void TrainAnnouncer::UpdateButton(int i, TrainWeaver* tw, float p) {
  const eng::Ref<eng::Button>& b = trainButtons[i];
  eng::Image* bg = i < static_cast<int>(tbBg.size()) ? tbBg[i].Get() : nullptr;
  eng::Image* fill = i < static_cast<int>(waitFillIMGs.size()) ? waitFillIMGs[i].Get() : nullptr;
  eng::Text* text = i < static_cast<int>(tbText.size()) ? tbText[i].Get() : nullptr;
  // An empty reference stands in when an image list is shorter than the button list.
  const eng::Ref<eng::Image> none;
  const eng::Ref<eng::Image>& stop = i < static_cast<int>(stopButtons.size()) ? stopButtons[i] : none;
  const eng::Ref<eng::Image>& through = i < static_cast<int>(throughButtons.size()) ? throughButtons[i] : none;
  if (!tw) {
    if (bg) bg->color = kWhite;
    if (fill) fill->SetFillAmount(0);
    if (b) b->interactable = false;
    Enable(stop, false);
    Enable(through, false);
    return;
  }
  if (b) b->interactable = true;
  const bool stops = tw->t && tw->t->stop;
  Enable(stop, stops);
  Enable(through, !stops);
  auto colour = [&](glm::vec4 c) {
    if (bg) bg->color = c;
    if (fill) fill->color = c;
  };
  if (tw->highPriority) {
    const float share = Ratio(tw->spawnTime, tw->startST);
    colour(glm::mix(kRed, kGreen, std::clamp(share, 0.0f, 1.0f)));
    // The colour uses a clamped share, while the fill receives the raw one.
    if (fill) fill->SetFillAmount(share);
    if (text) text->text = fmt::format("{:.1f}", tw->spawnTime);
    textState[i] = 1;
    return;
  }
  // textState records what the label holds: 0 the name, 1 a countdown, 2 the penalty amount and -1
  // unknown. The name is rebuilt only when something else was there.
  if (textState[i] != 0 && text) {
    const std::string name = MajorTom::mt ? MajorTom::mt->GetText("train") : std::string("train");
    text->text = name + " " + std::to_string(i + 1);
    textState[i] = 0;
  }
  const float dt = eng::Clock::Get().DeltaTime();
  const float sdt = eng::Clock::Get().SmoothDeltaTime();
  auto moveTowards = [&](glm::vec4 target) {
    // Each frame closes a share of 2 * dt of the gap to the target, so the colour eases in. The
    // clamp prevents overshooting on frames longer than half a second.
    if (bg) colour(glm::mix(bg->color, target, std::clamp(2 * dt, 0.0f, 1.0f)));
  };
  if (tw->spawnDelay < p * 0.5f) {
    colour(kGreen);
    if (fill) fill->SetFillAmount(Ratio(tw->spawnDelay, p * 0.5f));
    return;
  }
  if (tw->spawnDelay < p) {
    moveTowards(kYellow);
    // The gauge starts over for the second half of the wait: with p at 30, a delay of 15 gives 0
    // and 22.5 gives 0.5.
    const float target = Ratio(tw->spawnDelay, p) * 2 - 1;
    // The gauge arrives nearly full from the green stage, so it first drains by one per second
    // until it meets the rising target. With p at 30 that takes just under a second.
    if (fill) fill->SetFillAmount(fill->FillAmount() < target ? target : fill->FillAmount() - sdt);
    return;
  }
  moveTowards(kRed);
  const float target = Ratio(tw->elapsedPenaltyTime, tw->penaltyTime);
  if (!fill) return;
  if (fill->FillAmount() < target) {
    fill->SetFillAmount(target);
    if (textState[i] == 2) textState[i] = -1;  // the name comes back next frame
  } else {
    // A gauge above its target drains here too, and the penalty amount stands in the label
    // meanwhile.
    fill->SetFillAmount(fill->FillAmount() - sdt);
    if (text) text->text = "-1000$";
    textState[i] = 2;
  }
}

void TrainAnnouncer::UpdateCollapse() {
  const int count = static_cast<int>(parentS->weavers.size());
  // A change of count restores the plain number; with three trips the countdown below replaces it
  // in the same tick.
  if (count != prevWeaverCount && trainCounter) {
    trainCounter->text = std::to_string(count);
    trainCounter->color = kWhite;
    trainCounter->alignment = eng::TextAnchor::UpperRight;
  }
  // A priority trip takes over the clock. UpdatePriorityClock acts on the opposite condition, so
  // the two share the blink timer without both advancing it in one tick.
  if (FirstPriority() >= 0) return;
  if (count == kCollapseTrips) {
    prioBlinkDelay += eng::Clock::Get().DeltaTime();
    if (prioBlinkDelay >= kBlinkStep) {
      prioBlinkDelay = 0;
      blinkActive = !blinkActive;
    }
    if (priorityClock) priorityClock->SetFillAmount(blinkActive ? 1 : 0);
    if (trainCounter) {
      trainCounter->text = fmt::format("{:.1f}", std::clamp(parentS->collapseCountdown, 0.0f, 99.0f));
      trainCounter->alignment = eng::TextAnchor::MiddleCenter;
      trainCounter->color = kRed;
    }
  } else if (priorityClock && priorityClock->FillAmount() > 0) {
    priorityClock->SetFillAmount(0);
  }
}

void TrainAnnouncer::UpdatePriorityClock() {
  if (!priorityClock) return;
  const TrainWeaver* w = Weaver(FirstPriority());
  if (!w) {
    // With three trips the clock belongs to the collapse blink, so it is emptied only for two or
    // fewer.
    if (static_cast<int>(parentS->weavers.size()) <= 2 && priorityClock->FillAmount() > 0)
      priorityClock->SetFillAmount(0);
    return;
  }
  const float share = Ratio(w->spawnTime, w->initialSpawnTime);
  if (w->spawnTime > kPriorityBlinkFrom) {
    priorityClock->fillClockwise = true;
    priorityClock->SetFillAmount(share);
    return;
  }
  prioBlinkDelay += eng::Clock::Get().DeltaTime();
  if (prioBlinkDelay >= kBlinkStep) {
    prioBlinkDelay = 0;
    blinkActive = !blinkActive;
  }
  priorityClock->fillClockwise = blinkActive;
  // The filled and empty parts swap at each blink. For a share of 0.3, one phase fills 0.3
  // clockwise and the other fills the remaining 0.7 the other way round.
  priorityClock->SetFillAmount(blinkActive ? share : 1 - share);
}

// Tells whether a train within kBlockedRange is arriving at or leaving through the shed's first
// rail point. A train passing nearby on other segments does not count. A shed without that point
// is never blocked.
bool TrainAnnouncer::ExitBlocked() const {
  if (!TrainManager::tm || !parentS || parentS->prp.empty() || !parentS->prp.front()) return false;
  const RailPoint& exit = *parentS->prp.front();
  auto belongs = [&](const DriveSegment* ds) {
    if (!ds) return false;
    for (const auto& con : exit.connectors) {
      if (!con) continue;
      for (const auto& rs : con->railSegments) {
        if (!rs) continue;
        for (const auto& d : rs->driveSegments)
          if (d.Get() == ds) return true;
      }
    }
    return false;
  };
  const glm::vec3 at = exit.GetTransform().Position();
  for (const auto& l : TrainManager::tm->locos) {
    if (!l || l->driveSegments.empty()) continue;
    const glm::vec3 d = l->TF().Position() - at;
    // Cheap squared distance first; the segment walk below runs only for near trains.
    if (glm::dot(d, d) >= kBlockedRange * kBlockedRange) continue;
    const bool arriving = l->finalSegment && belongs(l->driveSegments.back().Get());
    const bool leaving = static_cast<int>(l->coaches.size()) < l->noCoaches && belongs(l->driveSegments.front().Get());
    if (arriving || leaving) return true;
  }
  return false;
}

void TrainAnnouncer::CheckBlocked() {
  colDelay += eng::Clock::Get().SmoothDeltaTime();
  if (colDelay > kBlockedCheck) {
    colDelay = 0;
    // The answer holds until the next check, while ShowBlocked runs on every call to keep the fade
    // smooth.
    shedBlocked = ExitBlocked();
  }
  ShowBlocked();
}

void TrainAnnouncer::ShowBlocked() {
  if (!colWarn) return;
  const float step = 2 * eng::Clock::Get().SmoothDeltaTime();
  if (shedBlocked && panelState != PanelState::None) {
    // Activated before the fade, since an earlier fade-out may have switched the object off.
    colWarn->GetObject().SetActive(true);
    colWarn->SetAlpha(std::min(colWarn->Alpha() + step, 1.0f));
    if (!rt || !colRt) return;
    const float y = rt->AnchoredPosition().y;
    const float own = colRt->AnchoredPosition().y;
    // As the sign of its own y shows the warning's side, it flips only when the panel has crossed
    // kWarnFlip. Anchor and pivot change together, so that it extends away from the panel on
    // either side.
    if (y > kWarnFlip && own > 0) {
      colRt->anchorMin = colRt->anchorMax = {0.5f, 0};
      colRt->pivot = {0.5f, 1};
      colRt->SetAnchoredPosition(kWarnBelow);
    } else if (y < kWarnFlip && own < 0) {
      colRt->anchorMin = colRt->anchorMax = {0.5f, 1};
      colRt->pivot = {0.5f, 0};
      colRt->SetAnchoredPosition(kWarnAbove);
    }
    return;
  }
  // The object is switched off only once alpha has reached 0, so that the fade-out can finish.
  if (!shedBlocked && colWarn->Alpha() <= 0 && panelState != PanelState::None) {
    colWarn->GetObject().SetActive(false);
    return;
  }
  colWarn->SetAlpha(std::max(colWarn->Alpha() - step, 0.0f));
}

}  // namespace plovik
