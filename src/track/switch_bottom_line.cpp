/*
 * Draws the lower line of a switch, which stays hidden until it has something to show.
 * UpdateMaterial shows it steadily in the approaching train's colour, while ShowNewDirection
 * blinks it briefly as a preview after a throw. Tick builds the meshes when needed and advances
 * that preview.
 */
#include "track/switch_bottom_line.h"

#include "engine/core/clock.h"
#include "engine/render/mesh_renderer.h"
#include "track/switch.h"
#include "trains/train_manager.h"

namespace plovik {

namespace {
constexpr float kBlinkStep = 0.3f;
constexpr float kPreviewSeconds = 1;
}  // namespace

void SwitchBottomLine::GenerateLines() { SwitchLine::GenerateLines(); }

void SwitchBottomLine::UpdateMaterial() {
  if (mr && TrainManager::tm && pSwitch) {
    const auto& mats = TrainManager::tm->switchLineMats;
    if (pSwitch->matID >= 0 && pSwitch->matID < static_cast<int>(mats.size())) mr->SetMaterial(mats[pSwitch->matID]);
  }
  SetRenderer(true);
  preview = false;
  currentID = -currentID;
}

void SwitchBottomLine::SetInvisible() {
  SetRenderer(false);
  for (auto& a : arrows)
    if (a) a->SetActive(false);
}

void SwitchBottomLine::ShowNewDirection() {
  // A line already on, for instance in a train's colour, is not replaced by a preview.
  if (rendererOn_) return;
  ChangeID();
  if (mr && pSwitch) mr->SetMaterial(pSwitch->dirPrev);
  SetRenderer(true);
  preview = true;
  previewDelay = 0;
  blinkDelay = 0;
  currentID = -currentID;
}

void SwitchBottomLine::RunPreview() {
  if (!preview) return;
  float dt = eng::Clock::Get().DeltaTime();
  previewDelay += dt;
  blinkDelay += dt;
  // The preview starts lit and flips at roughly 0.3, 0.6 and 0.9 s.
  if (blinkDelay > kBlinkStep) {
    SetRenderer(!rendererOn_);
    blinkDelay = 0;
  }
  // Comes after the blink, so a flip past the one-second limit is undone in the same call.
  if (previewDelay > kPreviewSeconds) SetInvisible();
}

void SwitchBottomLine::Tick() {
  ChangeID();
  if (!buildDone) BuildMeshes();
  RunPreview();
}

}  // namespace plovik
