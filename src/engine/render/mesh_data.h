#pragma once
// CPU-side triangle meshes: what generators (extrusion, shapes, text) produce
// and what the renderer uploads. Indices are triangles, counter-clockwise
// seen from the side the normal points to.

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace eng {

struct MeshData {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;  ///< empty or one per position
  std::vector<glm::vec2> uvs;      ///< empty or one per position
  std::vector<glm::vec4> colors;   ///< empty or one per position
  std::vector<std::uint32_t> indices;

  bool Empty() const { return indices.empty(); }
  void Clear() {
    positions.clear();
    normals.clear();
    uvs.clear();
    colors.clear();
    indices.clear();
  }
  /// Axis-aligned bounds; both zero for an empty mesh.
  void Bounds(glm::vec3& min, glm::vec3& max) const;
};

}  // namespace eng
