/*
 * Runs once at creation and prefers the canvas held by IGUI over a search by name.
 */
#include "tutorial/gent_cam.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "toolkit/igui.h"

namespace plovik {

void GentCam::OnCreate() {
  eng::Camera* cam = GetObject().Get<eng::Camera>();
  if (!cam) return;
  const eng::Canvas* canvas = nullptr;
  if (IGUI::igui && IGUI::igui->c) {
    canvas = IGUI::igui->c.Get();
  } else if (eng::Object* puui = GetWorld().FindObject("PUUI")) {
    canvas = puui->Get<eng::Canvas>();
  }
  // Size 5 at a canvas scale of 1.5 becomes 7.5; without a canvas the size stays.
  if (canvas) cam->orthographicSize *= canvas->ScaleFactor();
}

}  // namespace plovik
