#pragma once
// The drawn world around the track: the paper ground, and the trees, houses,
// fields and rivers of a level, all seen from above.

#include "scenes/level_data.h"

#include "engine/render/mesh.h"
#include "engine/render/mesh_data.h"

#include <memory>
#include <string>

namespace eng {
class Object;
class Transform;
class World;
}  // namespace eng

namespace scenes {

/// An axis-aligned box on the x-z plane; empty when it has no area.
struct GroundBox {
  glm::vec2 lo{0.0f};
  glm::vec2 hi{0.0f};
  bool Empty() const { return hi.x <= lo.x || hi.y <= lo.y; }
};

/// A flat rectangle on the x-z plane, centred on the origin, facing up, with
/// its texture's top towards +z; uv repeats every `tile` units (0: once).
eng::MeshData GroundQuad(glm::vec2 size, float tile = 0);
/// The same rectangle, same paper and uv, with `hole` (in its own x-z
/// coordinates) left open: for paper that something opaque covers there.
eng::MeshData GroundQuad(glm::vec2 size, float tile, GroundBox hole);
/// The smallest box holding every corner of the outline (empty for none).
GroundBox OutlineBox(const std::vector<glm::vec2>& outline);
/// A box wholly inside the outline, at least `inset` from its edges: the
/// outline's own box shrunk about its centre until it fits; empty when none does.
GroundBox BoxInside(const std::vector<glm::vec2>& outline, float inset);
/// A flat polygon (x, z corners, either winding) at height y, uv in world units / tile.
eng::MeshData GroundPolygon(const std::vector<glm::vec2>& corners, float y, float tile);
/// A strip of constant width along a polyline, uv.x across, uv.y along in units / tile.
eng::MeshData GroundStrip(const std::vector<glm::vec2>& points, float width, float y, float tile);

/// A material showing art/NAME.png; an opaque one writes depth.
std::shared_ptr<eng::Material> ArtMaterial(const std::string& art, eng::BlendMode blend, bool repeat = false);
/// A material of one colour and no picture; an opaque one writes depth.
std::shared_ptr<eng::Material> ColourMaterial(glm::vec4 colour, eng::BlendMode blend);
/// A new object drawing mesh with material.
eng::Object& FlatObject(eng::World& world, const std::string& name, eng::MeshData mesh,
                        std::shared_ptr<eng::Material> material, eng::Transform* parent = nullptr);

/// Where the play area's opaque paper covers whatever lies under it (world x-z).
GroundBox CoveredByPlayArea(const LevelData& level);
/// The paper around the play area (under the play area's own paper it is left out).
void AddGround(eng::World& world, const LevelData& level);
/// Where AddGround's paper lies (world x-z), and its world units per repetition.
GroundBox GroundExtent(const LevelData& level);
float GroundTile();
/// Every scenery item of the level, on the play area just under the track.
void AddScenery(eng::World& world, const LevelData& level);

}  // namespace scenes
