#pragma once
// Interface text. The shaping itself (fonts, glyph atlas, line breaking) is the
// renderer's: it implements TextShaper and installs it with SetCurrent.

#include "engine/ui/graphic.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class TextAnchor : std::uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

/// Renderer-owned font id; 0 is the default font.
using FontId = std::uint32_t;

struct TextLayoutRequest {
  std::string_view text;  ///< UTF-8
  FontId font = 0;
  float size = 14;        ///< canvas units per em
  float lineSpacing = 1;  ///< multiple of the font's line height
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  glm::vec2 box{0.0f};  ///< canvas units
};

/// One glyph: a box relative to the layout box's bottom-left corner, y up.
struct TextGlyph {
  glm::vec2 min{0.0f}, max{0.0f};
  glm::vec2 uvMin{0.0f}, uvMax{0.0f};
  TextureId texture = 0;
};

struct ShapedText {
  std::vector<TextGlyph> glyphs;
  glm::vec2 extent{0.0f};  ///< size of the laid-out text
  bool fits = true;        ///< nothing overflowed the box
};

class TextShaper {
 public:
  virtual ~TextShaper() = default;
  virtual ShapedText Layout(const TextLayoutRequest& request) = 0;
  /// The shaper texts use; null draws no text.
  static TextShaper* Current();
  static void SetCurrent(TextShaper* shaper);
};

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  std::string text;  ///< UTF-8
  FontId font = 0;
  float fontSize = 14;
  float lineSpacing = 1;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  /// Shrinks the size from maxSize down to minSize until the text fits.
  bool bestFit = false;
  float minSize = 10;
  float maxSize = 40;

  /// The layout this text draws, and the size it used.
  ShapedText Shape(float* usedSize = nullptr) const;
  /// Size of the text unwrapped (for fitters).
  glm::vec2 PreferredSize() const;
  void Emit(UiDrawContext& ctx) const override;

 private:
  TextLayoutRequest Request(float size, glm::vec2 box) const;
};

}  // namespace eng
