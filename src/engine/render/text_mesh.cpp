/*
 * Turns a string into textured quads and offers them to the renderer as one alpha-blended draw
 * item. Collect gets its mesh through CurrentMesh, which calls Rebuild only when the inputs differ
 * from the copies kept at the last build. The quads stay in local space, so moving the object
 * costs no rebuild.
 */
#include "engine/render/text_mesh.h"

#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/renderer.h"

namespace eng {

bool TextMesh::Changed() const {
  return !mesh_ || text != builtText_ || font.get() != builtFont_ || !(style == builtStyle_) ||
         characterSize != builtCharacterSize_ || (font && font->AtlasVersion() != builtAtlasVersion_);
}

void TextMesh::Rebuild() {
  MeshData d;
  if (font) {
    // A zero box never wraps or overflows, and alignment then works about the object's origin.
    const TextLayout layout = Layout(*font, text, style, glm::vec2(0.0f));
    for (const GlyphQuad& q : layout.quads) {
      const auto base = static_cast<std::uint32_t>(d.positions.size());
      const glm::vec2 a = q.min * characterSize;
      const glm::vec2 b = q.max * characterSize;
      d.positions.insert(d.positions.end(), {{a.x, a.y, 0}, {b.x, a.y, 0}, {b.x, b.y, 0}, {a.x, b.y, 0}});
      d.uvs.insert(d.uvs.end(), {q.uv0, {q.uv1.x, q.uv0.y}, q.uv1, {q.uv0.x, q.uv1.y}});
      for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) d.indices.push_back(base + k);
    }
  }
  if (!mesh_) mesh_ = std::make_unique<Mesh>();
  mesh_->SetData(std::move(d));
  builtText_ = text;
  builtFont_ = font.get();
  builtStyle_ = style;
  builtCharacterSize_ = characterSize;
  // Read after Layout; -1 stands for no font, where Changed skips the atlas test.
  builtAtlasVersion_ = font ? font->AtlasVersion() : -1;
}

const Mesh* TextMesh::CurrentMesh() {
  if (Changed()) Rebuild();
  return mesh_.get();
}

void TextMesh::Collect(const Camera& camera, std::vector<DrawItem>& out) {
  const Mesh* mesh = CurrentMesh();
  if (!font || mesh->Data().Empty()) return;
  glm::vec3 min = mesh->BoundsMin();
  glm::vec3 max = mesh->BoundsMax();
  const glm::mat4& model = GetTransform().LocalToWorld();
  TransformBounds(model, min, max);
  if (!camera.IsVisible(min, max)) return;
  material_.texture = font->Texture();
  material_.color = color;
  material_.blend = BlendMode::Alpha;
  material_.depthWrite = false;
  // The item points at this component's mesh and material, so both must outlive the draw.
  out.push_back({mesh, &material_, model, (min + max) * 0.5f});
}

}  // namespace eng
