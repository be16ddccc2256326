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

/// Points the bound vertex array's attributes at a bound buffer of GpuVertex.
inline void SetGpuVertexAttributes() {
  const auto attribute = [](GLuint index, GLint count, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<const void*>(offset));
  };
  attribute(0, 3, offsetof(GpuVertex, position));
  attribute(1, 3, offsetof(GpuVertex, normal));
  attribute(2, 2, offsetof(GpuVertex, uv));
  attribute(3, 4, offsetof(GpuVertex, color));
}

}  // namespace eng::detail
