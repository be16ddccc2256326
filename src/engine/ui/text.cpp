/*
 * Shapes a text through the installed TextShaper and emits one quad per glyph. Shape and
 * PreferredSize both build their requests with Request; without a shaper they return empty
 * results. Nothing is cached, so each Emit lays the text out again.
 */
#include "engine/ui/text.h"

#include <cmath>

namespace eng {

namespace {

TextShaper* gShaper = nullptr;
/// Best fit tries sizes this far apart.
constexpr float kBestFitStep = 1;

}  // namespace

TextShaper* TextShaper::Current() { return gShaper; }
void TextShaper::SetCurrent(TextShaper* shaper) { gShaper = shaper; }

TextLayoutRequest Text::Request(float size, glm::vec2 box) const {
  TextLayoutRequest r;
  // Only a view of the member string, so the request must not outlive it or a change to it.
  r.text = text;
  r.font = font;
  r.size = size;
  r.lineSpacing = lineSpacing;
  r.alignment = alignment;
  r.wrap = wrap;
  r.box = box;
  return r;
}

ShapedText Text::Shape(float* usedSize) const {
  TextShaper* shaper = TextShaper::Current();
  if (!shaper) return {};
  glm::vec2 box = GetObject().Get<RectTransform>() ? GetObject().Get<RectTransform>()->Size() : glm::vec2(0.0f);
  float size = bestFit ? maxSize : fontSize;
  ShapedText layout = shaper->Layout(Request(size, box));
  // From 40 down to 10 this makes at most 31 layouts. If none fits, the last and smallest is kept.
  while (bestFit && !layout.fits && size - kBestFitStep >= minSize) {
    size -= kBestFitStep;
    layout = shaper->Layout(Request(size, box));
  }
  if (usedSize) *usedSize = size;
  return layout;
}

glm::vec2 Text::PreferredSize() const {
  TextShaper* shaper = TextShaper::Current();
  if (!shaper) return glm::vec2(0.0f);
  TextLayoutRequest r = Request(bestFit ? maxSize : fontSize, glm::vec2(1e6f));
  r.wrap = false;
  return shaper->Layout(r).extent;
}

void Text::Emit(UiDrawContext& ctx) const {
  UiRect box = ctx.rect.Rect();
  for (const TextGlyph& g : Shape().glyphs) {
    // Glyph boxes start at the box's lower left, while local units start at the pivot.
    UiRect r{box.min + g.min, g.max - g.min};
    EmitLocalQuad(ctx, g.texture, r, g.uvMin, g.uvMax, false);
  }
}

}  // namespace eng
