#pragma once
// Lamps and the sun. A point light is shown as a soft additive halo; the first
// directional light shades lit meshes (ambient plus its direction).

#include "engine/render/mesh.h"
#include "engine/render/renderable.h"

#include <memory>

namespace eng {

enum class LightType : std::uint8_t { Point, Directional };

class Light : public Renderable {
 public:
  LightType type = LightType::Point;
  glm::vec3 color{1.0f};
  float intensity = 1.0f;
  /// World units; the halo's radius is range * haloScale.
  float range = 1.0f;
  bool halo = true;
  float haloScale = 1.0f;

  /// The first live directional light, or nullptr.
  static Light* Directional();

  void Collect(const Camera& camera, std::vector<DrawItem>& out) override;

 private:
  std::unique_ptr<Mesh> quad_;
  /// The halo's colour, kept in the quad's vertices: all halos then share one look.
  glm::vec4 quadColor_{-1.0f};
  Material haloMaterial_;
};

}  // namespace eng
