/*
 * Shows a fill gauge at the finger while it is held. Show records the request, the position and
 * the fill; Tick then fades the menu in or hides it, so the visible state follows a frame step
 * later. Leaving build mode, lifting the last finger or filling the gauge ends the display.
 */
#include "track/signal_build.h"

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "shell/game_manager.h"
#include "toolkit/cg_menu.h"
#include "toolkit/igui.h"

namespace plovik {

eng::Ref<SignalBuild> SignalBuild::sb;

namespace {
constexpr float kFull = 0.99f;
constexpr float kFadeInSpeed = 5;

float CanvasScale() {
  // Screen pixels are divided by this factor: x = 400 at a scale of 2 becomes 200 canvas units.
  // The fallback of 1 keeps a missing or zero scale out of the division.
  const float scale = IGUI::igui && IGUI::igui->c ? IGUI::igui->c->ScaleFactor() : 1.0f;
  return scale > 0 ? scale : 1.0f;
}

bool AnyTouch() {
  const eng::Input* input = eng::Input::Current();
  return input && input->TouchCount() > 0;
}
}  // namespace

void SignalBuild::OnCreate() {
  if (!rt) rt = GetObject().Get<eng::RectTransform>();
  if (!cgm) cgm = GetObject().Get<CGMenu>();
  if (cgm) cgm->Hide(true);
  SetFills(0);
  sb = this;
}

void SignalBuild::SetFills(float fill) {
  if (fA) fA->SetFillAmount(fill);
  if (fB) fB->SetFillAmount(fill);
}

void SignalBuild::Show(float fill, glm::vec2 screenPos) {
  pos = screenPos;
  showing = true;
  if (rt) rt->SetAnchoredPosition(screenPos / CanvasScale());
  SetFills(fill);
}

void SignalBuild::Hide() {
  if (!cgm || !cgm->show) return;
  cgm->Hide();
  showing = false;
}

void SignalBuild::Tick() {
  const bool build = GameManager::gm && GameManager::gm->gameMode == GameManager::GameMode::build;
  const bool shown = cgm && cgm->show;
  if (!build) {
    if (shown) cgm->Hide();
    showing = false;
    SetFills(0);
    return;
  }
  if (showing) {
    if (cgm && !shown) cgm->Show(kFadeInSpeed);
    // A full gauge drops the request, and the next Tick hides the menu unless Show has been called
    // again.
    if (fA && fA->FillAmount() > kFull) showing = false;
  } else if (shown) {
    cgm->Hide();
  }
  if (!AnyTouch() && cgm && cgm->show) {
    cgm->Hide();
    showing = false;
  }
}

}  // namespace plovik
