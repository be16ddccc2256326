#include "track/rp_move.h"

#include "construction/build_manager.h"
#include "dispatch/in_game_controls.h"
#include "engine/core/clock.h"
#include "engine/ui/canvas.h"
#include "shell/game_manager.h"
#include "track/rail_point.h"

namespace plovik {

namespace {
constexpr float kRampEnd = 4;
constexpr float kRampRate = 2;
constexpr float kStep = 10;

void SetPanel(eng::CanvasGroup* cg, bool on) {
  if (!cg) return;
  cg->SetAlpha(on ? 1 : 0);
  cg->interactable = on;
  cg->blocksRaycasts = on;
}
}  // namespace

void RP_Move::OnStart() {
  if (!cg) cg = GetObject().Get<eng::CanvasGroup>();
}

void RP_Move::Move(int dir) {
  RailPoint* rp = BuildManager::bm ? BuildManager::bm->currentRP.Get() : nullptr;
  moveDir = dir;
  moving = true;
  nudged_ = rp;
  if (rp) rp->InitMovement();
}

void RP_Move::Stop() {
  moving = false;
  // A second finger may have deselected or removed the point meanwhile.
  RailPoint* rp = BuildManager::bm ? BuildManager::bm->currentRP.Get() : nullptr;
  if (rp && rp == nudged_.Get()) rp->FinishMovement();
  nudged_ = nullptr;
  if (BuildManager::bm) BuildManager::bm->CleanRailpoints();
}

void RP_Move::Tick() {
  BuildManager* bm = BuildManager::bm.Get();
  RailPoint* rp = bm ? bm->currentRP.Get() : nullptr;
  bool build = GameManager::gm && GameManager::gm->gameMode == GameManager::GameMode::build;
  if (build) {
    bool on = rp && rp->move;
    SetPanel(cg.Get(), on);
    if (!on) moving = false;
  } else if (cg && cg->interactable) {
    SetPanel(cg.Get(), false);
  }
  if (!moving) {
    moveSpeed = 0;
    return;
  }
  if (!rp) {
    moveSpeed = 0;
    moving = false;
    return;
  }
  if (InGameControls::igc) InGameControls::igc->blockBuildDrag = true;
  if (moveSpeed < kRampEnd) moveSpeed += kRampRate * eng::Clock::Get().SmoothDeltaTime();
  static constexpr glm::vec3 kDirs[4] = {{0, 0, kStep}, {kStep, 0, 0}, {0, 0, -kStep}, {-kStep, 0, 0}};
  if (moveDir >= 0 && moveDir < 4) rp->Move(kDirs[moveDir] * moveSpeed);
}

}  // namespace plovik
