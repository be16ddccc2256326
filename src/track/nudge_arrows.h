#pragma once
// What the hold-to-nudge arrows of the rail-point menu (move and turn) share:
// their panel shows while the selected point offers the tool in build mode,
// and while an arrow is held the nudge speed ramps up.

namespace eng {
class CanvasGroup;
}

namespace plovik {

class RailPoint;

struct NudgeRamp {
  float end = 0;   ///< top speed
  float rate = 0;  ///< speed gained per smoothed second
};

/// The currently selected rail point, or null.
RailPoint* SelectedRailPoint();

/// One frame of an arrow panel: shows or hides cg, drops a hold that has lost
/// its point, ramps speed, and returns the point to nudge this frame (null:
/// none). `offered` tells whether the selected point offers the tool.
RailPoint* NudgeFrame(eng::CanvasGroup* cg, bool (*offered)(const RailPoint&), bool& moving, float& speed,
                      NudgeRamp ramp);

}  // namespace plovik
