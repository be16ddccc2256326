/*
 * Turns the selected rail point about the vertical axis while an arrow is held. Rot starts the
 * hold and remembers the point it began on, Tick turns the point that NudgeFrame returns for this
 * frame, and Stop ends the hold.
 */
#include "track/rp_rot.h"

#include "construction/build_manager.h"
#include "engine/core/clock.h"
#include "engine/ui/canvas.h"
#include "track/nudge_arrows.h"
#include "track/rail_point.h"

#include <glm/gtc/quaternion.hpp>

namespace plovik {

namespace {
constexpr NudgeRamp kRamp{40, 20};
}  // namespace

void RP_Rot::OnStart() {
  if (!cg) cg = GetObject().Get<eng::CanvasGroup>();
}

void RP_Rot::Rot(int dir) {
  RailPoint* rp = SelectedRailPoint();
  moveDir = dir;
  moving = true;
  nudged_ = rp;
  if (rp) rp->InitRotation();
}

void RP_Rot::Stop() {
  moving = false;
  // A second finger may have deselected or removed the point meanwhile.
  RailPoint* rp = SelectedRailPoint();
  if (rp && rp == nudged_.Get()) rp->FinishRotation();
  nudged_ = nullptr;
  if (BuildManager::bm) BuildManager::bm->CleanRailpoints();
}

void RP_Rot::Tick() {
  RailPoint* rp = NudgeFrame(
      cg.Get(), [](const RailPoint& p) { return p.rotate; }, moving, moveSpeed, kRamp);
  if (!rp || (moveDir != 0 && moveDir != 1)) return;
  const float dt = eng::Clock::Get().SmoothDeltaTime();
  // A moveSpeed of 40 and a frame of 0.02 s turn the point by 0.8 degrees, positive for direction
  // 0 and negative for 1.
  const float angle = moveDir == 0 ? moveSpeed * dt : -moveSpeed * dt;
  const glm::vec3 fwd = glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0)) * rp->GetTransform().Forward();
  rp->Rotate(fwd, 0);
}

}  // namespace plovik
