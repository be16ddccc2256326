/*
 * Joins runs of small, alike meshes into one draw. The caller asks RunEnd how far a run reaches,
 * then hands that run to Build, which moves the vertices into world space, uploads them and leaves
 * the vertex array bound for drawing. The CPU arrays are kept between calls, so their memory is
 * used again.
 */
#include "engine/render/mesh_batch.h"

#include "engine/render/gpu_vertex.h"
#include "engine/render/mesh.h"

#include <algorithm>

namespace eng::detail {

namespace {

std::size_t VertexCount(const DrawItem& item) { return item.mesh->Data().positions.size(); }

bool Small(const DrawItem& item) {
  const std::size_t n = VertexCount(item);
  return n > 0 && n <= MeshBatch::kSmallMeshVertices && !item.mesh->Data().Empty();
}

// Alike but for their colours, which the batch then carries per vertex: the
// shader multiplies the material's colour and the vertex colour alike. Kept
// and overlaid layers keep to one colour a draw.
bool AlikeButColour(const Material& a, const Material& b) {
  if (a.still || b.still || a.overlay || b.overlay) return false;
  Material same = b;
  // With the colour copied over, SameLook compares everything except colour.
  same.color = a.color;
  return SameLook(a, same);
}

}  // namespace

bool SameLook(const Material& a, const Material& b) {
  if (&a == &b) return true;
  return a.texture == b.texture && a.color == b.color && a.textureOffset == b.textureOffset &&
         a.textureScale == b.textureScale && a.blend == b.blend && a.depthTest == b.depthTest &&
         a.depthWrite == b.depthWrite && a.EffectiveQueue() == b.EffectiveQueue() && a.overlay == b.overlay &&
         a.overlayUvScale == b.overlayUvScale && a.overlayUvOffset == b.overlayUvOffset && a.still == b.still;
}

MeshBatch::MeshBatch() = default;

MeshBatch::~MeshBatch() {
  if (!vao_ || !gl::Live()) return;
  GLuint vao = vao_;
  glDeleteVertexArrays(1, &vao);
  glDeleteBuffers(2, buffers_);
}

std::size_t MeshBatch::RunEnd(std::span<const DrawItem> items, std::size_t first) {
  // The result is past first even here, so a caller stepping from run to run moves on each time.
  if (first >= items.size() || !Small(items[first])) return first + 1;
  std::size_t vertices = VertexCount(items[first]);
  std::size_t end = first + 1;
  for (; end < items.size(); ++end) {
    const DrawItem& next = items[end];
    const Material& look = *items[first].material;
    if (!Small(next) || !(SameLook(look, *next.material) || AlikeButColour(look, *next.material))) break;
    vertices += VertexCount(next);
    // The mesh that would pass the limit begins the next run. Sixteen meshes of 4096 vertices make
    // exactly 65536 and fit; a seventeenth does not.
    if (vertices > kMostVertices) break;
  }
  return end;
}

std::size_t MeshBatch::Build(std::span<const DrawItem> items) {
  vertices_.clear();
  indices_.clear();
  const glm::vec4 first = items.front().material->color;
  colourPerVertex_ =
      std::any_of(items.begin(), items.end(), [&](const DrawItem& item) { return item.material->color != first; });
  for (const DrawItem& item : items) {
    const glm::vec4 tint = colourPerVertex_ ? item.material->color : glm::vec4(1.0f);
    const MeshData& d = item.mesh->Data();
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    // The inverse transpose keeps normals at right angles to their faces under uneven scaling.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
    const bool lit = d.normals.size() == d.positions.size();
    for (std::size_t i = 0; i < d.positions.size(); ++i) {
      GpuVertex v;
      v.position = glm::vec3(item.model * glm::vec4(d.positions[i], 1.0f));
      v.normal = lit ? normalMatrix * d.normals[i] : glm::vec3(0.0f);
      v.uv = i < d.uvs.size() ? d.uvs[i] : glm::vec2(0.0f);
      v.color = (i < d.colors.size() ? d.colors[i] : glm::vec4(1.0f)) * tint;
      vertices_.push_back(v);
    }
    // Indices count from each mesh's own first vertex, so they are shifted: after a first quad of
    // four vertices, the second quad's index 2 becomes 6.
    for (std::uint32_t index : d.indices) indices_.push_back(base + index);
  }
  if (!vao_) {
    MakeVertexArray(vao_, buffers_, SetGpuVertexAttributes);
  }
  glBindVertexArray(vao_);
  // Only the vertex buffer needs binding again, as the vertex array remembers its index buffer.
  glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(GpuVertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)),
               indices_.data(), GL_STREAM_DRAW);
  return indices_.size();
}

}  // namespace eng::detail
