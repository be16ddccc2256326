#pragma once
// The weather and the day/night dressing of a level: the night mask and its
// camera, the hatching, the dusk/dawn notice, street lamps, rain, clouds, the
// sliding world shadow, the sun and the detail levels.

namespace eng {
class World;
}

namespace scenes {

struct LevelData;

/// The layer only the night camera draws: the mask, the hatch and the lamps' light pools.
inline constexpr int kNightLayer = 20;

/// Call after the play area and the game camera exist. Without a day/night
/// cycle (tutorials) the night effects are left out; weather stays.
void AddEnvironment(eng::World& world, const LevelData& level, bool dayNight = true);

}  // namespace scenes
