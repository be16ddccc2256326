#pragma once
// Anchored rectangles of the interface. Positions are canvas units; the layout
// pass of the interface system computes each rectangle from its parent's and
// places the object's Transform, whose rotation and scale still apply.

#include "engine/core/object.h"

#include <glm/glm.hpp>

#include <cstring>
#include <optional>

namespace eng {

struct UiRect {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};
  glm::vec2 Max() const { return min + size; }
  glm::vec2 Center() const { return min + size * 0.5f; }
};

class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 sizeDelta{100.0f};

  glm::vec2 AnchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 p);
  /// The anchored position as last set or laid out (a move of the transform
  /// since then is not read here).
  glm::vec2 StoredAnchoredPosition() const { return anchored_; }
  /// Stretches to the parent with the given margins (left-bottom, right-top).
  void Stretch(glm::vec2 offsetMin = glm::vec2(0.0f), glm::vec2 offsetMax = glm::vec2(0.0f));
  /// Fixed size at anchors a (both corners), pivot p.
  void Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 anchoredPosition = glm::vec2(0.0f));

  /// The rectangle in its own units around the pivot, as of the last layout pass.
  UiRect Rect() const;
  glm::vec2 Size() const { return Rect().size; }
  /// Corners bottom-left, bottom-right, top-right, top-left in screen pixels.
  void ScreenCorners(glm::vec2 (&out)[4]) const;
  glm::vec2 LocalToScreen(glm::vec2 local) const;
  /// Where a screen point lies across the rectangle, 0..1 on each axis inside it;
  /// empty when the rectangle has collapsed (zero scale or size).
  std::optional<glm::vec2> ScreenToNormalized(glm::vec2 screen) const;
  /// Point in the (possibly rotated) rectangle; a collapsed one contains nothing.
  bool ContainsScreenPoint(glm::vec2 screen) const;
  const glm::mat4& LocalToScreenMatrix() const { return toScreen_; }

  /// Layout pass: computes the rectangle inside parentRect (parent's own units)
  /// and places the transform; parentToScreen maps parent units to pixels.
  /// True when parentRect differs, bit for bit, from the last pass's (a
  /// fitter, which reads the rectangle before it is refreshed, saw the old one).
  bool Refresh(const UiRect& parentRect, const glm::mat4& parentToScreen);

 private:
  glm::vec2 AnchorReference(const UiRect& parentRect) const;
  void SyncFromTransform();

  glm::vec2 anchored_{0.0f};
  glm::vec2 lastReference_{0.0f};
  glm::vec2 lastWritten_{0.0f};
  bool placed_ = false;
  UiRect parentRect_;
  glm::mat4 toScreen_{1.0f};
  // What toScreen_ was last worked out from: a layout pass that finds both
  // as they were keeps it.
  glm::mat4 toScreenParent_{1.0f};
  std::uint64_t toScreenVersion_ = 0;
  bool toScreenKnown_ = false;
};

/// Bit-for-bit equality: the layout's change tracking, where -0 and 0 (or two
/// NaNs) must not pass for each other.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

/// The local matrix of a transform (translation, rotation, scale).
glm::mat4 LocalMatrix(const Transform& t);
/// Point in a convex quad given counter-clockwise or clockwise; false when degenerate.
bool QuadContains(const glm::vec2 (&quad)[4], glm::vec2 p);

}  // namespace eng
