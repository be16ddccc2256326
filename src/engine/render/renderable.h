#pragma once
// Base of the components the renderer draws through cameras: mesh renderers,
// particle systems, text meshes and light halos.

#include "engine/core/object.h"

#include <glm/glm.hpp>

#include <vector>

namespace eng {

class Camera;
class Mesh;
struct Material;

/// One mesh drawn with one material; pointers are valid for the current frame only.
struct DrawItem {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  glm::mat4 model{1.0f};
  glm::vec3 center{0.0f};  ///< world centre, for sorting by distance
};

/// Subclasses that override OnEnabled or OnDisabled must call these versions.
class Renderable : public Component {
 public:
  /// Live (active and enabled) renderables, in the order they were enabled.
  static std::vector<Renderable*> AllLive();
  /// Adds what this draws for the camera; the layer test is already done.
  virtual void Collect(const Camera& camera, std::vector<DrawItem>& out) = 0;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  static inline std::vector<Ref<Renderable>> live_;
};

/// World-space bounds of a local box under a model matrix.
void TransformBounds(const glm::mat4& model, glm::vec3& min, glm::vec3& max);

}  // namespace eng
