#pragma once
// A spline living on a scene object. Its queries keep working while the
// object is inactive or the component disabled.

#include "engine/core/object.h"
#include "engine/spline/spline.h"

namespace eng {

class SplineComponent : public Component {
 public:
  Spline& GetSpline() { return spline_; }
  const Spline& GetSpline() const { return spline_; }

 private:
  Spline spline_;
};

}  // namespace eng
