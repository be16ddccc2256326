#pragma once
// The shared widgets every screen is built from: paper cards, hand-lettered
// labels, pencil buttons and pictures, placed by anchor and size in canvas
// units (the canvas is designed at 1280x800).

#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>

namespace eng {
class Button;
class Canvas;
class CanvasGroup;
class Object;
class World;
}  // namespace eng

namespace scenes::widgets {

/// A sprite of a staged PNG under art/ ("ui/card"), with its 9-slice border.
eng::Sprite Art(std::string_view name, glm::vec4 border = glm::vec4(0.0f));

/// A screen-space canvas at the given sort order, as a root object.
eng::Canvas& Canvas(eng::World& world, const std::string& name, int sortOrder = 0);
/// An empty rectangle at anchor (0..1 of the parent), size and offset.
eng::Object& Node(eng::Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                  glm::vec2 offset = glm::vec2(0.0f));
/// A rectangle that fills its parent.
eng::Object& Fill(eng::Object& parent, const std::string& name);
/// A group that fades and blocks input as a whole; starts at the given alpha.
eng::CanvasGroup& Group(eng::Object& o, float alpha = 1.0f, bool interactable = true);

/// A paper card (9-slice), the background of panels.
eng::Image& Card(eng::Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                 glm::vec2 offset = glm::vec2(0.0f));
/// A picture from art/, drawn at the given size.
eng::Image& Picture(eng::Object& parent, const std::string& name, std::string_view art, glm::vec2 anchor,
                    glm::vec2 size, glm::vec2 offset = glm::vec2(0.0f));
/// Hand-lettered text in a box.
eng::Text& Label(eng::Object& parent, const std::string& name, std::string_view text, float size, glm::vec2 anchor,
                 glm::vec2 box, glm::vec2 offset = glm::vec2(0.0f),
                 eng::TextAnchor align = eng::TextAnchor::MiddleCenter);
/// A pencil button with a caption (at least 64 canvas units tall).
eng::Button& TextButton(eng::Object& parent, const std::string& name, std::string_view caption, glm::vec2 anchor,
                        glm::vec2 size, glm::vec2 offset = glm::vec2(0.0f));
/// The text's words come from the translation table under key, in the
/// player's language; the text given when it was made stands in until then.
eng::Text& Keyed(eng::Text& text, std::string_view key);
/// The same for a text button's caption.
eng::Button& Keyed(eng::Button& button, std::string_view key);
/// The translation of key now, or the fallback when the table has none.
std::string Word(std::string_view key, std::string_view fallback);

/// A round button with an icon from art/icons/.
eng::Button& IconButton(eng::Object& parent, const std::string& name, std::string_view icon, glm::vec2 anchor,
                        float diameter, glm::vec2 offset = glm::vec2(0.0f));

}  // namespace scenes::widgets
