#pragma once
// World-space pictures for the logo and the menu board: a textured quad in
// the x-y plane, seen by a camera looking along +z.

#include <glm/glm.hpp>

#include <string_view>

namespace eng {
class Object;
class MeshRenderer;
}  // namespace eng

namespace scenes::menu_art {

/// A quad of the given size (world units) centred on the object, textured
/// with art/<name>.png and blended by its alpha.
eng::MeshRenderer& Quad(eng::Object& o, std::string_view art, glm::vec2 size, glm::vec4 tint = glm::vec4(1.0f));

}  // namespace scenes::menu_art
