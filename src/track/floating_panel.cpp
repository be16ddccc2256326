/*
 * Drives a panel through a canvas group and a follower component. Open aims the follower at a
 * target and makes the group visible and touchable; TickPanel closes it through Hide once the
 * selection or build mode is gone, and re-aims a follower that is no longer attached. A closing
 * also starts a short timer, which TickPanel runs down.
 */
#include "track/floating_panel.h"

#include "engine/core/clock.h"
#include "engine/ui/canvas.h"
#include "shell/game_manager.h"
#include "toolkit/follow_object.h"

namespace plovik {

namespace {
constexpr float kJustClosedSeconds = 0.25f;
const glm::vec2 kOnScreenOffset{80, 0};
}  // namespace

void FloatingPanel::OnCreate() {
  if (!cg) cg = GetObject().Get<eng::CanvasGroup>();
}

void FloatingPanel::Open(eng::Object& target) {
  target_ = &target;
  if (!fo) fo = GetObject().Get<FollowObject>();
  if (fo) {
    fo->SetUpFollow(eng::Ref<eng::Object>(&target), false, false, false, false);
    fo->onScreenOffset = kOnScreenOffset;
  }
  if (!cg) return;
  cg->SetAlpha(1);
  cg->interactable = true;
  cg->blocksRaycasts = true;
}

void FloatingPanel::Hide() {
  // Interactable serves as the open state: TickPanel calls this every frame without a selection,
  // and a repeat must not restart the timer.
  if (!cg || !cg->interactable) return;
  target_ = nullptr;
  if (fo) fo->SetUpFollow({}, false, false, false, false);
  cg->SetAlpha(0);
  cg->interactable = false;
  cg->blocksRaycasts = false;
  justClosedDelay = 0;
  panelJustClosed = true;
}

void FloatingPanel::TickPanel(bool hasSelection, eng::Object* selected) {
  bool build = GameManager::gm && GameManager::gm->gameMode == GameManager::GameMode::build;
  if (!hasSelection || !build) {
    Hide();
  } else if ((fo ? !fo->attach : !target_) && selected) {
    target_ = selected;
    if (fo) fo->SetUpFollow(target_, false, false, false, false);
  }
  if (panelJustClosed) {
    justClosedDelay += eng::Clock::Get().DeltaTime();
    if (justClosedDelay > kJustClosedSeconds) panelJustClosed = false;
  }
}

}  // namespace plovik
