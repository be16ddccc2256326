#include "dispatch/second_view_target.h"

#include "construction/build_manager.h"
#include "dispatch/second_view_cam.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/spline/spline_component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "toolkit/cg_menu.h"
#include "toolkit/follow_object.h"
#include "toolkit/igui.h"
#include "track/rail_segment.h"

namespace plovik {

eng::Ref<SecondViewTarget> SecondViewTarget::svt;

namespace {

constexpr float kWindowShare = 0.25f;
constexpr float kAboveShare = 1.15f;
constexpr float kLineWidth = 20;
constexpr float kFadeIn = 2;

/// The in-game canvas's height in its own units; its root rectangle is not
/// sized to the screen, the canvas is.
float CanvasHeight() {
  const IGUI* igui = IGUI::igui.Get();
  if (igui && igui->c) return igui->c->SizeInUnits().y;
  return igui && igui->rt ? igui->rt->Size().y : 800.0f;
}

float CanvasScale() { return IGUI::igui && IGUI::igui->c ? IGUI::igui->c->ScaleFactor() : 1.0f; }

}  // namespace

void SecondViewTarget::OnCreate() {
  svt = this;
  rt = GetObject().Get<eng::RectTransform>();
  cgm = GetObject().Get<CGMenu>();
  fo = GetObject().Get<FollowObject>();
  for (std::size_t i = 0; i < GetTransform().ChildCount() && !ri; ++i)
    ri = GetTransform().Child(i).Owner().GetInChildren<eng::RawImage>(true);
  if (ri) ri->SetEnabled(false);
  Fit();
  end_ = &GetWorld().Create("MagnifierEnd");
}

// The window is a share of the canvas's height; the canvas may not be laid
// out yet when the level is built, so it is fitted again each time it shows.
void SecondViewTarget::Fit() {
  const float side = CanvasHeight() * kWindowShare;
  if (rt) rt->sizeDelta = glm::vec2(side);
  if (fo) {
    fo->onScreenOffset = glm::vec2(0, kAboveShare * side);
    fo->topOffscreenToSide = true;
  }
  // The window shows the magnifier's picture at its own resolution: a scene
  // that gave the camera a texture gets one of the window's width.
  eng::Camera* cam = SecondViewCam::svc ? SecondViewCam::svc->c.Get() : nullptr;
  const glm::ivec2 px(static_cast<int>(side));
  if (cam && cam->target && cam->target->Size() != px) {
    cam->target = std::make_shared<eng::RenderTexture>(px);
    if (ri) ri->texture = cam->target->Texture();
  }
}

void SecondViewTarget::OnDestroyed() {
  if (end_ && !GetWorld().IsUnloading()) eng::Destroy(*end_);
}

void SecondViewTarget::PlaceEnd() {
  const BuildManager* bm = BuildManager::bm.Get();
  const RailSegment* rs = bm ? bm->currentRailSegment.Get() : nullptr;
  if (!end_ || !rs || !rs->meshSpline) return;
  const eng::Spline& s = rs->meshSpline->GetSpline();
  if (s.Count() > 1) end_->GetTransform().SetPosition(s.Point(1).position);
}

void SecondViewTarget::Tick() {
  const BuildManager* bm = BuildManager::bm.Get();
  if (bm && bm->offsetMode != BuildManager::OffsetMode::none) return;
  const bool rendering = SecondViewCam::svc && SecondViewCam::svc->IsRendering();
  if (rendering) {
    if (ri && !ri->Enabled()) {
      Fit();
      ri->SetEnabled(true);
      if (cgm) cgm->Show(kFadeIn);
      PlaceEnd();
      if (fo && end_) fo->SetUpFollow(end_, true, false, false, false);
    }
    PlaceEnd();
    PointLine();
  } else if (ri && ri->Enabled()) {
    if (cgm) cgm->Hide(true);
    ri->SetEnabled(false);
    if (fo) fo->SetUpFollow(nullptr, true, false, false, false);
  }
}

void SecondViewTarget::PointLine() {
  eng::Input* input = eng::Input::Current();
  if (!input || input->TouchCount() == 0 || !lineRT || !rt) return;
  const glm::vec2 window = rt->AnchoredPosition() * CanvasScale();
  const glm::vec2 touch = input->GetTouch(0).position;
  const glm::vec2 d = touch - window;
  lineRT->GetTransform().SetRight(glm::vec3(d, 0));
  lineRT->sizeDelta = glm::vec2(glm::length(d), kLineWidth);
}

}  // namespace plovik
