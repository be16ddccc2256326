#pragma once
// Checks of a level that is open in the world with its built-in layout drawn
// in: the layout's records against what was built, the legality of every
// segment, and whether every trip the scheduler can draw can be driven.

#include "construction/layout_text.h"
#include "scenes/level_data.h"

#include <string>
#include <vector>

namespace levelcheck {

/// Live points, segments and signals of the player's kind (not fixed by a
/// shed or a platform).
struct Counts {
  int points = 0;
  int segments = 0;
  int signals = 0;
};
Counts CountUserTrack();

/// What the layout text should give: one point per RP record, one segment
/// per distinct pair of CON ends, one signal per SL record.
Counts ExpectedCounts(const plovik::LayoutText& layout);

/// Each fault as one line: records that found no point, points that moved.
std::vector<std::string> RecordFaults(const plovik::LayoutText& layout);

/// Each segment that the track's own legality test refuses.
std::vector<std::string> IllegalSegments();

/// Each trip (start shed, stop or none, end shed) that the scheduler can
/// create and no train can drive on the present track.
std::vector<std::string> UndrivableTrips(const scenes::LevelData& level);

}  // namespace levelcheck
