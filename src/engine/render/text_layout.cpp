/*
 * Turns UTF-8 text into glyph quads placed in a box, then hands them to a draw list. The text is
 * shaped once per layout pass, at the font's own pixel size. Wrapping, fitting and placing then
 * work from those pen positions times size / PixelSize, so trying another size needs no new
 * shaping. Ranges are half-open code point indices until finished lines are stored as byte
 * offsets. Coordinates have y up, so baselines step down from the block's top.
 */
#include "engine/render/text_layout.h"

#include "engine/render/font.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float kFitSlack = 0.01f;

/// The text decoded and shaped paragraph by paragraph, at the font's size.
struct Shaped {
  std::u32string text;
  std::vector<std::uint32_t> bytes;  // byte offset of each code point, plus the end
  std::vector<ShapedGlyph> glyphs;   // clusters index text
  std::vector<float> pen;            // pen x before each code point within its paragraph, plus the end
  std::vector<std::pair<std::size_t, std::size_t>> paragraphs;
};

struct Wrapped {
  std::vector<std::pair<std::size_t, std::size_t>> lines;  // code point ranges, trailing spaces trimmed
  // Set when a word was broken between code points; Fits then rejects the size.
  bool split = false;
};

void ShapeParagraph(const Font& font, Shaped& s, std::size_t a, std::size_t b) {
  std::vector<ShapedGlyph> glyphs = font.Shape(s.text.substr(a, b - a));
  // -1 marks code points that no glyph's cluster names. With three code points, glyph clusters 0
  // and 2 and advances 10 and 8, pen becomes 0, -1, 10, 18, and the gap is then filled with 0.
  std::vector<float> pen(b - a + 1, -1.0f);
  float sum = 0.0f;
  for (ShapedGlyph& g : glyphs) {
    if (pen[g.cluster] < 0.0f) pen[g.cluster] = sum;
    sum += g.advance;
    g.cluster += static_cast<std::uint32_t>(a);
    s.glyphs.push_back(g);
  }
  pen[b - a] = sum;
  for (std::size_t i = 0; i < b - a; ++i)  // code points merged into a cluster take no width
    if (pen[i] < 0.0f) pen[i] = i > 0 ? pen[i - 1] : 0.0f;
  std::copy(pen.begin(), pen.end() - 1, s.pen.begin() + static_cast<std::ptrdiff_t>(a));
  // Slot b belongs to the newline, or is the extra end slot, so the next paragraph can restart at
  // 0 without overwriting this width.
  s.pen[b] = sum;
  s.paragraphs.emplace_back(a, b);
}

Shaped ShapeText(const Font& font, std::string_view utf8) {
  Shaped s;
  s.text = DecodeUtf8(utf8, &s.bytes);
  s.bytes.push_back(static_cast<std::uint32_t>(utf8.size()));
  // Replaced one for one before shaping, so byte offsets stay valid and the wrapper can break at
  // or trim these too.
  for (char32_t& c : s.text)
    if (c == U'\r' || c == U'\t') c = U' ';
  s.pen.assign(s.text.size() + 1, 0.0f);
  std::size_t start = 0;
  // Runs one past the end to close the last paragraph; empty text still yields one empty line.
  for (std::size_t i = 0; i <= s.text.size(); ++i) {
    if (i < s.text.size() && s.text[i] != U'\n') continue;
    ShapeParagraph(font, s, start, i);
    start = i + 1;
  }
  return s;
}

std::size_t TrimEnd(const Shaped& s, std::size_t a, std::size_t b) {
  while (b > a && s.text[b - 1] == U' ') --b;
  return b;
}

float Width(const Shaped& s, std::size_t a, std::size_t b) { return s.pen[b] - s.pen[a]; }

// Greedy wrap: with 10-wide characters and maxWidth 50, "aaa bbb" overflows at the second b (60)
// and breaks at the space, giving "aaa" and "bbb".
void WrapParagraph(const Shaped& s, std::size_t a, std::size_t b, float maxWidth, Wrapped& out) {
  std::size_t lineStart = a;
  std::size_t lastSpace = b;  // none yet
  for (std::size_t i = a; i < b; ++i) {
    if (s.text[i] == U' ') {
      lastSpace = i;
      continue;
    }
    // i > lineStart keeps at least one code point on a line, so a very narrow box cannot loop
    // forever.
    while (maxWidth > 0.0f && i > lineStart && Width(s, lineStart, i + 1) > maxWidth) {
      if (lastSpace < i && lastSpace >= lineStart) {
        out.lines.emplace_back(lineStart, TrimEnd(s, lineStart, lastSpace));
        lineStart = lastSpace + 1;
        while (lineStart < i && s.text[lineStart] == U' ') ++lineStart;
      } else {
        out.lines.emplace_back(lineStart, i);
        lineStart = i;
        out.split = true;
      }
      lastSpace = b;
    }
  }
  out.lines.emplace_back(lineStart, TrimEnd(s, lineStart, b));
}

Wrapped Wrap(const Shaped& s, float scale, float boxWidth, bool wrap) {
  Wrapped out;
  // Converts the box to font units: 100 at scale 0.5 allows 200. Zero means no limit.
  const float maxWidth = wrap && boxWidth > 0.0f ? boxWidth / scale : 0.0f;
  for (auto [a, b] : s.paragraphs) WrapParagraph(s, a, b, maxWidth, out);
  return out;
}

float LineStep(const Font& font, const TextStyle& style, float scale) {
  return font.LineHeight() * style.lineSpacing * scale;
}

// A box side of zero or less sets no limit on that side.
bool Fits(const Font& font, const Shaped& s, const TextStyle& style, float size, glm::vec2 box) {
  const float scale = size / static_cast<float>(font.PixelSize());
  const Wrapped w = Wrap(s, scale, box.x, style.wrap);
  const float height = static_cast<float>(w.lines.size()) * LineStep(font, style, scale);
  float widest = 0.0f;
  for (auto [a, b] : w.lines) widest = std::max(widest, Width(s, a, b) * scale);
  const bool wide = box.x > 0.0f && widest > box.x + kFitSlack;
  return !w.split && !wide && (box.y <= 0.0f || height <= box.y + kFitSlack);
}

// Binary search for the largest whole size that fits, taking it that smaller sizes fit too. If the
// smallest fails, it is returned anyway.
float BestFitSize(const Font& font, const Shaped& s, const TextStyle& style, glm::vec2 box) {
  int lo = static_cast<int>(std::ceil(style.minSize));
  int hi = std::max(lo, static_cast<int>(std::floor(style.maxSize)));
  if (!Fits(font, s, style, static_cast<float>(lo), box)) return static_cast<float>(lo);
  while (lo < hi) {
    // Rounds up so that lo = mid always advances: 10 and 11 give 11, where rounding down would
    // repeat 10 forever.
    const int mid = (lo + hi + 1) / 2;
    if (Fits(font, s, style, static_cast<float>(mid), box))
      lo = mid;
    else
      hi = mid - 1;
  }
  return static_cast<float>(lo);
}

// With a zero-width box, x = 0 becomes the line's centre or right edge.
float AlignX(HAlign align, float boxWidth, float lineWidth) {
  if (align == HAlign::Center) return (boxWidth - lineWidth) * 0.5f;
  if (align == HAlign::Right) return boxWidth - lineWidth;
  return 0.0f;
}

// Returns the y of the block's top: box 100 and block 40 give 70 for Middle, 40 for Bottom.
float BlockTop(VAlign align, float boxHeight, float blockHeight) {
  if (align == VAlign::Middle) return (boxHeight + blockHeight) * 0.5f;
  if (align == VAlign::Bottom) return blockHeight;
  return boxHeight;
}

void PlaceGlyphs(const Font& font, const Shaped& s, std::size_t a, std::size_t b, glm::vec2 pen, float scale,
                 TextLayout& out) {
  for (const ShapedGlyph& g : s.glyphs) {
    if (g.cluster < a || g.cluster >= b) continue;
    const GlyphInk& ink = font.Ink(g.glyph);
    if (ink.size.x <= 0.0f) continue;
    // Pens count from the paragraph's start, so subtracting s.pen[a] moves a wrapped line back to
    // its own left edge.
    const glm::vec2 origin = pen + glm::vec2(g.pen.x - s.pen[a], g.pen.y) * scale + ink.offset * scale;
    out.quads.push_back({origin, origin + ink.size * scale, ink.uv0, ink.uv1});
  }
}

}  // namespace

namespace {

TextLayout LayoutOnce(const Font& font, std::string_view utf8, const TextStyle& style, glm::vec2 boxSize) {
  const Shaped s = ShapeText(font, utf8);
  TextLayout out;
  out.size = style.bestFit ? BestFitSize(font, s, style, boxSize) : style.size;
  const float scale = out.size / static_cast<float>(font.PixelSize());
  const Wrapped w = Wrap(s, scale, boxSize.x, style.wrap);
  const float step = LineStep(font, style, scale);
  const float blockHeight = static_cast<float>(w.lines.size()) * step;
  float baseline = BlockTop(style.vertical, boxSize.y, blockHeight) - font.Ascender() * scale;
  for (auto [a, b] : w.lines) {
    const float width = Width(s, a, b) * scale;
    const float x = AlignX(style.horizontal, boxSize.x, width);
    PlaceGlyphs(font, s, a, b, {x, baseline}, scale, out);
    out.lines.push_back({s.bytes[a], s.bytes[b], width, baseline});
    out.extent.x = std::max(out.extent.x, width);
    baseline -= step;
  }
  out.extent.y = blockHeight;
  out.fits = Fits(font, s, style, out.size, boxSize);
  return out;
}

}  // namespace

TextLayout Layout(const Font& font, std::string_view utf8, const TextStyle& style, glm::vec2 boxSize) {
  // Again if the atlas grew on the way: the glyphs placed before have moved.
  for (;;) {
    const int atlasVersion = font.AtlasVersion();
    TextLayout out = LayoutOnce(font, utf8, style, boxSize);
    if (font.AtlasVersion() == atlasVersion) return out;
  }
}

// Scales the finished quads about origin without wrapping again. Their texture coordinates match
// the atlas as it was at layout, so lay out again once AtlasVersion changes.
void AppendToDrawList(const TextLayout& layout, const Font& font, DrawList2D& list, glm::vec2 origin, glm::vec4 color,
                      const ClipRect& clip, float scale) {
  if (layout.quads.empty()) return;
  const TextureId atlas = font.Texture();
  for (const GlyphQuad& q : layout.quads)
    list.AddQuad(atlas, origin + q.min * scale, origin + q.max * scale, q.uv0, q.uv1, color, clip);
}

}  // namespace eng
