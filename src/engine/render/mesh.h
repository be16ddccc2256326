#pragma once
// A mesh the renderer can draw, and the material it is drawn with.

#include "engine/render/draw2d.h"
#include "engine/render/mesh_data.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>

namespace eng {

/// Triangles kept on the CPU and uploaded to the GPU when next drawn.
/// Meshes without normals are drawn unlit.
class Mesh {
 public:
  Mesh() = default;
  explicit Mesh(MeshData data) { SetData(std::move(data)); }
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  /// Replaces the triangles; uploaded again before the next draw.
  void SetData(MeshData data);
  const MeshData& Data() const { return data_; }
  glm::vec3 BoundsMin() const { return min_; }
  glm::vec3 BoundsMax() const { return max_; }
  std::size_t TriangleCount() const { return data_.indices.size() / 3; }
  /// Differs for every SetData of every mesh: equal revisions mean the same triangles.
  std::uint64_t Revision() const { return revision_; }

  /// Uploads if changed and binds the vertex array; for the renderer.
  void Bind() const;

 private:
  MeshData data_;
  glm::vec3 min_{0.0f};
  glm::vec3 max_{0.0f};
  std::uint64_t revision_ = 0;
  mutable bool dirty_ = true;
  mutable std::uint32_t vao_ = 0;
  mutable std::uint32_t buffers_[2] = {0, 0};
};

enum class BlendMode : std::uint8_t { Opaque, Alpha, Additive, Multiply };

struct Material {
  static constexpr int kQueueAuto = -1;
  static constexpr int kQueueOpaque = 2000;
  static constexpr int kQueueTransparent = 3000;

  glm::vec4 color{1.0f};
  TextureId texture = 0;
  glm::vec2 textureOffset{0.0f};
  glm::vec2 textureScale{1.0f};
  BlendMode blend = BlendMode::Opaque;
  bool depthTest = true;
  bool depthWrite = true;
  /// Lower queues draw first; kQueueAuto means opaque or transparent by blend.
  int queue = kQueueAuto;
  /// A picture laid over this one in the same pass, as if its mesh were drawn
  /// right after with alpha blending and lay exactly over this one: its
  /// texture and colour, unlit, with its own texture offset and scale. Its
  /// uv is this mesh's uv times overlayUvScale plus overlayUvOffset. Saves
  /// filling the same pixels twice; only for an opaque material.
  std::shared_ptr<const Material> overlay;
  glm::vec2 overlayUvScale{1.0f};
  glm::vec2 overlayUvOffset{0.0f};
  /// Its own pixels change only with its mesh, its place, its colour, texture
  /// and texture offset and scale, the camera, the screen and the light (the
  /// overlay may still move): the renderer then keeps them in a screen-sized
  /// picture, worked out again only when one of those changes, and each frame
  /// copies them out of it instead of sampling and lighting them. For large
  /// opaque layers (the paper) that write depth; not for a render texture's
  /// picture, which changes without telling.
  bool still = false;

  int EffectiveQueue() const {
    if (queue != kQueueAuto) return queue;
    return blend == BlendMode::Opaque ? kQueueOpaque : kQueueTransparent;
  }
  bool Transparent() const { return blend != BlendMode::Opaque; }
  /// Blended with no coverage and no depth written: drawing it changes no pixel.
  bool Invisible() const { return blend != BlendMode::Opaque && color.w == 0 && !depthWrite && !overlay; }
};

}  // namespace eng
