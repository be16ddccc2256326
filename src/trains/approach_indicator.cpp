/*
 * Drives a train's marker from claim to pool. SetPlatform and SetGoal claim it for a train and add
 * it to a row, whose sorting calls back into TweenTo; Remove takes it out of its rows and sends it
 * off. Tick advances the tween and, once a removal flight has ended, drops the train and puts the
 * marker back in the pool.
 */
#include "trains/approach_indicator.h"

#include "dispatch/game_cam.h"
#include "engine/core/clock.h"
#include "engine/render/mesh_renderer.h"
#include "toolkit/tween_pos_go.h"
#include "trains/approach_positioner.h"
#include "trains/loco.h"
#include "trains/loco_shed.h"
#include "trains/platform.h"
#include "trains/train_manager.h"

#include <algorithm>

namespace plovik {

namespace {
constexpr float kFlyAway = 100;
constexpr float kTweenSeconds = 1;

// Has zero speed at both ends; 0.25 gives about 0.10 and 0.5 gives 0.5.
float Ease(float t) { return t * t * t * (t * (6 * t - 15) + 10); }

LocoShed* EndShed(const Loco& l) {
  const auto& trip = l.Trip();
  return trip ? trip->end.Get() : nullptr;
}
}  // namespace

void ApproachIndicator::OnCreate() {
  if (!mr) mr = GetObject().GetInChildren<eng::MeshRenderer>(true);
  if (TrainManager::tm) GetTransform().SetParent(&TrainManager::tm->GetTransform());
}

void ApproachIndicator::OnStart() {
  if (!mr) mr = GetObject().GetInChildren<eng::MeshRenderer>(true);
}

void ApproachIndicator::Claim(Loco& loco) {
  // Taken out of the pool so that it cannot be handed to a second train; dead entries go along
  // with it.
  if (auto* tm = TrainManager::tm.Get())
    std::erase_if(tm->pooledIndicators, [&](const eng::Ref<ApproachIndicator>& r) { return !r || r.Get() == this; });
  // Without this a marker claimed during its flight away would still be pooled when the tween
  // ends.
  removing = false;
  l = loco;
  if (!mr) mr = GetObject().GetInChildren<eng::MeshRenderer>(true);
}

void ApproachIndicator::SetPlatform(Loco& loco) {
  Claim(loco);
  if (loco.goalPFT && loco.goalPFT->ap) loco.goalPFT->ap->AddIndicator(*this);
  if (mr) mr->SetEnabled(true);
}

void ApproachIndicator::SetGoal(Loco& loco) {
  Claim(loco);
  if (loco.goalPFT && loco.goalPFT->ap) loco.goalPFT->ap->RemoveIndicator(*this);
  if (LocoShed* end = EndShed(loco)) end->AddIndicator(*this);
  if (mr) mr->SetEnabled(true);
}

void ApproachIndicator::LeaveStacks() {
  if (!l) return;
  if (l->goalPFT && l->goalPFT->ap) l->goalPFT->ap->RemoveIndicator(*this);
  if (LocoShed* end = EndShed(*l)) end->RemoveIndicator(*this);
}

void ApproachIndicator::Remove() {
  removing = true;
  // Has to leave the rows before the flight, or their next sort would call it back with a new
  // goal.
  LeaveStacks();
  LocoShed* end = l ? EndShed(*l) : nullptr;
  const glm::vec3 goal =
      end ? end->GetTransform().Position() - end->GetTransform().Forward() * kFlyAway : GetTransform().Position();
  TweenTo(goal);
}

void ApproachIndicator::ShowAccordingTrain() {
  // A marker flying away belongs to a train that is gone.
  if (removing || !l) return;
  if (GameCam::gc) GameCam::gc->AutoMoveToPosition(l->TF().Position());
}

void ApproachIndicator::TweenTo(glm::vec3 goal) {
  if (tpgo) {
    // The scene's tween moves the marker; a new goal while it runs turns it smoothly.
    tpgo->Play(GetTransform().Position(), goal, kTweenSeconds, false);
    tweenPlaying_ = true;
    return;
  }
  tweenFrom_ = GetTransform().Position();
  tweenTo_ = goal;
  tweenT_ = 0;
  tweenPlaying_ = true;
}

void ApproachIndicator::StepTween() {
  if (!tweenPlaying_) return;
  if (tpgo) {
    if (tpgo->time >= 1) tweenPlaying_ = false;
    return;
  }
  // The clamp makes the last step land exactly on the goal.
  tweenT_ = std::min(1.0f, tweenT_ + eng::Clock::Get().SmoothDeltaTime() / kTweenSeconds);
  GetTransform().SetPosition(glm::mix(tweenFrom_, tweenTo_, Ease(tweenT_)));
  if (tweenT_ >= 1) tweenPlaying_ = false;
}

void ApproachIndicator::Tick() {
  StepTween();
  // Only a finished removal goes on; an ordinary move leaves the marker active.
  if (!removing || tweenPlaying_) return;
  removing = false;
  l.Reset();
  if (auto* tm = TrainManager::tm.Get()) tm->pooledIndicators.emplace_back(this);
  GetObject().SetActive(false);
}

}  // namespace plovik
