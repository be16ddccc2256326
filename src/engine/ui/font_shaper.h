#pragma once
// The interface's text shaper over the renderer's fonts and text layout.

#include "engine/ui/text.h"

#include <map>
#include <memory>
#include <string>

namespace eng {

class Font;

class FontShaper : public TextShaper {
 public:
  /// Glyphs are rasterised at this size and scaled, so large canvases stay sharp.
  static constexpr int kAtlasPixels = 64;

  /// Opens a font file under an id; false (with a log line) when it cannot be read.
  bool AddFont(FontId id, const std::string& path, int pixelSize = kAtlasPixels);
  bool HasFont(FontId id) const { return fonts_.contains(id); }
  /// Whether the font a text of this id is drawn in has a glyph for the code point.
  bool HasGlyph(FontId id, char32_t codePoint) const;
  /// Unknown ids fall back to font 0, then to any font.
  ShapedText Layout(const TextLayoutRequest& request) override;

 private:
  const Font* Find(FontId id) const;
  std::map<FontId, std::shared_ptr<Font>> fonts_;
};

}  // namespace eng
