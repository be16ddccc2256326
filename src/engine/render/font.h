#pragma once
// A font face at one pixel size, shaped with HarfBuzz and rasterised on
// demand into a glyph atlas. Layout works without a GPU; only Texture() needs
// the renderer.

#include "engine/render/draw2d.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

/// Where a glyph's ink lies, in pixels at the font's size, and its atlas rectangle.
struct GlyphInk {
  glm::vec2 offset{0.0f};  ///< bottom-left of the ink from the pen on the baseline
  glm::vec2 size{0.0f};    ///< zero for blank glyphs such as spaces
  glm::vec2 uv0{0.0f};
  glm::vec2 uv1{0.0f};
};

struct ShapedGlyph {
  std::uint32_t glyph = 0;    ///< glyph index in the face; 0 means missing
  std::uint32_t cluster = 0;  ///< index of the first code point it draws
  glm::vec2 pen{0.0f};        ///< pen position of the glyph, from the run's start
  float advance = 0.0f;
};

class Font {
 public:
  /// Opens a .ttf or .otf at a pixel size. Throws std::runtime_error naming the
  /// file when it cannot be read.
  static std::shared_ptr<Font> Load(const std::string& path, int pixelSize);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& Path() const { return path_; }
  int PixelSize() const { return pixelSize_; }
  /// Pixels above and (negative) below the baseline, and baseline to baseline.
  float Ascender() const { return ascender_; }
  float Descender() const { return descender_; }
  float LineHeight() const { return lineHeight_; }
  bool HasGlyph(char32_t codePoint) const;

  /// Shapes one line of code points, left to right.
  std::vector<ShapedGlyph> Shape(const std::u32string& text) const;
  /// Rasterises the glyph into the atlas on first use.
  const GlyphInk& Ink(std::uint32_t glyph) const;
  /// The atlas, uploaded if glyphs were added; white with coverage as alpha.
  /// Needs the renderer.
  TextureId Texture() const;
  /// The atlas starts small and doubles when full, up to 1024 pixels square
  /// (2048 for fonts over 48 pixels).
  glm::ivec2 AtlasSize() const;
  /// Goes up each time the atlas grows and every glyph moves in it: text
  /// kept from an earlier version must be laid out again.
  int AtlasVersion() const;

 private:
  struct Impl;
  Font() = default;
  std::unique_ptr<Impl> impl_;
  std::string path_;
  int pixelSize_ = 0;
  float ascender_ = 0;
  float descender_ = 0;
  float lineHeight_ = 0;
};

/// Decodes UTF-8; each malformed byte becomes U+FFFD. byteOffsets, if given,
/// receives the offset of each code point in the input.
std::u32string DecodeUtf8(std::string_view text, std::vector<std::uint32_t>* byteOffsets = nullptr);

}  // namespace eng
