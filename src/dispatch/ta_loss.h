#pragma once
// The money-loss label: pops up tilted with the penalty amount, shrinks, then
// fades; at most one display every 2 s. Lives in a dispatch panel or alone.

#include "engine/core/object.h"

#include <glm/glm.hpp>

namespace eng {
class RectTransform;
class Text;
}  // namespace eng

namespace plovik {

class TALoss : public eng::Component {
 public:
  float startSize = 1;
  float goalSize = 0.5f;
  glm::vec4 tColor{1, 0, 0, 1};
  /// A display runs.
  bool showing = false;

  void Show();

  /// Font size of the amount.
  static constexpr float kFontSize = 140;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void SetHidden();

  eng::Ref<eng::RectTransform> rt;
  eng::Ref<eng::Text> t;
  float showDelay = 0;
  float reShowDelay = 2;
  bool ta = false;
};

}  // namespace plovik
