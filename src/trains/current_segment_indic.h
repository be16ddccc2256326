#pragma once
// Debug display below a train: a marker at the current drive segment's end
// and one per control point of the train spline.

#include "engine/core/object.h"
#include "engine/core/world.h"

#include <vector>

namespace plovik {

class Loco;

class currentSegmentIndic : public eng::Component {
 public:
  /// Mark the current drive segment's start connector rather than its goal.
  bool showStart = false;
  eng::Template splineShower;

 protected:
  void OnCreate() override;
  void Tick() override;
  void OnDestroyed() override;

 private:
  eng::Ref<Loco> l;
  std::vector<eng::Ref<eng::Object>> splineShowers;
};

}  // namespace plovik
