#include "track/rp_rot.h"

#include "construction/build_manager.h"
#include "dispatch/in_game_controls.h"
#include "engine/core/clock.h"
#include "engine/ui/canvas.h"
#include "shell/game_manager.h"
#include "track/rail_point.h"

#include <glm/gtc/quaternion.hpp>

namespace plovik {

namespace {
constexpr float kRampEnd = 40;
constexpr float kRampRate = 20;

void SetPanel(eng::CanvasGroup* cg, bool on) {
  if (!cg) return;
  cg->SetAlpha(on ? 1 : 0);
  cg->interactable = on;
  cg->blocksRaycasts = on;
}
}  // namespace

void RP_Rot::OnStart() {
  if (!cg) cg = GetObject().Get<eng::CanvasGroup>();
}

void RP_Rot::Rot(int dir) {
  RailPoint* rp = BuildManager::bm ? BuildManager::bm->currentRP.Get() : nullptr;
  moveDir = dir;
  moving = true;
  nudged_ = rp;
  if (rp) rp->InitRotation();
}

void RP_Rot::Stop() {
  moving = false;
  // A second finger may have deselected or removed the point meanwhile.
  RailPoint* rp = BuildManager::bm ? BuildManager::bm->currentRP.Get() : nullptr;
  if (rp && rp == nudged_.Get()) rp->FinishRotation();
  nudged_ = nullptr;
  if (BuildManager::bm) BuildManager::bm->CleanRailpoints();
}

void RP_Rot::Tick() {
  BuildManager* bm = BuildManager::bm.Get();
  RailPoint* rp = bm ? bm->currentRP.Get() : nullptr;
  bool build = GameManager::gm && GameManager::gm->gameMode == GameManager::GameMode::build;
  if (build) {
    bool on = rp && rp->rotate;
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
  float dt = eng::Clock::Get().SmoothDeltaTime();
  if (InGameControls::igc) InGameControls::igc->blockBuildDrag = true;
  if (moveSpeed < kRampEnd) moveSpeed += kRampRate * dt;
  float angle = 0;
  if (moveDir == 0) {
    angle = moveSpeed * dt;
  } else if (moveDir == 1) {
    angle = -moveSpeed * dt;
  } else {
    return;
  }
  glm::vec3 fwd = glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0)) * rp->GetTransform().Forward();
  rp->Rotate(fwd, 0);
}

}  // namespace plovik
