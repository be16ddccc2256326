#pragma once
// Small meshes that follow one another in the draw order with the same look
// are drawn as one: their vertices are moved into the world on the CPU and
// sent in one buffer, so the order and the picture stay as they were.

#include "engine/render/renderable.h"

#include <cstdint>
#include <span>
#include <vector>

namespace eng {

struct Material;

namespace detail {

struct GpuVertex;

/// Whether two materials draw alike (same texture, colour, blending, depth and queue).
bool SameLook(const Material& a, const Material& b);

class MeshBatch {
 public:
  MeshBatch();
  ~MeshBatch();
  MeshBatch(const MeshBatch&) = delete;
  MeshBatch& operator=(const MeshBatch&) = delete;

  /// One past the last item, from first on, that can share first's draw: the
  /// same look, or one that differs only in colour.
  static std::size_t RunEnd(std::span<const DrawItem> items, std::size_t first);
  /// Fills the buffers with the items in world space and binds them; returns the index count.
  std::size_t Build(std::span<const DrawItem> items);
  /// Whether the last Build put each item's material colour into its vertices
  /// (their colours differ): the draw is then made with white.
  bool ColourPerVertex() const { return colourPerVertex_; }

  static constexpr std::size_t kSmallMeshVertices = 4096;
  static constexpr std::size_t kMostVertices = 65536;

 private:
  std::vector<GpuVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  bool colourPerVertex_ = false;
  std::uint32_t vao_ = 0;
  std::uint32_t buffers_[2] = {0, 0};
};

}  // namespace detail
}  // namespace eng
