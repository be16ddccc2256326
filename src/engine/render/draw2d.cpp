/*
 * Geometry is appended to three arrays that must stay in step: a command covers a run of indices,
 * and these number vertices of the whole list. The Add methods first get a command from
 * CommandFor, then append, then raise its indexCount. That order matters, because a new command
 * takes the current end of indices as its start.
 */
#include "engine/render/draw2d.h"

namespace eng {

DrawCommand2D& DrawList2D::CommandFor(TextureId tex, const ClipRect& clip, bool alphaFromRed) {
  if (!commands.empty()) {
    DrawCommand2D& last = commands.back();
    // Only the last command can be extended: its indices end where the next ones go, and drawing
    // order is kept.
    if (last.texture == tex && last.alphaFromRed == alphaFromRed && last.clip.min == clip.min &&
        last.clip.max == clip.max)
      return last;
  }
  commands.push_back({tex, clip, static_cast<std::uint32_t>(indices.size()), 0, alphaFromRed});
  return commands.back();
}

void DrawList2D::AddQuad(TextureId tex, glm::vec2 a, glm::vec2 b, glm::vec2 uv0, glm::vec2 uv1, glm::vec4 color,
                         const ClipRect& clip, bool alphaFromRed) {
  const glm::vec2 corners[4] = {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}};
  const glm::vec2 uvs[4] = {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}};
  AddQuad(tex, corners, uvs, color, clip, alphaFromRed);
}

void DrawList2D::AddQuad(TextureId tex, const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], glm::vec4 color,
                         const ClipRect& clip, bool alphaFromRed) {
  DrawCommand2D& cmd = CommandFor(tex, clip, alphaFromRed);
  const auto base = static_cast<std::uint32_t>(vertices.size());
  for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], uvs[i], color});
  // Two triangles share the diagonal from corner 0 to corner 2; with base 8 they are 8 9 10 and 8
  // 10 11.
  for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + k);
  cmd.indexCount += 6;
}

void DrawList2D::AddTriangles(TextureId tex, const Vertex2D* verts, std::size_t vertCount, const std::uint32_t* idx,
                              std::size_t idxCount, const ClipRect& clip, bool alphaFromRed) {
  DrawCommand2D& cmd = CommandFor(tex, clip, alphaFromRed);
  const auto base = static_cast<std::uint32_t>(vertices.size());
  // verts and idx must not point into this list's own arrays, which may move as they grow. idx
  // counts from 0 within verts; base shifts it.
  vertices.insert(vertices.end(), verts, verts + vertCount);
  for (std::size_t i = 0; i < idxCount; ++i) indices.push_back(base + idx[i]);
  cmd.indexCount += static_cast<std::uint32_t>(idxCount);
}

}  // namespace eng
