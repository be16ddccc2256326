#pragma once
// The hold gauge shown while a finger is held on track in build mode.

#include "engine/core/object.h"

#include <glm/glm.hpp>

namespace eng {
class Image;
class RectTransform;
}  // namespace eng

namespace plovik {

class CGMenu;

class SignalBuild : public eng::Component {
 public:
  static eng::Ref<SignalBuild> sb;

  eng::Ref<eng::Image> fA;
  eng::Ref<eng::Image> fB;
  eng::Ref<CGMenu> cgm;
  eng::Ref<eng::RectTransform> rt;
  bool showing = false;
  glm::vec2 pos{0.0f};

  /// fill 0..1 at a screen point in pixels.
  void Show(float fill, glm::vec2 screenPos);
  void Hide();

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void SetFills(float fill);
};

}  // namespace plovik
