/*
 * Keeps one shed's dispatch panel in step with that shed's queue. While the panel is active, Tick
 * matches its state to the queue, puts trips on buttons and places it beside the shed. Picking a
 * trip goes through SelectWeaver, which stores a queue index in currentWeaver; ShowGoals and
 * SendOff read it back through Selected, so a trip must be selected before it can be sent. State
 * changes end in the private SetPanelState, which drives the animator and the DynElPos
 * registration. prevWeaverCount, shared by Tick, SendOff and Clean, is what tells a new arrival
 * from a trip already queued.
 */
#include "dispatch/train_announcer2.h"

#include "dispatch/ta_button.h"
#include "dispatch/train_guide.h"
#include "dispatch/train_panel.h"
#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "menus/in_game_menu.h"
#include "shell/game_manager.h"
#include "shell/money_panel.h"
#include "toolkit/dyn_el_pos.h"
#include "toolkit/follow_object.h"
#include "toolkit/info_panel.h"
#include "track/rail_point.h"
#include "trains/loco.h"
#include "trains/loco_shed.h"
#include "trains/platform.h"
#include "trains/scheduler.h"
#include "trains/train_manager.h"
#include "trains/train_weaver.h"

#include <algorithm>
#include <cmath>

namespace plovik {

namespace {

constexpr int kTries = 5;
constexpr float kSideGap = 15;
// Only a starting value: SetFollow replaces it with an offset worked out from the panel's size.
constexpr glm::vec2 kFollowOffset{0, 100};

int ButtonCount(const std::vector<eng::Ref<TAButton>>& b) { return static_cast<int>(b.size()); }

}  // namespace

// Fetches fo itself, so it does not depend on OnCreate having run first. A shed whose prp is empty
// leaves the follow target unset.
void TrainAnnouncer2::Init(LocoShed& s) {
  parentS = &s;
  fo = GetObject().Get<FollowObject>();
  if (fo && !s.prp.empty() && s.prp.front()) fo->SetUpFollow(&s.prp.front()->GetObject(), true, false, false, false);
}

void TrainAnnouncer2::OnCreate() {
  fo = GetObject().Get<FollowObject>();
  if (fo) fo->onScreenOffset = kFollowOffset;
  cg = GetObject().Get<eng::CanvasGroup>();
  animator = GetObject().Get<eng::Animator>();
  rt = GetObject().Get<eng::RectTransform>();
  // dynIgm wins over igm when both exist. With neither, or with a menu that has no rt, the panel
  // stays under its current parent.
  InGameMenu* menu = InGameMenu::dynIgm ? InGameMenu::dynIgm.Get() : InGameMenu::igm.Get();
  if (menu && menu->rt) {
    GetTransform().SetParent(&menu->rt->GetTransform());
    GetTransform().SetLocalScale(glm::vec3(1.0f));
    GetTransform().SetAsLastSibling();
  }
  SetUpAvoidance();
  if (TrainManager::tm) TrainManager::tm->announcers.push_back(this);
}

void TrainAnnouncer2::SetUpAvoidance() {
  if (DynElPos::dep && rt) DynElPos::dep->AddElement(rt, true);
}

// Restarting from None in play mode lets the next active Tick open Base again if trips are
// waiting.
void TrainAnnouncer2::OnEnabled() {
  if (GameManager::gm && GameManager::gm->gameMode == GameManager::GameMode::play) SetPanelState(PanelState::None);
}

// The order matters. SetBaseState runs first so that the first trip of an empty queue finds the
// panel already in Base and fires trainAdded. SetNewTrain gets its pick of buttons before
// GiveButtonsToStrays fills the gaps. The count is stored last, because SetNewTrain compares
// against the previous one.
void TrainAnnouncer2::Tick() {
  if (!ShouldUpdate()) {
    // With -1 stored, even a queue of one trip counts as grown on the first active Tick; an empty
    // queue still does not.
    prevWeaverCount = -1;
    return;
  }
  SetBaseState();
  SetNewTrain();
  GiveButtonsToStrays();
  SetFollow();
  if (parentS) prevWeaverCount = static_cast<int>(parentS->weavers.size());
}

// False only in build mode, where it also hides the panel and stops its input. The interactable
// test makes that happen once rather than on every Tick. Without a GameManager the panel keeps
// updating.
bool TrainAnnouncer2::ShouldUpdate() {
  if (!GameManager::gm || GameManager::gm->gameMode != GameManager::GameMode::build) return true;
  if (cg && cg->interactable) {
    cg->SetAlpha(0);
    cg->interactable = false;
    cg->blocksRaycasts = false;
  }
  return false;
}

void TrainAnnouncer2::SetBaseState() {
  if (!parentS) return;
  const bool queued = !parentS->weavers.empty();
  if (queued && panelState == PanelState::None) SetPanelState(PanelState::Base);
  if (!queued && panelState != PanelState::None) SetPanelState(PanelState::None);
}

void TrainAnnouncer2::SetNewTrain() {
  if (!parentS) return;
  const int count = static_cast<int>(parentS->weavers.size());
  if (count <= prevWeaverCount || count <= 0) return;
  if (panelState == PanelState::Base && animator) animator->SetTrigger("trainAdded");
  AddTrainToButton();
}

void TrainAnnouncer2::AddTrainToButton() {
  if (!parentS || parentS->weavers.empty() || !parentS->weavers.back()) return;
  TrainWeaver& newest = *parentS->weavers.back();
  const int n = ButtonCount(taButtons);
  if (n == 0) return;
  int id = 0;
  // Up to five random draws look for a button that exists, is free and was not the last one used,
  // so consecutive trips tend to land on different buttons. If prevButtonID is 1, a draw of 1 is
  // rejected and the loop draws again.
  for (int i = 0; i < kTries; ++i) {
    id = eng::Random::Range(0, 3);
    if (id >= n) continue;
    TAButton* b = taButtons[id].Get();
    if (b && b->avaiable && id != prevButtonID) {
      b->SetWeaver(newest);
      prevButtonID = id;
      return;
    }
  }
  prevButtonID = id;
  for (const auto& b : taButtons)
    if (b && b->avaiable) b->SetWeaver(newest);
}

// Compares by address, so two trips with equal contents still count as different.
bool TrainAnnouncer2::HasButton(const TrainWeaver& tw) const {
  return std::any_of(taButtons.begin(), taButtons.end(),
                     [&](const eng::Ref<TAButton>& b) { return b && b->tw == &tw; });
}

void TrainAnnouncer2::GiveButtonsToStrays() {
  // Trips queued while the panel was off (a loss hides the menu, trips keep
  // coming) were never seen as new; without a button they could not be sent.
  if (!parentS) return;
  for (const auto& w : parentS->weavers) {
    if (!w || HasButton(*w)) continue;
    auto free =
        std::find_if(taButtons.begin(), taButtons.end(), [](const eng::Ref<TAButton>& b) { return b && b->avaiable; });
    // With every button taken, the remaining trips wait; each active Tick looks again, so they get
    // a button once one is freed.
    if (free == taButtons.end()) return;
    (*free)->SetWeaver(*w);
  }
}

void TrainAnnouncer2::SetFollow() {
  if (!rt || !parentS) return;
  float heading = parentS->GetTransform().EulerAngles().y;
  while (heading < 0) heading += 360;
  while (heading >= 360) heading -= 360;
  const glm::vec2 size = rt->Size();
  // In these two heading ranges the panel sits above the shed's screen point, otherwise to its
  // right. At heading 90 a panel 200 high is offset by 200 / 2 + 15 = 115 upwards; at heading 0 a
  // panel 300 wide is offset by 165 sideways.
  const bool across = (heading > 45 && heading < 125) || (heading > 225 && heading < 315);
  if (fo) fo->onScreenOffset = across ? glm::vec2(0, size.y / 2 + kSideGap) : glm::vec2(size.x / 2 + kSideGap, 0);
  if (size != prevDeltaSize && fo) fo->CalcNewPos(true);
  prevDeltaSize = size;
}

void TrainAnnouncer2::SetPanelState(PanelState ps) {
  // Registered with DynElPos only on the way out of None and removed only on the way back, so
  // moves between open states leave the registration alone.
  if (DynElPos::dep && rt) {
    if (ps != PanelState::None && panelState == PanelState::None) DynElPos::dep->AddElement(rt, true);
    if (ps == PanelState::None && panelState != PanelState::None) DynElPos::dep->RemoveElement(rt);
  }
  // Leaving Send takes the trip's goals down, unless TrainPanel holds a train: the goal panels are
  // then showing that train's route.
  if (ps != PanelState::Send && panelState == PanelState::Send && !(TrainPanel::tp && TrainPanel::tp->l)) HideGoals();
  if (TrainGuide::tg && TrainGuide::tg->trp && TrainGuide::tg->trp->priority && ps == PanelState::Base &&
      panelState != PanelState::Base) {
    for (const auto& b : taButtons)
      if (b && b->tw && b->tw->t == TrainGuide::tg->trp) HideGoals();
  }
  bool edge = false;
  if (rt) {
    const float x = rt->AnchoredPosition().x;
    const float half = rt->Size().x / 2;
    // A panel 200 wide at x 1020 reaches 1120, past kRightEdge, so List plays 4 instead of 2 and
    // Send 5 instead of 3. At x 600 it spans 500 to 700 and keeps the normal forms.
    edge = x + half > kRightEdge || x - half < kLeftEdge;
  }
  switch (ps) {
    case PanelState::None:
      if (animator) animator->SetInteger("panelState", 0);
      break;
    case PanelState::Base:
      if (animator) animator->SetInteger("panelState", 1);
      break;
    case PanelState::Send:
      if (animator) animator->SetInteger("panelState", edge ? 5 : 3);
      break;
    case PanelState::List:
      if (animator) animator->SetInteger("panelState", edge ? 4 : 2);
      GetTransform().SetAsLastSibling();
      if (MoneyPanel::mp) MoneyPanel::mp->OptimizeBatching();
      break;
    // The state is recorded, but the animator keeps its last value.
    case PanelState::Priority:
      break;
  }
  panelState = ps;
}

// The other panels are collapsed through the enum overload, which does not touch further panels,
// so the calls cannot recurse. An id above 3 still collapses them but leaves this panel as it is.
void TrainAnnouncer2::SetPanelState(int id) {
  if (TrainManager::tm) {
    for (const auto& a : TrainManager::tm->announcers)
      if (a && a.Get() != this && a->parentS && !a->parentS->weavers.empty()) a->SetPanelState(PanelState::Base);
  }
  if (id <= 0) {
    SetPanelState(PanelState::None);
  } else if (id == 1) {
    SetPanelState(PanelState::Base);
  } else if (id == 2) {
    SetPanelState(PanelState::List);
  } else if (id == 3) {
    SetPanelState(PanelState::Send);
  }
}

// A null trip, or one not in this queue, becomes index -1 and so selects the first priority trip.
void TrainAnnouncer2::SelectWeaver(TrainWeaver* tw) {
  int index = -1;
  if (parentS && tw) {
    const auto& q = parentS->weavers;
    for (std::size_t i = 0; i < q.size(); ++i)
      if (q[i] == tw) index = static_cast<int>(i);
  }
  SelectWeaver(index);
}

// An index at or past the end opens the list instead of showing goals, and Selected then returns
// null. A negative id always takes the ShowGoals path, which does nothing if the queue is empty.
void TrainAnnouncer2::SelectWeaver(int id) {
  currentWeaver = id < 0 ? GetPriorityWeaver() : id;
  const int count = parentS ? static_cast<int>(parentS->weavers.size()) : 0;
  if (id < count) {
    ShowGoals();
  } else {
    SetPanelState(PanelState::List);
  }
}

int TrainAnnouncer2::GetPriorityWeaver() {
  if (!parentS) return 0;
  const auto& q = parentS->weavers;
  for (std::size_t i = 0; i < q.size(); ++i)
    if (q[i] && q[i]->highPriority) return static_cast<int>(i);
  // Also returned when no trip has priority or the queue is empty, so the index must go through
  // Selected, which checks the range.
  return 0;
}

TrainWeaver* TrainAnnouncer2::Selected() const {
  if (!parentS || currentWeaver < 0 || currentWeaver >= static_cast<int>(parentS->weavers.size())) return nullptr;
  return parentS->weavers[currentWeaver].Get();
}

void TrainAnnouncer2::ShowGoals() {
  TrainWeaver* w = Selected();
  if (!w || !w->t) return;
  if (TrainManager::tm) {
    // The selected train loses its selection too, or its bubble and the
    // next-train button would keep ignoring it.
    if (TrainManager::tm->currentLoco) TrainManager::tm->currentLoco->selected = false;
    TrainManager::tm->currentLoco.Reset();
  }
  // Both are hidden before anything is shown, since hiding afterwards would wipe the new goals and
  // the guide's trip.
  if (TrainPanel::tp) TrainPanel::tp->Hide();
  if (TrainGuide::tg) TrainGuide::tg->Hide();
  TrainPanel* tp = TrainPanel::tp.Get();
  if (!tp || !tp->usePanel) {
    if (TrainGuide::tg) TrainGuide::tg->ShowTrip(w->t);
    return;
  }
  if (w->t->stop && tp->stationPanel) tp->stationPanel->Show(&w->t->stop->GetObject(), true, false);
  LocoShed* end = w->t->end.Get();
  if (end && !end->prp.empty() && end->prp.front() && tp->goalPanel)
    tp->goalPanel->Show(&end->prp.front()->GetObject(), true, false);
}

void TrainAnnouncer2::HideGoals() {
  if (TrainPanel* tp = TrainPanel::tp.Get()) {
    if (tp->stationPanel) tp->stationPanel->Hide();
    if (tp->goalPanel) tp->goalPanel->Hide();
  }
  if (TrainGuide::tg) TrainGuide::tg->Hide();
}

void TrainAnnouncer2::SendOff() {
  // Nothing in the level's flow leaves a stale selection, but a trip that
  // is no longer queued cannot be sent.
  TrainWeaver* w = Selected();
  if (!w || !parentS) return;
  for (const auto& b : taButtons)
    if (b) b->RemoveWeaver(w);
  // Keeps the count in step with the trip being sent. If 3 were remembered it becomes 2, so a
  // queue of 3 on the next Tick is seen as holding a new arrival.
  --prevWeaverCount;
  Loco* loco = parentS->SpawnLoco(*w);
  eng::Ref<Loco> spawned = loco;
  // If other trips are still queued, SetBaseState brings the panel back to Base on the next active
  // Tick.
  SetPanelState(PanelState::None);
  if (Scheduler::s) Scheduler::s->inactiveTime = 0;
  if (!TrainManager::tm) return;
  const eng::Ref<Loco>& current = TrainManager::tm->currentLoco;
  // If the player has another train selected, its goals stay on screen.
  if (!current || current == spawned) HideGoals();
}

void TrainAnnouncer2::SendOff(TrainWeaver& trainWeaver) {
  int index = -1;
  if (parentS) {
    const auto& q = parentS->weavers;
    for (std::size_t i = 0; i < q.size(); ++i)
      if (q[i] == &trainWeaver) index = static_cast<int>(i);
  }
  currentWeaver = index;
  SendOff();
}

void TrainAnnouncer2::Clean() {
  prevWeaverCount = 0;
  for (const auto& b : taButtons)
    if (b) b->Clean();
}

}  // namespace plovik
