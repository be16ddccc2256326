/*
 * Nudges the selected rail point while an arrow is held: Move opens the movement, Tick applies a
 * step each frame that NudgeFrame returns a point, and Stop closes it.
 */
#include "track/rp_move.h"

#include "construction/build_manager.h"
#include "engine/ui/canvas.h"
#include "track/nudge_arrows.h"
#include "track/rail_point.h"

namespace plovik {

namespace {
constexpr NudgeRamp kRamp{4, 2};
constexpr float kStep = 10;
}  // namespace

void RP_Move::OnStart() {
  if (!cg) cg = GetObject().Get<eng::CanvasGroup>();
}

void RP_Move::Move(int dir) {
  RailPoint* rp = SelectedRailPoint();
  moveDir = dir;
  moving = true;
  nudged_ = rp;
  if (rp) rp->InitMovement();
}

void RP_Move::Stop() {
  moving = false;
  // A second finger may have deselected or removed the point meanwhile.
  RailPoint* rp = SelectedRailPoint();
  // Only the point that Move started on is finished; one selected since then never had its
  // InitMovement call from here.
  if (rp && rp == nudged_.Get()) rp->FinishMovement();
  nudged_ = nullptr;
  if (BuildManager::bm) BuildManager::bm->CleanRailpoints();
}

void RP_Move::Tick() {
  RailPoint* rp = NudgeFrame(
      cg.Get(), [](const RailPoint& p) { return p.move; }, moving, moveSpeed, kRamp);
  if (!rp) return;
  static constexpr glm::vec3 kDirs[4] = {{0, 0, kStep}, {kStep, 0, 0}, {0, 0, -kStep}, {-kStep, 0, 0}};
  // Directions 0 to 3 are +z, +x, -z and -x; direction 1 at a moveSpeed of 0.5 moves by (5, 0, 0).
  if (moveDir >= 0 && moveDir < 4) rp->Move(kDirs[moveDir] * moveSpeed);
}

}  // namespace plovik
