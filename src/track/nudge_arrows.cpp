/*
 * Runs one arrow panel for a frame: panel visibility first, then the hold, then the speed. The
 * caller owns moving and speed, which carry the hold from frame to frame, and applies the nudge to
 * the returned point itself.
 */
#include "track/nudge_arrows.h"

#include "construction/build_manager.h"
#include "dispatch/in_game_controls.h"
#include "engine/core/clock.h"
#include "engine/ui/canvas.h"
#include "shell/game_manager.h"
#include "track/rail_point.h"

namespace plovik {
namespace {

void SetPanel(eng::CanvasGroup* cg, bool on) {
  if (!cg) return;
  cg->SetAlpha(on ? 1 : 0);
  cg->interactable = on;
  cg->blocksRaycasts = on;
}

}  // namespace

RailPoint* SelectedRailPoint() { return BuildManager::bm ? BuildManager::bm->currentRP.Get() : nullptr; }

RailPoint* NudgeFrame(eng::CanvasGroup* cg, bool (*offered)(const RailPoint&), bool& moving, float& speed,
                      NudgeRamp ramp) {
  RailPoint* rp = SelectedRailPoint();
  const bool build = GameManager::gm && GameManager::gm->gameMode == GameManager::GameMode::build;
  if (build) {
    const bool on = rp && offered(*rp);
    SetPanel(cg, on);
    if (!on) moving = false;
  } else if (cg && cg->interactable) {
    SetPanel(cg, false);
  }
  if (!moving || !rp) {
    speed = 0;
    moving = false;
    return nullptr;
  }
  if (InGameControls::igc) InGameControls::igc->blockBuildDrag = true;
  // The limit is tested before adding, so speed can pass ramp.end by up to one frame's gain: with
  // end 10 and 9.9 reached, a gain of 0.5 gives 10.4.
  if (speed < ramp.end) speed += ramp.rate * eng::Clock::Get().SmoothDeltaTime();
  return rp;
}

}  // namespace plovik
