#pragma once
// Base of the components the renderer draws through cameras: mesh renderers,
// particle systems, text meshes and light halos.

#include "engine/core/object.h"

#include <glm/glm.hpp>

#include <cstdint>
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
  /// One enabling: it stands while the renderable's count of enablings and
  /// disablings is still the one it was made with.
  struct Entry {
    Ref<Renderable> renderable;
    std::uint64_t turn = 0;
  };
  bool Current(const Entry& e) const { return e.turn == turn_; }
  /// Drops the entries of renderables gone, disabled or enabled again since.
  static void Prune();

  std::uint64_t turn_ = 0;
  /// Entries in the order of enabling; a disabled renderable's entry stays
  /// until the next prune, so that disabling costs no search.
  static inline std::vector<Entry> live_;
  static inline std::size_t stale_ = 0;
};

/// World-space bounds of a local box under a model matrix.
void TransformBounds(const glm::mat4& model, glm::vec3& min, glm::vec3& max);

}  // namespace eng
