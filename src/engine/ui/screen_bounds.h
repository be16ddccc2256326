#pragma once
// The box in screen pixels around a rectangle as drawn, whatever its turn and
// scale, and the overlap test that pointer hits and placement checks share.

#include "engine/render/draw2d.h"
#include "engine/ui/rect_transform.h"

#include <glm/glm.hpp>

namespace eng {

inline ClipRect ScreenBounds(const RectTransform& rt) {
  glm::vec2 c[4];
  rt.ScreenCorners(c);
  ClipRect r{c[0], c[0]};
  for (glm::vec2 p : c) r = {glm::min(r.min, p), glm::max(r.max, p)};
  return r;
}

/// Whether two boxes share some area; boxes that only touch do not.
inline bool Overlap(const ClipRect& a, const ClipRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

}  // namespace eng
