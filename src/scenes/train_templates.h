#pragma once
// Everything the trains are made of in a level: locomotives and coaches in
// the five colours with their steam, lamps, shadows and doors; passengers;
// goal markers; crash effects and stains; and the sheds and platforms of the
// level's data.

#include "scenes/level_data.h"

namespace eng {
class Object;
class World;
}  // namespace eng

namespace scenes {

/// Car sizes in world units. A platform track holds a locomotive and five coaches.
inline constexpr float kLocoLength = 18;
inline constexpr float kCoachLength = 15;
inline constexpr float kCarWidth = 6;
/// Collision layer of every car.
inline constexpr int kTrainLayer = 11;
/// Layer of the goal markers (tapped to find their train).
inline constexpr int kMarkerLayer = 16;

/// The train registry with every template, the trip scheduler with the level's
/// tuning, the passenger pool, the container the trains live under and the
/// money-loss notice. Call before the sheds and platforms. Headlights light up
/// only in a scene with a day and night.
void AddTrainSystems(eng::World& world, const TuningData& tuning, bool dayNight = false);

/// A shed at the map's edge with its exit track (needs the build tool and the
/// play area). Blocked sheds are linked by AddSheds.
eng::Object& AddShed(eng::World& world, const ShedData& data);
/// Every shed of the level, each told which others its trips may not end at.
void AddSheds(eng::World& world, const std::vector<ShedData>& sheds);

/// A platform between its two tracks; the tracks are laid when the level starts.
eng::Object& AddPlatform(eng::World& world, const PlatformData& data);

}  // namespace scenes
