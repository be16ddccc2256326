#pragma once
// Looks at every text of the open scene as the player would see it: each one
// fits its box, every letter has a glyph in its font, every looked-up key has
// a text, and the departure board's rows can be spelt by its flaps.

#include <string>
#include <vector>

namespace eng {
class App;
}

namespace drive {

/// One line per problem found; empty when every text is sound.
std::vector<std::string> CheckTexts(eng::App& app);

}  // namespace drive
