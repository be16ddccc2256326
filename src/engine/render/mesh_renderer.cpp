/*
 * Turns a mesh and its material slots into draw items: a mesh outside the camera's view gives
 * none, otherwise each filled slot gives one, with a shared centre for sorting.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/camera.h"

namespace eng {

Material& MeshRenderer::GetMaterial() {
  if (materials.empty() || !materials.front()) materials.assign(1, std::make_shared<Material>());
  return *materials.front();
}

bool MeshRenderer::WorldBounds(glm::vec3& min, glm::vec3& max) const {
  if (!mesh || mesh->Data().Empty()) return false;
  min = mesh->BoundsMin();
  max = mesh->BoundsMax();
  // Reads the local box from min and max and overwrites them with the world box.
  TransformBounds(GetTransform().LocalToWorld(), min, max);
  return true;
}

bool MeshRenderer::IsVisibleFrom(const Camera& camera) const {
  glm::vec3 min;
  glm::vec3 max;
  return WorldBounds(min, max) && camera.IsVisible(min, max);
}

void MeshRenderer::Collect(const Camera& camera, std::vector<DrawItem>& out) {
  glm::vec3 min;
  glm::vec3 max;
  if (!WorldBounds(min, max) || !camera.IsVisible(min, max)) return;
  const glm::mat4& model = GetTransform().LocalToWorld();
  for (const auto& material : materials)
    if (material) out.push_back({mesh.get(), material.get(), model, (min + max) * 0.5f});
}

}  // namespace eng
