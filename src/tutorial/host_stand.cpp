#include "tutorial/host_stand.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_bounds.h"
#include "engine/ui/widgets.h"
#include "tutorial/t_move_ui.h"
#include "tutorial/the_gent.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace plovik {

namespace {

/// Drawn at less than this, a button is fading away or not yet there.
constexpr float kShownAlpha = 0.5f;
constexpr float kSamePlace = 0.5f;  // canvas units
constexpr float kStill = 0.5f;      // pixels the figure may move in a frame and stand

using Box = eng::ClipRect;

bool Inside(glm::vec2 p, const Box& b) { return p.x > b.min.x && p.x < b.max.x && p.y > b.min.y && p.y < b.max.y; }

bool Shown(const eng::Object& o) {
  if (!o.ActiveInHierarchy()) return false;
  for (const eng::Object* q = &o; q; q = q->Parent())
    if (const auto* g = q->Get<eng::CanvasGroup>()) {
      if (g->Alpha() < kShownAlpha) return false;
      if (g->ignoreParentGroups) break;
    }
  return true;
}

const eng::Object* Root(const eng::Object& o) {
  const eng::Object* r = &o;
  while (r->Parent()) r = r->Parent();
  return r;
}

/// The screen point of a place in the world that a finger hint points at.
bool HintPoint(const eng::Object& o, glm::vec2& p) {
  const eng::Camera* cam = eng::Camera::Main();
  if (!cam) return false;
  const glm::vec3 s = cam->WorldToScreenPoint(o.GetTransform().Position());
  p = {s.x, s.y};
  return s.z > 0;
}

}  // namespace

void HostStand::OnStart() {
  if (frame) frame->SetAnchoredPosition(right);
  PointTail();
}

void HostStand::PointTail() {
  auto* art = bubble ? bubble->GetObject().Get<eng::Image>() : nullptr;
  if (!art) return;
  if (!tailLeft_) tailLeft_ = art->sprite;
  eng::Sprite sprite = *tailLeft_;
  if (!onLeft_) {
    std::swap(sprite.uvMin.x, sprite.uvMax.x);
    std::swap(sprite.border.x, sprite.border.z);
  }
  art->sprite = sprite;
}

void HostStand::Tick() {
  if (!frame || !figure || !bubble) return;
  const glm::vec2 at = frame->AnchoredPosition();
  const bool atRight = glm::distance(at, right) < kSamePlace;
  const bool atLeft = mirrored_ && glm::distance(at, left_) < kSamePlace;
  // Anywhere else, something else placed him (the win screen): his place now.
  if (!atRight && !atLeft) return;
  // Judged only where he stands in sight, not on his way in or out.
  const TheGent* gent = figure->GetObject().Get<TheGent>();
  if (!gent || !gent->visible || gent->appearing || gent->disappearing) return;
  const Box fig = eng::ScreenBounds(*figure);
  const bool still = glm::distance(fig.min, lastFigure_) < kStill;
  lastFigure_ = fig.min;
  if (!still) return;
  const Box bub = eng::ScreenBounds(*bubble);
  const Box own = eng::ScreenBounds(*frame);
  // Pixels per unit of the frame's parent: the frame's own width on screen
  // over its width in those units.
  const float unitsWide = frame->Size().x * frame->GetTransform().LocalScale().x;
  if (fig.max.x <= fig.min.x || unitsWide <= 0 || own.max.x <= own.min.x) return;
  const float pixelsPerUnit = (own.max.x - own.min.x) / unitsWide;
  // His figure's middle mirrored about the bubble's middle.
  const float shift = (bub.min.x + bub.max.x) - (fig.min.x + fig.max.x);
  if (!mirrored_ && atRight) {
    left_ = right + glm::vec2(shift / pixelsPerUnit, 0);
    mirrored_ = true;
  }
  const glm::vec2 toOther{shift, 0};
  const int here = Covered(fig.min, fig.max);
  const int there = Covered(fig.min + toOther, fig.max + toOther);
  const int onRight = atRight ? here : there, onLeft = atRight ? there : here;
  const bool left = onRight > 0 && onLeft < onRight;
  if (left == onLeft_) return;
  onLeft_ = left;
  frame->SetAnchoredPosition(onLeft_ ? left_ : right);
  PointTail();
}

int HostStand::Covered(glm::vec2 min, glm::vec2 max) const {
  const Box him{min, max};
  const eng::Object* own = Root(frame->GetObject());
  const eng::Object* talk = Root(bubble->GetObject());
  int n = 0;
  for (const eng::Button* b : GetObject().GetWorld().FindComponents<eng::Button>()) {
    const eng::Object& o = b->GetObject();
    const auto* rt = o.Get<eng::RectTransform>();
    if (!rt || !Shown(o)) continue;
    const eng::Object* root = Root(o);
    if (root == own || root == talk) continue;
    if (eng::Overlap(him, eng::ScreenBounds(*rt))) ++n;
  }
  if (const T_Move_UI* m = T_Move_UI::m.Get(); m && m->playing)
    for (const eng::Ref<eng::Object>& target : {m->startGO, m->goalGO}) {
      glm::vec2 p;
      if (target && !target->Get<eng::RectTransform>() && HintPoint(*target, p) && Inside(p, him)) ++n;
    }
  return n;
}

}  // namespace plovik
