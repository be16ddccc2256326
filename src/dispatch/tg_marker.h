#pragma once
// The route guide's marker on the stop platform: fades in and fills.

#include "engine/core/object.h"

namespace eng {
class Image;
class RectTransform;
}  // namespace eng

namespace plovik {

class CGMenu;

class TGMarker : public eng::Component {
 public:
  eng::Ref<CGMenu> cgm;
  eng::Ref<eng::Image> rect;
  eng::Ref<eng::Image> l1;
  eng::Ref<eng::Image> l2;
  eng::Ref<eng::RectTransform> rt;
  float fillAnimDelay = 0;
  float fillSpeed = 1;
  bool fillAnim = false;
  float hideDelay = 0;
  /// The platform marked.
  eng::Ref<eng::Object> follow;
  /// 0 before the fade-in, 1 while l1 fills, 2 when done.
  int animStep = 0;

  void SetFillAnim(eng::Object& go, float fillDelay, float speed);
  void Hide();

 protected:
  void OnCreate() override;
  void Tick() override;
};

}  // namespace plovik
