#pragma once
// The build magnifier's window above the drawn end, with a line to the finger.

#include "engine/core/object.h"

namespace eng {
class RawImage;
class RectTransform;
}  // namespace eng

namespace plovik {

class CGMenu;
class FollowObject;

class SecondViewTarget : public eng::Component {
 public:
  static eng::Ref<SecondViewTarget> svt;

  eng::Ref<eng::RectTransform> rt;
  /// The line from the window to the finger; set by the scene.
  eng::Ref<eng::RectTransform> lineRT;
  eng::Ref<eng::RawImage> ri;
  eng::Ref<CGMenu> cgm;
  eng::Ref<FollowObject> fo;

 protected:
  void OnCreate() override;
  void Tick() override;
  void OnDestroyed() override;

 private:
  void Fit();
  void PointLine();
  void PlaceEnd();

  /// Stands on the drawn segment's free end, for the follower.
  eng::Ref<eng::Object> end_;
};

}  // namespace plovik
