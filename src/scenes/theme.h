#pragma once
// The look shared by every screen: fonts, colours and sizes.

#include "engine/ui/text.h"

#include <glm/glm.hpp>

namespace eng {
class App;
}

namespace scenes::theme {

/// Hand lettering for most of the interface.
inline constexpr eng::FontId kHand = 0;
inline constexpr eng::FontId kHandBold = 1;
/// The host's typewriter.
inline constexpr eng::FontId kTypewriter = 2;
/// Tall capitals of the split-flap board and the big numbers.
inline constexpr eng::FontId kBoard = 3;
/// Engineer's lettering on the drawings.
inline constexpr eng::FontId kDrafting = 4;

inline constexpr glm::vec4 kPaper{0.96f, 0.94f, 0.88f, 1.0f};
inline constexpr glm::vec4 kGraphite{0.23f, 0.23f, 0.24f, 1.0f};
inline constexpr glm::vec4 kMoneyGreen{0.18f, 0.52f, 0.25f, 1.0f};
inline constexpr glm::vec4 kSignalRed{0.80f, 0.17f, 0.14f, 1.0f};

/// Nothing a player taps is smaller than this, in canvas units.
inline constexpr float kMinTap = 64.0f;

/// Registers the fonts with the application's text shaper.
void LoadFonts(eng::App& app);

}  // namespace scenes::theme
