/*
 * Computes anchored rectangles and keeps them in step with the object's Transform. Refresh stores
 * the parent's rectangle, writes the resulting position to the Transform and rebuilds the
 * local-to-screen matrix when its inputs changed; corner and hit queries read that stored state,
 * so they answer as of the last pass. Since other code may move the Transform directly,
 * lastWritten_ remembers the position written here, and a difference is taken back into the
 * anchored position.
 */
#include "engine/ui/rect_transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace eng {

namespace {

constexpr float kCollapsed = 1e-6f;

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

glm::mat4 LocalMatrix(const Transform& t) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), t.LocalPosition());
  m *= glm::mat4_cast(t.LocalRotation());
  // Points are scaled, then rotated, then moved; as the pivot is the local origin, both scale and
  // turn happen around it.
  return glm::scale(m, t.LocalScale());
}

bool QuadContains(const glm::vec2 (&quad)[4], glm::vec2 p) {
  // Twice the signed area, from two triangles; its sign gives the winding. A point is outside once
  // an edge puts it on the opposite side, so points on an edge count as inside.
  float area = Cross(quad[1] - quad[0], quad[2] - quad[0]) + Cross(quad[2] - quad[0], quad[3] - quad[0]);
  if (std::abs(area) < kCollapsed) return false;
  for (int i = 0; i < 4; ++i) {
    float side = Cross(quad[(i + 1) % 4] - quad[i], p - quad[i]);
    if (side * area < 0) return false;
  }
  return true;
}

glm::vec2 RectTransform::AnchoredPosition() const {
  const_cast<RectTransform*>(this)->SyncFromTransform();
  return anchored_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 p) {
  anchored_ = p;
  // Before the first Refresh there is no reference point, so the value is only stored and takes
  // effect then.
  if (!placed_) return;
  glm::vec3 lp = GetTransform().LocalPosition();
  // Recording what is written keeps SyncFromTransform from mistaking it for an outside move.
  lastWritten_ = lastReference_ + p;
  GetTransform().SetLocalPosition({lastWritten_, lp.z});
}

void RectTransform::Stretch(glm::vec2 offsetMin, glm::vec2 offsetMax) {
  anchorMin = glm::vec2(0.0f);
  anchorMax = glm::vec2(1.0f);
  // The upper offset is negative for an inset: offsets of 10 and -10 give a sizeDelta of -20, a
  // rectangle 20 smaller than its parent.
  sizeDelta = offsetMax - offsetMin;
  SetAnchoredPosition(offsetMin + sizeDelta * pivot);
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 anchoredPosition) {
  anchorMin = anchorMax = anchor;
  sizeDelta = size;
  SetAnchoredPosition(anchoredPosition);
}

UiRect RectTransform::Rect() const {
  glm::vec2 size = parentRect_.size * (anchorMax - anchorMin) + sizeDelta;
  return {-pivot * size, size};
}

void RectTransform::ScreenCorners(glm::vec2 (&out)[4]) const {
  UiRect r = Rect();
  out[0] = LocalToScreen(r.min);
  out[1] = LocalToScreen({r.Max().x, r.min.y});
  out[2] = LocalToScreen(r.Max());
  out[3] = LocalToScreen({r.min.x, r.Max().y});
}

glm::vec2 RectTransform::LocalToScreen(glm::vec2 local) const { return glm::vec2(toScreen_ * glm::vec4(local, 0, 1)); }

std::optional<glm::vec2> RectTransform::ScreenToNormalized(glm::vec2 screen) const {
  glm::vec2 c[4];
  ScreenCorners(c);
  glm::vec2 ex = c[1] - c[0], ey = c[3] - c[0], d = screen - c[0];
  float det = Cross(ex, ey);
  if (std::abs(det) < kCollapsed) return std::nullopt;
  // Solves d = u * ex + v * ey, which also holds for turned rectangles. With ex (200, 0), ey (0,
  // 100) and d (50, 25) both shares are 5000 / 20000 = 0.25.
  return glm::vec2(Cross(d, ey) / det, Cross(ex, d) / det);
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
  glm::vec2 c[4];
  ScreenCorners(c);
  return QuadContains(c, screen);
}

glm::vec2 RectTransform::AnchorReference(const UiRect& parentRect) const {
  glm::vec2 lo = parentRect.min + parentRect.size * anchorMin;
  glm::vec2 hi = parentRect.min + parentRect.size * anchorMax;
  return lo + (hi - lo) * pivot;
}

void RectTransform::SyncFromTransform() {
  // Something moved the transform directly (a follower, a tween): keep it.
  glm::vec2 lp(GetTransform().LocalPosition());
  if (placed_ && lp != lastWritten_) {
    anchored_ = lp - lastReference_;
    lastWritten_ = lp;
  }
}

bool RectTransform::Refresh(const UiRect& parentRect, const glm::mat4& parentToScreen) {
  // Has to come first: an outside move is measured against the old reference, which is replaced
  // below.
  SyncFromTransform();
  const bool newParentRect = !placed_ || !SameBits(parentRect_, parentRect);
  parentRect_ = parentRect;
  lastReference_ = AnchorReference(parentRect);
  lastWritten_ = lastReference_ + anchored_;
  placed_ = true;
  Transform& t = GetTransform();
  if (glm::vec2(t.LocalPosition()) != lastWritten_) t.SetLocalPosition({lastWritten_, t.LocalPosition().z});
  // Compared bit for bit, so that a kept matrix is the one a new product gives.
  if (toScreenKnown_ && t.Version() == toScreenVersion_ && SameBits(parentToScreen, toScreenParent_))
    return newParentRect;
  toScreen_ = parentToScreen * LocalMatrix(t);
  toScreenParent_ = parentToScreen;
  // Read after the position write above, so the version belongs to the position the matrix was
  // built from.
  toScreenVersion_ = t.Version();
  toScreenKnown_ = true;
  return newParentRect;
}

}  // namespace eng
