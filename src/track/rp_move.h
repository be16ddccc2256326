#pragma once
// The hold-to-nudge arrows that move the selected rail point.

#include "engine/core/object.h"

namespace eng {
class CanvasGroup;
}

namespace plovik {

class RailPoint;

class RP_Move : public eng::Component {
 public:
  eng::Ref<eng::CanvasGroup> cg;
  float moveSpeed = 0;
  /// 0 +z, 1 +x, 2 -z, 3 -x.
  int moveDir = 0;
  bool moving = false;

  void Move(int dir);
  void Stop();

 protected:
  void OnStart() override;
  void Tick() override;

 private:
  eng::Ref<RailPoint> nudged_;
};

}  // namespace plovik
