#pragma once
// Screen-space drawing shared by the interface and the immediate-mode pass:
// the interface fills a DrawList2D each frame and the renderer draws it in
// order, batching consecutive commands that share a texture and clip.

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace eng {

/// Renderer-owned texture id; 0 means plain white.
using TextureId = std::uint32_t;

struct Vertex2D {
  glm::vec2 position;  ///< window pixels, origin bottom-left, y up
  glm::vec2 uv;
  glm::vec4 color;  ///< straight (not premultiplied) alpha
};

struct ClipRect {
  glm::vec2 min{-1e9f};
  glm::vec2 max{1e9f};
};

struct DrawCommand2D {
  TextureId texture = 0;
  ClipRect clip;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
  /// Text and signed-distance sprites sample alpha from the red channel.
  bool alphaFromRed = false;
};

class DrawList2D {
 public:
  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
  /// A quad with corners a (bottom-left) .. b (top-right) and uv0 .. uv1.
  void AddQuad(TextureId tex, glm::vec2 a, glm::vec2 b, glm::vec2 uv0, glm::vec2 uv1, glm::vec4 color,
               const ClipRect& clip = {}, bool alphaFromRed = false);
  /// Four arbitrary corners (counter-clockwise), for rotated sprites.
  void AddQuad(TextureId tex, const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], glm::vec4 color,
               const ClipRect& clip = {}, bool alphaFromRed = false);
  /// Triangles with their own vertices, for radial fills and strips.
  void AddTriangles(TextureId tex, const Vertex2D* verts, std::size_t vertCount, const std::uint32_t* idx,
                    std::size_t idxCount, const ClipRect& clip = {}, bool alphaFromRed = false);

  std::vector<Vertex2D> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<DrawCommand2D> commands;

 private:
  DrawCommand2D& CommandFor(TextureId tex, const ClipRect& clip, bool alphaFromRed);
};

}  // namespace eng
