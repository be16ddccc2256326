#pragma once
// Lays out UTF-8 text in a box: shaping, wrapping at spaces, alignment, line
// spacing and a best-fit size search. Box coordinates have their origin at the
// box's bottom-left with y up, like DrawList2D.

#include "engine/render/draw2d.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace eng {

class Font;

enum class HAlign : std::uint8_t { Left, Center, Right };
enum class VAlign : std::uint8_t { Top, Middle, Bottom };

struct TextStyle {
  /// Pixel size of the text (the font is scaled from its own size).
  float size = 32.0f;
  HAlign horizontal = HAlign::Left;
  VAlign vertical = VAlign::Top;
  /// Multiplies the font's line height.
  float lineSpacing = 1.0f;
  /// Wraps at the box width (when the box has one).
  bool wrap = true;
  /// Uses the largest whole size in minSize..maxSize at which the text fits.
  bool bestFit = false;
  float minSize = 10.0f;
  float maxSize = 40.0f;

  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct GlyphQuad {
  glm::vec2 min{0.0f};  ///< bottom-left in box coordinates
  glm::vec2 max{0.0f};
  glm::vec2 uv0{0.0f};
  glm::vec2 uv1{0.0f};
};

struct TextLine {
  /// Byte range of the line in the laid-out text, without the break.
  std::uint32_t begin = 0;
  std::uint32_t end = 0;
  float width = 0.0f;
  float baseline = 0.0f;  ///< y of the baseline in box coordinates
};

struct TextLayout {
  std::vector<GlyphQuad> quads;
  std::vector<TextLine> lines;
  float size = 0.0f;  ///< the size used (after best fit)
  /// False when a word had to be split or the lines overflow the box height.
  bool fits = true;
  glm::vec2 extent{0.0f};  ///< widest line and height of all lines
};

/// Lays out text in a box. A box width of 0 never wraps; a height of 0 never overflows.
TextLayout Layout(const Font& font, std::string_view utf8, const TextStyle& style, glm::vec2 boxSize);

/// Adds the layout's glyphs, placed with the box's bottom-left at origin and
/// scaled by scale, to a draw list. Uses the font's atlas (needs the renderer).
void AppendToDrawList(const TextLayout& layout, const Font& font, DrawList2D& list, glm::vec2 origin, glm::vec4 color,
                      const ClipRect& clip = {}, float scale = 1.0f);

}  // namespace eng
