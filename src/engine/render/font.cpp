#include "engine/render/font.h"

#include "engine/platform/log.h"
#include "engine/render/gl.h"
#include "engine/render/texture.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <fmt/core.h>
#include <hb-ft.h>
#include <hb.h>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

namespace eng {

namespace {

/// Empty pixels around each glyph, so filtering never picks up a neighbour.
constexpr int kGlyphPadding = 3;
constexpr int kLargeFontPixels = 48;
/// Atlases start this small and double when full, up to the most for their size:
/// a screen's text uses a few hundred glyphs, far fewer than the largest holds.
constexpr int kFirstAtlas = 256;
constexpr int kSmallAtlas = 1024;
constexpr int kLargeAtlas = 2048;
constexpr float kFixed26_6 = 64.0f;
constexpr char32_t kReplacement = 0xfffd;

int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xe) return 3;
  if ((lead >> 3) == 0x1e) return 4;
  return 0;
}

/// The code point at text[i..i+len), or U+FFFD when malformed or overlong.
char32_t DecodeOne(std::string_view text, std::size_t i, int len) {
  static constexpr char32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
  static constexpr unsigned char kLeadMask[5] = {0, 0x7f, 0x1f, 0x0f, 0x07};
  char32_t cp = static_cast<unsigned char>(text[i]) & kLeadMask[len];
  for (int k = 1; k < len; ++k) {
    const auto c = static_cast<unsigned char>(text[i + k]);
    if ((c >> 6) != 0x2) return kReplacement;
    cp = (cp << 6) | (c & 0x3f);
  }
  if (cp < kMinimum[len] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return kReplacement;
  return cp;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text, std::vector<std::uint32_t>* byteOffsets) {
  std::u32string out;
  std::size_t i = 0;
  while (i < text.size()) {
    int len = SequenceLength(static_cast<unsigned char>(text[i]));
    const bool complete = len > 0 && i + len <= text.size();
    const char32_t cp = complete ? DecodeOne(text, i, len) : kReplacement;
    if (!complete || (cp == kReplacement && len > 1)) len = 1;  // resynchronise on the next byte
    if (byteOffsets) byteOffsets->push_back(static_cast<std::uint32_t>(i));
    out.push_back(cp);
    i += len;
  }
  return out;
}

struct Font::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  hb_font_t* shaper = nullptr;
  int atlasSize = kFirstAtlas;
  int mostAtlas = kSmallAtlas;
  stbrp_context packer{};
  std::vector<stbrp_node> nodes;
  /// Glyphs placed since the last upload.
  struct Pending {
    glm::ivec2 at{0}, size{0};
    std::vector<std::uint8_t> pixels;  // one byte a pixel, first row at the bottom
  };
  std::vector<Pending> pending;
  std::unordered_map<std::uint32_t, GlyphInk> inks;
  /// The atlas and its smaller levels as uploaded, one byte a texel, first row
  /// at the bottom: an upload works out the smaller levels only under the
  /// glyphs it adds.
  std::vector<std::vector<std::uint8_t>> levels;
  bool atlasFull = false;
  bool dirty = true;
  int version = 0;
  TextureId texture = 0;

  ~Impl() {
    if (shaper) hb_font_destroy(shaper);
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
    if (texture && gl::Live()) DeleteTexture(texture);
  }

  void StartAtlas(int pixelSize) {
    mostAtlas = pixelSize > kLargeFontPixels ? kLargeAtlas : kSmallAtlas;
    atlasSize = std::min(kFirstAtlas, mostAtlas);
    ResetPacker();
  }

  void ResetPacker() {
    nodes.resize(atlasSize);
    stbrp_init_target(&packer, atlasSize, atlasSize, nodes.data(), atlasSize);
  }

  /// Doubles the atlas and places every glyph again, tallest first. Text laid
  /// out before keeps the old texture and its coordinates until the frame has
  /// been drawn; the version tells kept meshes to lay out again.
  bool Grow() {
    if (atlasSize >= mostAtlas) return false;
    atlasSize *= 2;
    ResetPacker();
    pending.clear();
    if (texture) {
      DeleteTextureAfterFrame(texture);
      texture = 0;
    }
    std::vector<std::pair<float, std::uint32_t>> placed;  // height, glyph
    for (const auto& [glyph, ink] : inks)
      if (ink.size.x > 0) placed.push_back({ink.size.y, glyph});
    std::sort(placed.rbegin(), placed.rend());
    for (const auto& [height, glyph] : placed) {
      GlyphInk& ink = inks[glyph];
      if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER) != 0 || !Place(face->glyph->bitmap, ink)) ink = {};
    }
    ++version;
    dirty = true;
    return true;
  }

  bool Place(const FT_Bitmap& bitmap, GlyphInk& ink) {
    stbrp_rect r{};
    r.w = static_cast<int>(bitmap.width) + 2 * kGlyphPadding;
    r.h = static_cast<int>(bitmap.rows) + 2 * kGlyphPadding;
    if (!stbrp_pack_rects(&packer, &r, 1)) return false;
    const int x0 = r.x + kGlyphPadding;
    const int y0 = r.y + kGlyphPadding;
    Pending glyph{{x0, y0}, {static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows)}, {}};
    glyph.pixels.resize(static_cast<std::size_t>(bitmap.width) * bitmap.rows);
    for (unsigned row = 0; row < bitmap.rows; ++row) {
      const std::uint8_t* src = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
      const std::size_t dst = static_cast<std::size_t>(bitmap.rows - 1 - row) * bitmap.width;
      std::copy(src, src + bitmap.width, glyph.pixels.begin() + static_cast<std::ptrdiff_t>(dst));
    }
    pending.push_back(std::move(glyph));
    const auto size = static_cast<float>(atlasSize);
    ink.uv0 = glm::vec2(x0, y0) / size;
    ink.uv1 = glm::vec2(x0 + bitmap.width, y0 + bitmap.rows) / size;
    dirty = true;
    return true;
  }

  /// An empty atlas with all its levels.
  void CreateEmpty() {
    levels.clear();
    for (int side = atlasSize, level = 0; side > 0; side /= 2, ++level) {
      levels.emplace_back(static_cast<std::size_t>(side) * side, 0);
      glTexImage2D(GL_TEXTURE_2D, level, GL_R8, side, side, 0, GL_RED, GL_UNSIGNED_BYTE, levels.back().data());
    }
  }

  /// Works out and uploads the smaller levels' texels over a box of the
  /// largest level (from, to: texels, the end left out).
  void UpdateSmallerLevels(glm::ivec2 from, glm::ivec2 to) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (std::size_t level = 1; level < levels.size() && from.x < to.x && from.y < to.y; ++level) {
      const int above = atlasSize >> (level - 1);
      const int side = above / 2;
      from /= 2;
      to = glm::min((to + 1) / 2, glm::ivec2(side));
      const std::vector<std::uint8_t>& big = levels[level - 1];
      std::vector<std::uint8_t>& small = levels[level];
      for (int y = from.y; y < to.y; ++y)
        for (int x = from.x; x < to.x; ++x) {
          const std::uint8_t* low = &big[static_cast<std::size_t>(2 * y) * above + 2 * x];
          const std::uint8_t* high = low + above;
          small[static_cast<std::size_t>(y) * side + x] = Blend(Blend(low[0], low[1]), Blend(high[0], high[1]));
        }
      glPixelStorei(GL_UNPACK_ROW_LENGTH, side);
      glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), from.x, from.y, to.x - from.x, to.y - from.y, GL_RED,
                      GL_UNSIGNED_BYTE, &small[static_cast<std::size_t>(from.y) * side + from.x]);
    }
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  }

  /// Half of each of two texels. The rounding (half up, a pair along a row
  /// first, then the two rows) is the software driver's for the levels it
  /// makes itself, to the bit: the levels are made here so that the driver
  /// never builds its program for making them, which held megabytes.
  static std::uint8_t Blend(int a, int b) { return static_cast<std::uint8_t>(a + ((b - a + 1) >> 1)); }

  void Upload() {
    GLuint name = texture ? detail::GlTexture(texture) : 0;
    if (!texture) glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!texture) CreateEmpty();
    glm::ivec2 from(atlasSize), to(0);
    std::vector<std::uint8_t>& largest = levels.front();
    for (const Pending& glyph : pending) {
      for (int row = 0; row < glyph.size.y; ++row)
        std::copy_n(glyph.pixels.begin() + static_cast<std::ptrdiff_t>(row) * glyph.size.x, glyph.size.x,
                    largest.begin() + static_cast<std::ptrdiff_t>(glyph.at.y + row) * atlasSize + glyph.at.x);
      glTexSubImage2D(GL_TEXTURE_2D, 0, glyph.at.x, glyph.at.y, glyph.size.x, glyph.size.y, GL_RED, GL_UNSIGNED_BYTE,
                      glyph.pixels.data());
      from = glm::min(from, glyph.at);
      to = glm::max(to, glyph.at + glyph.size);
    }
    pending = {};
    UpdateSmallerLevels(from, to);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampled as white with the coverage as alpha, like any other texture.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    if (!texture) texture = detail::Adopt(name, {atlasSize, atlasSize});
    dirty = false;
  }
};

std::shared_ptr<Font> Font::Load(const std::string& path, int pixelSize) {
  std::shared_ptr<Font> font(new Font());
  font->impl_ = std::make_unique<Impl>();
  Impl& impl = *font->impl_;
  if (FT_Init_FreeType(&impl.library) != 0) throw std::runtime_error("font: FreeType does not start");
  if (FT_New_Face(impl.library, path.c_str(), 0, &impl.face) != 0)
    throw std::runtime_error(fmt::format("font: cannot open {}", path));
  FT_Set_Pixel_Sizes(impl.face, 0, static_cast<FT_UInt>(pixelSize));
  impl.shaper = hb_ft_font_create_referenced(impl.face);
  impl.StartAtlas(pixelSize);
  const FT_Size_Metrics& m = impl.face->size->metrics;
  font->path_ = path;
  font->pixelSize_ = pixelSize;
  font->ascender_ = static_cast<float>(m.ascender) / kFixed26_6;
  font->descender_ = static_cast<float>(m.descender) / kFixed26_6;
  font->lineHeight_ = static_cast<float>(m.height) / kFixed26_6;
  return font;
}

Font::~Font() = default;

bool Font::HasGlyph(char32_t codePoint) const { return FT_Get_Char_Index(impl_->face, codePoint) != 0; }

glm::ivec2 Font::AtlasSize() const { return {impl_->atlasSize, impl_->atlasSize}; }

int Font::AtlasVersion() const { return impl_->version; }

std::vector<ShapedGlyph> Font::Shape(const std::u32string& text) const {
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(text.data()), static_cast<int>(text.size()), 0,
                      static_cast<int>(text.size()));
  hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(impl_->shaper, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
  std::vector<ShapedGlyph> out(count);
  glm::vec2 pen{0.0f};
  for (unsigned i = 0; i < count; ++i) {
    out[i].glyph = info[i].codepoint;
    out[i].cluster = info[i].cluster;
    out[i].pen = pen + glm::vec2(pos[i].x_offset, pos[i].y_offset) / kFixed26_6;
    out[i].advance = static_cast<float>(pos[i].x_advance) / kFixed26_6;
    pen.x += out[i].advance;
  }
  hb_buffer_destroy(buffer);
  return out;
}

const GlyphInk& Font::Ink(std::uint32_t glyph) const {
  Impl& impl = *impl_;
  if (auto it = impl.inks.find(glyph); it != impl.inks.end()) return it->second;
  GlyphInk& ink = impl.inks[glyph];
  if (FT_Load_Glyph(impl.face, glyph, FT_LOAD_RENDER) != 0) return ink;
  const FT_GlyphSlot slot = impl.face->glyph;
  if (slot->bitmap.width == 0 || slot->bitmap.rows == 0) return ink;
  bool placed = impl.Place(slot->bitmap, ink);
  while (!placed && impl.Grow()) {
    // Growing rendered other glyphs into the slot: this one's bitmap again.
    if (FT_Load_Glyph(impl.face, glyph, FT_LOAD_RENDER) != 0) return ink;
    placed = impl.Place(impl.face->glyph->bitmap, ink);
  }
  if (!placed) {
    if (!impl.atlasFull) LogLine(fmt::format("font: glyph atlas of {} is full", path_));
    impl.atlasFull = true;
    return ink;
  }
  ink.size = glm::vec2(slot->bitmap.width, slot->bitmap.rows);
  ink.offset = glm::vec2(slot->bitmap_left, slot->bitmap_top - static_cast<int>(slot->bitmap.rows));
  return ink;
}

TextureId Font::Texture() const {
  if (!gl::Live()) return 0;
  if (impl_->dirty || !impl_->texture) impl_->Upload();
  return impl_->texture;
}

}  // namespace eng
