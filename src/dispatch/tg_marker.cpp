/*
 * Keeps a marker over a followed object and plays its fade-in and fill. SetFillAnim must run
 * first: it sets the object, empties the images and rewinds animStep, after which Tick waits out
 * the delay, shows the menu and fills l1. fillAnim stays set afterwards, so the marker goes on
 * following.
 */
#include "dispatch/tg_marker.h"

#include "dispatch/game_cam.h"
#include "engine/core/clock.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "toolkit/cg_menu.h"
#include "toolkit/igui.h"

namespace plovik {

void TGMarker::OnCreate() {
  rt = GetObject().Get<eng::RectTransform>();
  cgm = GetObject().Get<CGMenu>();
  if (cgm) cgm->Hide(true);
}

void TGMarker::SetFillAnim(eng::Object& go, float fillDelay, float speed) {
  fillAnim = true;
  follow = &go;
  for (const auto* img : {&l2, &l1, &rect})
    if (*img) (*img)->SetFillAmount(0);
  hideDelay = 0.5f;
  fillAnimDelay = fillDelay;
  fillSpeed = speed;
  animStep = 0;
  if (cgm) cgm->Hide(true);
}

void TGMarker::Hide() {
  if (cgm) cgm->Hide(true);
}

void TGMarker::Tick() {
  if (!fillAnim) return;
  const float dt = eng::Clock::Get().DeltaTime();
  const float scale = IGUI::igui && IGUI::igui->c ? IGUI::igui->c->ScaleFactor() : 1.0f;
  // Dividing by the canvas scale turns pixels into canvas units: pixel 960 at scale 2 becomes 480.
  if (follow && rt && GameCam::gc && GameCam::gc->c)
    rt->SetAnchoredPosition(glm::vec2(GameCam::gc->c->WorldToScreenPoint(follow->GetTransform().Position())) / scale);
  fillAnimDelay -= dt;
  if (fillAnimDelay > 0) return;
  if (animStep == 0) {
    if (cgm) cgm->Show(fillSpeed);
    animStep = 1;
  } else if (animStep == 1) {
    if (l1) l1->SetFillAmount(l1->FillAmount() + dt * fillSpeed);
    // Without l1 the step counts as done at once.
    if (!l1 || l1->FillAmount() >= 1) animStep = 2;
  }
}

}  // namespace plovik
