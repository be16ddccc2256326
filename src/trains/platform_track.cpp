/*
 * Registers itself with the rail segment on the same object.
 */
#include "trains/platform_track.h"

#include "track/rail_segment.h"

namespace plovik {

void PlatformTrack::OnCreate() {
  if (auto* rs = GetObject().Get<RailSegment>()) rs->pft = this;
}

}  // namespace plovik
