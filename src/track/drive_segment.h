#pragma once
// One travel direction of a rail segment, with the halves that may follow it.

#include "engine/core/object.h"
#include "engine/spline/spline.h"

#include <vector>

namespace eng {
class SplineComponent;
}

namespace plovik {

class RailSegment;
class RPConnector;

class DriveSegment : public eng::Component {
 public:
  eng::Ref<eng::SplineComponent> spline;
  std::vector<eng::Ref<DriveSegment>> nextSegments;
  eng::Ref<RailSegment> parentSegment;
  eng::Ref<RPConnector> startCon;
  eng::Ref<RPConnector> goalCon;
  /// -99 until built; 0 from control point [1] to [0], 1 from [0] to [1].
  int dir = -99;
  bool lateAwake = false;
  bool hasBeenCentred = false;

  void BuildSpline(RailSegment& rs, int d);
  /// A copy facing the other way, with both handles negated.
  static eng::ControlPoint InverseCP(const eng::ControlPoint& cp);
  void ZeroPivot();
  void RefreshConnections();
  bool IsntInList(const DriveSegment* ds) const;
  /// Headings of this end and ds's start differ by less than 90 degrees.
  bool AngleIsOK(const DriveSegment& ds) const;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void Tick() override;
  void OnDestroyed() override;

 private:
  void Register();
};

}  // namespace plovik
