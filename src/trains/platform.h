#pragma once
// A station platform: builds its two fixed tracks when the level starts,
// keeps the clock that weighs the choice of stops, the stack of goal markers
// over it, the route guide's anchors and the point test that keeps track off it.

#include "engine/core/object.h"

#include <glm/glm.hpp>
#include <vector>

namespace eng {
class BoxCollider;
}

namespace plovik {

class ApproachPositioner;
class PlatformTrack;
class RailPoint;

class Platform : public eng::Component {
 public:
  /// Track 1's two ends (0, 1) and track 2's (2, 3).
  std::vector<eng::Ref<eng::Object>> rcPos;
  /// Where the route guide aims.
  std::vector<eng::Ref<eng::Object>> tripAnchors;
  /// A buffer stop at the end of the same index in rcPos.
  std::vector<bool> buffers = {false, false, false, false};
  std::vector<eng::Ref<PlatformTrack>> platformTracks;
  /// Start and end of track 1, then of track 2.
  std::vector<eng::Ref<RailPoint>> rps;
  /// The walkway's two ends.
  std::vector<glm::vec3> startPos;
  eng::Ref<ApproachPositioner> ap;
  /// Half the walkway's length.
  float platformSize = 50;
  /// Seconds since a trip was last given this platform as its stop.
  float timeSinceLastWeaver = 0;

  /// False during automatic building; else a ray down onto the platform's collider.
  bool IsPointInPlatform(glm::vec3 p) const;
  /// The collider that test casts against (empty until the platform has started).
  eng::BoxCollider* CheckCollider() const;
  /// Lays the two tracks and marks them as platform tracks.
  void BuildRails();

 protected:
  void OnStart() override;
  void Tick() override;

 private:
  eng::Ref<eng::BoxCollider> colCheck;
};

}  // namespace plovik
