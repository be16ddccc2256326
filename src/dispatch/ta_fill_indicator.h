#pragma once
// The waiting gauge on a trip button: green, then blinking yellow, then
// blinking red as the trip's waiting nears and passes the penalty time.

#include "engine/core/object.h"

#include <glm/glm.hpp>

namespace eng {
class CanvasGroup;
class Image;
}  // namespace eng

namespace plovik {

class TAButton;

class TAFillIndicator : public eng::Component {
 public:
  eng::Ref<TAButton> tab;
  eng::Ref<eng::CanvasGroup> cg;
  glm::vec4 imgC{0, 1, 0, 1};
  eng::Ref<eng::Image> img;
  /// Seconds per blink phase.
  float blinkSpeed = 1;
  float blinkTime = 0;
  bool blink = false;

  static constexpr glm::vec4 kGreen{0, 1, 0, 1};
  static constexpr glm::vec4 kYellow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
  static constexpr glm::vec4 kRed{1, 0, 0, 1};

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void SetColour(glm::vec4 c);
  void SetVisible(bool on);
};

}  // namespace plovik
