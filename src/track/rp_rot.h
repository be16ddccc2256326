#pragma once
// The hold-to-nudge arrows that turn the selected rail point.

#include "engine/core/object.h"

namespace eng {
class CanvasGroup;
}

namespace plovik {

class RailPoint;

class RP_Rot : public eng::Component {
 public:
  eng::Ref<eng::CanvasGroup> cg;
  float moveSpeed = 0;
  /// 0 clockwise, 1 anticlockwise.
  int moveDir = 0;
  bool moving = false;

  void Rot(int dir);
  void Stop();

 protected:
  void OnStart() override;
  void Tick() override;

 private:
  eng::Ref<RailPoint> nudged_;
};

}  // namespace plovik
