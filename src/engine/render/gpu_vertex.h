#pragma once
// The vertex layout every mesh is uploaded in (render folder only).

#include "engine/render/gl.h"

#include <glm/glm.hpp>

#include <cstddef>

namespace eng::detail {

struct GpuVertex {
  glm::vec3 position;
  glm::vec3 normal;  ///< zero when unlit
  glm::vec2 uv;
  glm::vec4 color;
};

/// Points attribute `index` of the bound vertex array at `count` floats of
/// each vertex of type V, `offset` bytes into it.
template <class V>
void FloatAttribute(GLuint index, GLint count, std::size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<const void*>(offset));
}

/// Points the bound vertex array's attributes at a bound buffer of GpuVertex.
inline void SetGpuVertexAttributes() {
  FloatAttribute<GpuVertex>(0, 3, offsetof(GpuVertex, position));
  FloatAttribute<GpuVertex>(1, 3, offsetof(GpuVertex, normal));
  FloatAttribute<GpuVertex>(2, 2, offsetof(GpuVertex, uv));
  FloatAttribute<GpuVertex>(3, 4, offsetof(GpuVertex, color));
}

/// Makes a vertex array with its vertex and index buffers and leaves all three
/// bound, for `attributes` to describe the vertex layout.
inline void MakeVertexArray(GLuint& vao, GLuint (&buffers)[2], void (*attributes)()) {
  glGenVertexArrays(1, &vao);
  glGenBuffers(2, buffers);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
  attributes();
}

}  // namespace eng::detail
