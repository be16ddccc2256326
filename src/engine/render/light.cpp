/*
 * Shows a point light as one additive quad turned to the camera, and finds the first live
 * directional light. The quad and material belong to the light, which must therefore outlive the
 * draw items that point to them.
 */
#include "engine/render/light.h"

#include "engine/render/camera.h"
#include "engine/render/renderer.h"

#include <glm/gtc/matrix_transform.hpp>

namespace eng {

namespace {

MeshData UnitQuad(glm::vec4 color) {
  MeshData d;
  d.positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
  d.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  d.colors.assign(4, color);
  d.indices = {0, 1, 2, 0, 2, 3};
  return d;
}

}  // namespace

Light* Light::Directional() {
  for (Renderable* r : AllLive())
    if (auto* light = dynamic_cast<Light*>(r); light && light->type == LightType::Directional) return light;
  return nullptr;
}

void Light::Collect(const Camera& camera, std::vector<DrawItem>& out) {
  if (type != LightType::Point || !halo || !Renderer::Current()) return;
  const float radius = range * haloScale;
  const glm::vec3 center = GetTransform().Position();
  if (!camera.IsVisible(center - radius, center + radius)) return;
  if (!quad_) quad_ = std::make_unique<Mesh>();
  // Uploads only when colour times intensity has changed. c.w is 1 while quadColor_ starts at -1,
  // so the first call fills the quad whatever the colour.
  if (const glm::vec4 c(color * intensity, 1.0f); c != quadColor_) {
    quad_->SetData(UnitQuad(c));
    quadColor_ = c;
  }
  haloMaterial_.texture = Renderer::Current()->SoftSpotTexture();
  haloMaterial_.blend = BlendMode::Additive;
  haloMaterial_.depthWrite = false;
  // Faces the camera: the camera's own rotation turns the quad's +z along its view.
  const glm::mat4 model = glm::translate(glm::mat4(1.0f), center) * glm::mat4_cast(camera.GetTransform().Rotation()) *
                          glm::scale(glm::mat4(1.0f), glm::vec3(radius));
  out.push_back({quad_.get(), &haloMaterial_, model, center});
}

}  // namespace eng
