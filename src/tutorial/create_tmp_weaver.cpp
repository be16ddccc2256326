/*
 * Activating queues the trip and locks its shed's panel; after more than 1.5 s of unpaused time
 * the condition counts as complete.
 */
#include "tutorial/create_tmp_weaver.h"

#include "dispatch/train_announcer2.h"
#include "engine/core/clock.h"
#include "trains/loco_shed.h"
#include "trains/scheduler.h"
#include "trains/train_weaver.h"
#include "tutorial/tutorial_trains.h"

namespace plovik {

void CreateTmpWeaver::OnCreate() {}

void CreateTmpWeaver::Activate() {
  if (active) return;
  if (Scheduler::s) w_ = Scheduler::s->CreateTutorialWeaver(false, true);
  active = true;
  if (w_ && w_->ls && w_->ls->ta) tutorial::SetPanelInteractable(*w_->ls->ta, false);
}

void CreateTmpWeaver::Tick() {
  if (!active || GamePaused()) return;
  delay += eng::Clock::Get().SmoothDeltaTime();
  if (delay <= kDelay) return;
  active = false;
  complete = true;
}

bool CreateTmpWeaver::Complete() { return complete; }

// Only stops the timer: the queued trip and the locked panel stay as they are.
void CreateTmpWeaver::Deactivate() { active = false; }

}  // namespace plovik
