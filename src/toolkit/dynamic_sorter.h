#pragma once
// Lines up the rectangles below it in a row or a column.

#include "engine/core/object.h"

#include <glm/glm.hpp>

#include <vector>

namespace eng {
class CanvasGroup;
class RectTransform;
}  // namespace eng

namespace plovik {

class DynamicSorter : public eng::Component {
 public:
  enum class Orientation { Horizontal, Vertical };
  enum class HorizontalDirection { LeftToRight, RightToLeft, Center };
  enum class VerticalDirection { TopDown, BottomUp, Center };

  eng::Ref<eng::RectTransform> goalRect;
  /// When empty at the first frame: every active rectangle below it.
  std::vector<eng::Ref<eng::RectTransform>> elementRects;
  std::vector<glm::vec2> calcAnchoredPositions;
  /// Gap before each element.
  float border = 5;
  Orientation orientation = Orientation::Horizontal;
  HorizontalDirection horizontalDir = HorizontalDirection::LeftToRight;
  VerticalDirection verticalDir = VerticalDirection::TopDown;
  Orientation prevO = Orientation::Horizontal;
  HorizontalDirection prevHD = HorizontalDirection::LeftToRight;
  VerticalDirection prevVD = VerticalDirection::TopDown;
  eng::Ref<eng::CanvasGroup> pcg;

 protected:
  void OnStart() override;
  void Tick() override;

 private:
  void ApplyAnchors();
  void ComputeTargets();
};

}  // namespace plovik
