#pragma once
// Layout groups place their direct active children with a RectTransform; a
// content size fitter sizes its object to what its group or text needs.

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <vector>

namespace eng {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
 public:
  Padding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  /// Children are sized to share the room along the axis and fill across it.
  bool controlChildWidth = false;
  bool controlChildHeight = false;

  /// Places the children inside self's current rectangle; true when a
  /// child's anchors, size or anchored position changed.
  virtual bool Arrange(const RectTransform& self) = 0;
  /// Room the children need, padding included.
  virtual glm::vec2 PreferredSize() const = 0;

 protected:
  std::vector<RectTransform*> Children() const;
  /// Column (x) and row (y) share of the alignment: 0, 0.5 or 1.
  glm::vec2 AlignmentShare() const;
  glm::vec2 Inner(const RectTransform& self) const;
  /// Puts child's rectangle at bottom-left corner at (relative to self's rect
  /// min); true when that changed its anchors, size or anchored position.
  static bool Put(RectTransform& child, glm::vec2 corner, glm::vec2 size);
};

/// One row (horizontal) or column (vertical, top to bottom).
class LinearLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool Arrange(const RectTransform& self) override;
  glm::vec2 PreferredSize() const override;

 protected:
  explicit LinearLayoutGroup(int axis) : axis_(axis) {}

 private:
  int axis_;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

/// Rows of equal cells from the upper left.
class GridLayoutGroup : public LayoutGroup {
 public:
  glm::vec2 cellSize{100.0f};
  glm::vec2 spacing{0.0f};
  /// Columns; 0 fits as many as the width allows.
  int columnCount = 0;
  bool Arrange(const RectTransform& self) override;
  glm::vec2 PreferredSize() const override;

 private:
  int Columns(float innerWidth) const;
};

/// Sets the size along chosen axes to the preferred size of the object's
/// layout group, or else of its text.
class ContentSizeFitter : public Component {
 public:
  bool fitWidth = false;
  bool fitHeight = true;
  /// True when the size changed.
  bool Fit(RectTransform& self) const;
};

}  // namespace eng
