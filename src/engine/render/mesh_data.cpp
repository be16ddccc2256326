/*
 * Finds a mesh's box by widening it from the first position, counting positions no index uses.
 */
#include "engine/render/mesh_data.h"

namespace eng {

void MeshData::Bounds(glm::vec3& min, glm::vec3& max) const {
  if (positions.empty()) {
    min = max = glm::vec3(0.0f);
    return;
  }
  min = max = positions.front();
  for (const glm::vec3& p : positions) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
}

}  // namespace eng
