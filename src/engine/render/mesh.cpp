/*
 * Keeps triangles on the CPU and uploads them late: SetData only marks them changed, and the next
 * Bind interleaves and sends them, so SetData makes no GL calls.
 */
#include "engine/render/mesh.h"

#include "engine/render/gpu_vertex.h"

#include <vector>

namespace eng {

namespace {

using detail::GpuVertex;

std::vector<GpuVertex> Interleave(const MeshData& d) {
  std::vector<GpuVertex> out(d.positions.size());
  // Normals count only when there is one per position; otherwise all become zero, which the mesh
  // shader takes as unlit.
  const bool lit = d.normals.size() == d.positions.size();
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i].position = d.positions[i];
    out[i].normal = lit ? d.normals[i] : glm::vec3(0.0f);
    out[i].uv = i < d.uvs.size() ? d.uvs[i] : glm::vec2(0.0f);
    out[i].color = i < d.colors.size() ? d.colors[i] : glm::vec4(1.0f);
  }
  return out;
}

}  // namespace

Mesh::~Mesh() {
  if (!vao_ || !gl::Live()) return;
  GLuint vao = vao_;
  glDeleteVertexArrays(1, &vao);
  glDeleteBuffers(2, buffers_);
}

void Mesh::SetData(MeshData data) {
  // Counted across all meshes, so no two share a revision; 0 is left to meshes never filled.
  static std::uint64_t revisions = 0;
  revision_ = ++revisions;
  data_ = std::move(data);
  data_.Bounds(min_, max_);
  dirty_ = true;
}

void Mesh::Bind() const {
  if (!vao_) {
    detail::MakeVertexArray(vao_, buffers_, detail::SetGpuVertexAttributes);
  }
  glBindVertexArray(vao_);
  if (!dirty_) return;
  const std::vector<GpuVertex> verts = Interleave(data_);
  glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(GpuVertex)), verts.data(),
               GL_DYNAMIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data_.indices.size() * sizeof(std::uint32_t)),
               data_.indices.data(), GL_DYNAMIC_DRAW);
  dirty_ = false;
}

}  // namespace eng
