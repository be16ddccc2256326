#pragma once
// Draws a mesh with one or more materials at its object's placement.

#include "engine/render/mesh.h"
#include "engine/render/renderable.h"

#include <memory>
#include <vector>

namespace eng {

class MeshRenderer : public Renderable {
 public:
  std::shared_ptr<Mesh> mesh;
  /// Each material draws the whole mesh, in slot order.
  std::vector<std::shared_ptr<Material>> materials;

  /// The first slot's material, made if there is none.
  Material& GetMaterial();
  void SetMaterial(std::shared_ptr<Material> material) { materials = {std::move(material)}; }
  /// World-space bounds; false without a mesh.
  bool WorldBounds(glm::vec3& min, glm::vec3& max) const;
  /// Whether the camera's view contains any of the mesh.
  bool IsVisibleFrom(const Camera& camera) const;

  void Collect(const Camera& camera, std::vector<DrawItem>& out) override;
};

}  // namespace eng
