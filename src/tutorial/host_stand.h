#pragma once
// Where the host stands while he talks in a tutorial: beside his bubble, on
// the side where he covers no button that shows and no place the finger
// points at. Right of the bubble unless he covers something there and less
// on the left; judged while he stands, not on his way in or out.

#include "engine/core/object.h"
#include "engine/ui/graphic.h"

#include <glm/glm.hpp>
#include <optional>

namespace eng {
class RectTransform;
}  // namespace eng

namespace plovik {

class HostStand : public eng::Component {
 public:
  /// The frame that is moved, in its parent's units.
  eng::Ref<eng::RectTransform> frame;
  /// The figure inside the frame: what must not cover anything.
  eng::Ref<eng::RectTransform> figure;
  /// The bubble he stands beside.
  eng::Ref<eng::RectTransform> bubble;
  /// The frame's place right of the bubble.
  glm::vec2 right{0.0f};

  /// The frame's place left of the bubble, mirrored about the bubble's middle.
  glm::vec2 Left() const { return left_; }
  bool OnTheLeft() const { return onLeft_; }

 protected:
  void OnStart() override;
  void Tick() override;

 private:
  /// Shown buttons and the finger's places in the world under that screen box.
  int Covered(glm::vec2 min, glm::vec2 max) const;
  /// Turns the bubble's tail toward the side he stands on.
  void PointTail();
  std::optional<eng::Sprite> tailLeft_;  ///< the bubble's art as drawn, its tail on the left
  glm::vec2 left_{0.0f};
  glm::vec2 lastFigure_{0.0f};
  bool mirrored_ = false;
  bool onLeft_ = false;
};

}  // namespace plovik
