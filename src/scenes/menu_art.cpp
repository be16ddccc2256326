/*
 * Builds a two-triangle quad mesh in code and hangs it on an object with a new material.
 */
#include "scenes/menu_art.h"

#include "engine/core/object.h"
#include "engine/platform/assets.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"

#include <memory>
#include <string>

namespace scenes::menu_art {

eng::MeshRenderer& Quad(eng::Object& o, std::string_view art, glm::vec2 size, glm::vec4 tint) {
  // Half extents: a size of {4, 2} gives corners from {-2, -1} to {2, 1}.
  const glm::vec2 h = size * 0.5f;
  eng::MeshData d;
  // Seen along +z: x to the right, y up; wound counter-clockwise towards -z.
  d.positions = {{-h.x, -h.y, 0}, {h.x, -h.y, 0}, {h.x, h.y, 0}, {-h.x, h.y, 0}};
  d.normals.assign(4, glm::vec3(0, 0, -1));
  d.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  d.indices = {0, 2, 1, 0, 3, 2};
  auto& mr = o.Add<eng::MeshRenderer>();
  mr.mesh = std::make_shared<eng::Mesh>(std::move(d));
  auto mat = std::make_shared<eng::Material>();
  mat->texture = eng::LoadTexture(eng::AssetPath("art/" + std::string(art) + ".png").string());
  mat->color = tint;
  mat->blend = eng::BlendMode::Alpha;
  // Clear parts of the picture still cover the whole quad, so writing depth would let them hide
  // things drawn later behind it.
  mat->depthWrite = false;
  mr.SetMaterial(mat);
  return mr;
}

}  // namespace scenes::menu_art
