#pragma once
// The weather and the day/night dressing of a level: the night mask and its
// camera, the hatching, the dusk/dawn notice, street lamps, rain, clouds, the
// sliding world shadow, the sun and the detail levels.

#include <memory>

namespace eng {
class Material;
class Object;
class World;
}  // namespace eng

namespace scenes {

struct LevelData;

/// The layer only the night camera draws: the mask, the hatch and the lamps' light pools.
inline constexpr int kNightLayer = 20;

/// The black disc a lamp cuts out of the night's hatching; one serves many lamps.
std::shared_ptr<eng::Material> LightPoolMaterial();
/// Makes `lamp` light up from dusk to dawn: its own renderer, if any, shows
/// only then and a pool of the given radius keeps the hatching off. Does
/// nothing without a pool (a scene without a day and night).
void MakeLamp(eng::Object& lamp, const std::shared_ptr<eng::Material>& pool, float radius);

/// Call after the play area and the game camera exist. Without a day/night
/// cycle (tutorials) the night effects are left out; weather stays.
void AddEnvironment(eng::World& world, const LevelData& level, bool dayNight = true);

}  // namespace scenes
