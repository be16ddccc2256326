/*
 * Keeps loaded fonts by id and turns a text request into positioned glyph quads. AddFont fills the
 * map; Layout and HasGlyph both pick their font through Find, so they agree on the fallback for an
 * unknown id. Layout splits the nine-way anchor into two alignments, hands the work to eng::Layout
 * and tags the resulting quads with the font's atlas texture.
 */
#include "engine/ui/font_shaper.h"

#include "engine/platform/log.h"
#include "engine/render/font.h"
#include "engine/render/text_layout.h"

#include <stdexcept>

namespace eng {
namespace {

HAlign Horizontal(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
      return HAlign::Center;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
      return HAlign::Right;
    default:
      return HAlign::Left;
  }
}

VAlign Vertical(TextAnchor a) {
  switch (a) {
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight:
      return VAlign::Middle;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
      return VAlign::Bottom;
    default:
      return VAlign::Top;
  }
}

}  // namespace

bool FontShaper::AddFont(FontId id, const std::string& path, int pixelSize) {
  try {
    // Load runs before the map is touched, so a throw leaves no empty entry and keeps a font
    // already held under this id.
    fonts_[id] = Font::Load(path, pixelSize);
    return true;
  } catch (const std::exception& e) {
    LogLine(e.what());
    return false;
  }
}

const Font* FontShaper::Find(FontId id) const {
  auto it = fonts_.find(id);
  if (it == fonts_.end()) it = fonts_.find(0);
  // The map is ordered, so the last resort is the lowest id; an empty map gives null.
  if (it == fonts_.end()) it = fonts_.begin();
  return it == fonts_.end() ? nullptr : it->second.get();
}

bool FontShaper::HasGlyph(FontId id, char32_t codePoint) const {
  const Font* font = Find(id);
  return font && font->HasGlyph(codePoint);
}

ShapedText FontShaper::Layout(const TextLayoutRequest& request) {
  const Font* font = Find(request.font);
  // With no font the result is empty but still reports fits as true, which ends a best-fit search
  // at once.
  if (!font) return {};
  TextStyle style;
  style.size = request.size;
  style.horizontal = Horizontal(request.alignment);
  style.vertical = Vertical(request.alignment);
  style.lineSpacing = request.lineSpacing;
  style.wrap = request.wrap;
  const TextLayout laid = eng::Layout(*font, request.text, style, request.box);
  ShapedText out;
  out.extent = laid.extent;
  out.fits = laid.fits;
  const TextureId atlas = font->Texture();
  out.glyphs.reserve(laid.quads.size());
  for (const GlyphQuad& q : laid.quads) out.glyphs.push_back({q.min, q.max, q.uv0, q.uv1, atlas});
  return out;
}

}  // namespace eng
