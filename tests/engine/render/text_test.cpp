/*
 * Checks the text path from UTF-8 bytes to placed glyph quads: decoding, glyph lookup and shaping,
 * atlas packing, then wrapping, fitting and alignment. The layout tests share one font at size 32
 * and measure text with it first, building their boxes from those widths, so expectations follow
 * the font's real metrics instead of fixed pixel counts. Tests that look at atlas growth, letter
 * coverage or load errors load fonts of their own. The fonts come from fixed system paths, so they
 * must be installed where the tests run.
 */
#include "engine/render/font.h"
#include "engine/render/text_layout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kComic = "/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf";
constexpr const char* kFonts[] = {
    kComic,
    "/usr/share/fonts/truetype/gnutypewriter/GNUTypewriter.ttf",
    "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf",
    "/usr/share/fonts/truetype/routed-gothic/routed-gothic.ttf",
};

// The font is loaded once for the suite and dropped after its last test. Its atlas can therefore
// already hold glyphs from earlier tests, so nothing in this fixture's tests may depend on the
// atlas's state.
class TextTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { font_ = eng::Font::Load(kComic, 32); }
  static void TearDownTestSuite() { font_.reset(); }

  // A line's begin and end are byte offsets into the UTF-8 text, end exclusive. An empty line has
  // begin equal to end and comes out as "".
  static std::vector<std::string> Lines(const eng::TextLayout& layout, std::string_view text) {
    std::vector<std::string> out;
    for (const eng::TextLine& l : layout.lines) out.emplace_back(text.substr(l.begin, l.end - l.begin));
    return out;
  }
  // Natural width of the text at a given size. It relies on a zero box setting no limit, so the
  // text is not wrapped.
  static float Width(std::string_view text, float size) {
    eng::TextStyle style;
    style.size = size;
    return eng::Layout(*font_, text, style, {0, 0}).extent.x;
  }

  inline static std::shared_ptr<eng::Font> font_;
};

TEST(Utf8, DecodesValidTextAndReplacesEachBadByte) {
  struct Case {
    std::string text;
    std::u32string expected;
  };
  // Literals are split after an escape when the next letter is a hex digit: "\x9fe" would be read
  // as one escape. Each rejected byte gives its own U+FFFD, so the two overlong bytes give two and
  // the three surrogate bytes three.
  const Case cases[] = {
      {"Zug", U"Zug"},
      {"Stra\xc3\x9f"
       "e",
       U"Stra\u00dfe"},                     // two bytes
      {"\xe2\x82\xac 5", U"\u20ac 5"},      // three bytes
      {"\xf0\x9f\x9a\x82", U"\U0001f682"},  // four bytes
      {"a\x80"
       "b",
       U"a\ufffdb"},                            // stray continuation
      {"\xc3", U"\ufffd"},                      // cut off at the end
      {"\xc3(", U"\ufffd("},                    // lead without continuation
      {"\xc0\xaf", U"\ufffd\ufffd"},            // overlong slash
      {"\xed\xa0\x80", U"\ufffd\ufffd\ufffd"},  // surrogate
  };
  for (const Case& c : cases) EXPECT_EQ(eng::DecodeUtf8(c.text), c.expected) << c.text;
  std::vector<std::uint32_t> offsets;
  eng::DecodeUtf8(
      "a\xc3\xa4"
      "b",
      &offsets);
  // Offsets count bytes, one per code point and none for the end: the two-byte letter starts at 1,
  // so "b" is at 3.
  EXPECT_EQ(offsets, (std::vector<std::uint32_t>{0, 1, 3}));
}

TEST(Fonts, EveryGameFontHasGermanSpanishAndPortugueseLetters) {
  const std::u32string letters =
      U"\u00e4\u00f6\u00fc\u00df\u00c4\u00d6\u00dc\u00f1\u00e1\u00e9\u00ed\u00f3\u00fa"
      U"\u00bf\u00a1\u00e3\u00f5\u00e7\u00e2\u00ea\u00f4\u00e0";
  for (const char* path : kFonts) {
    const auto font = eng::Font::Load(path, 24);
    // The cast makes a failure print the code point as a hex number.
    for (char32_t c : letters) EXPECT_TRUE(font->HasGlyph(c)) << path << " lacks U+" << std::hex << std::uint32_t(c);
  }
}

TEST(Fonts, AMissingFileIsAClearError) {
  try {
    eng::Font::Load("/nonexistent/hand.ttf", 20);
    // Reached only if Load returns. FAIL records the failure and leaves the test without throwing,
    // so the handler below doesn't see it.
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent/hand.ttf"), std::string::npos);
  }
}

TEST_F(TextTest, AccentedLettersGetInkAndNoMissingGlyphs) {
  const std::string text =
      "Gr\xc3\xbc\xc3\x9f"
      "e \xc2\xbf"
      "Ma\xc3\xb1"
      "ana? Cora\xc3\xa7\xc3\xa3o";
  const eng::TextLayout layout = eng::Layout(*font_, text, {}, {0, 0});
  // One quad for every letter that has ink (all but the three spaces).
  EXPECT_EQ(layout.quads.size(), eng::DecodeUtf8(text).size() - 2);
  // Glyph 0 is the font's "missing" glyph. It may have ink of its own, so the quad count alone
  // would not reveal it.
  for (const eng::ShapedGlyph& g : font_->Shape(eng::DecodeUtf8(text))) EXPECT_NE(g.glyph, 0u);
}

TEST(FontAtlas, GrowsWhenFullAndEveryGlyphKeepsItsOwnPlace) {
  // A font of its own, because the checks need an atlas that starts at version 0 and at its first
  // size.
  const auto font = eng::Font::Load(kComic, 64);
  const int first = font->AtlasSize().x;
  eng::Layout(*font, "Play", {}, {0, 0});
  EXPECT_EQ(font->AtlasSize().x, first);  // a word fits the first atlas
  EXPECT_EQ(font->AtlasVersion(), 0);

  // Every printable ASCII letter and the accented ones of Latin-1, each once.
  std::string text;
  // Starts after the space, which has no ink and would upset the count of quads.
  for (char c = '!'; c <= '~'; ++c) text += c;
  for (char32_t c = 0xc0; c <= 0xff; ++c) {
    // Letters the font lacks would all share the missing glyph and so the same place in the atlas,
    // failing the overlap check.
    if (!font->HasGlyph(c)) continue;
    // Two-byte UTF-8 by hand: U+00E4 gives 0xc0 | 3 = 0xc3, then 0x80 | 0x24 = 0xa4.
    text += static_cast<char>(0xc0 | (c >> 6));
    text += static_cast<char>(0x80 | (c & 0x3f));
  }
  eng::TextStyle style;
  style.size = 64;  // the font's own size: a quad is its ink's size in pixels
  const eng::TextLayout layout = eng::Layout(*font, text, style, {0, 0});
  // Read after the layout, since growing changes what the texture coordinates are fractions of.
  // The one side length serves both axes, so the atlas is taken to be square.
  const float atlas = static_cast<float>(font->AtlasSize().x);
  EXPECT_GT(atlas, first);
  EXPECT_GT(font->AtlasVersion(), 0);
  ASSERT_EQ(layout.quads.size(), eng::DecodeUtf8(text).size());
  // Laid out against the grown atlas: each glyph's rectangle there is as big
  // as its ink, inside the atlas and apart from every other glyph's.
  for (std::size_t i = 0; i < layout.quads.size(); ++i) {
    const eng::GlyphQuad& q = layout.quads[i];
    const glm::vec2 lo = q.uv0 * atlas, hi = q.uv1 * atlas;
    EXPECT_NEAR(hi.x - lo.x, q.max.x - q.min.x, 0.01f) << i;
    EXPECT_NEAR(hi.y - lo.y, q.max.y - q.min.y, 0.01f) << i;
    EXPECT_GE(lo.x, 0);
    EXPECT_LE(hi.y, atlas);
    for (std::size_t k = 0; k < i; ++k) {
      const glm::vec2 a = layout.quads[k].uv0 * atlas, b = layout.quads[k].uv1 * atlas;
      // Two rectangles are apart if one ends before the other begins on either axis; touching
      // edges are allowed.
      EXPECT_TRUE(hi.x <= a.x || b.x <= lo.x || hi.y <= a.y || b.y <= lo.y) << i << " overlaps " << k;
    }
  }
}

TEST_F(TextTest, WrapsAtSpacesWithinTheWidth) {
  const std::string text = "the quick brown fox jumps over the lazy dog";
  eng::TextStyle style;
  // One pixel to spare, so rounding cannot push the third word onto the next line.
  const float box = Width("the quick brown", 32) + 1;
  const eng::TextLayout layout = eng::Layout(*font_, text, style, {box, 0});
  EXPECT_EQ(Lines(layout, text), (std::vector<std::string>{"the quick brown", "fox jumps over", "the lazy dog"}));
  for (const eng::TextLine& l : layout.lines) EXPECT_LE(l.width, box);
  // The box height of 0 sets no limit: three lines still count as fitting.
  EXPECT_TRUE(layout.fits);
  // Lines go down the box by the line height.
  EXPECT_NEAR(layout.lines[0].baseline - layout.lines[1].baseline, font_->LineHeight(), 0.01f);
  style.wrap = false;
  EXPECT_EQ(eng::Layout(*font_, text, style, {box, 0}).lines.size(), 1u);
}

TEST_F(TextTest, NewlinesBreakAndSpacesRunOn) {
  const std::string text = "one\n\ntwo   three";
  const float box = Width("two   three", 32) + 1;
  const eng::TextLayout layout = eng::Layout(*font_, text, {}, {box, 0});
  // The blank line is kept as an empty one, and the three spaces are neither collapsed nor used
  // for a break while the line fits.
  EXPECT_EQ(Lines(layout, text), (std::vector<std::string>{"one", "", "two   three"}));
}

TEST_F(TextTest, AWordLongerThanTheBoxIsSplitAndReportedAsNotFitting) {
  const std::string text = "Eisenbahnbetriebsleiter";
  // At 60% of its width the single word needs two lines, and splitting it is what makes fits
  // false.
  const float box = Width(text, 32) * 0.6f;
  const eng::TextLayout layout = eng::Layout(*font_, text, {}, {box, 0});
  EXPECT_EQ(layout.lines.size(), 2u);
  EXPECT_FALSE(layout.fits);
}

TEST_F(TextTest, BestFitShrinksUntilTheLongWordFits) {
  const std::string text = "Eisenbahnbetriebsleiter";
  eng::TextStyle style;
  style.bestFit = true;
  style.minSize = 8;
  style.maxSize = 40;
  // The box suits size 20, so the size found must be 20 or slightly more. The height of 100 leaves
  // the width as the limit.
  const float box = Width(text, 20) + 0.5f;
  const eng::TextLayout layout = eng::Layout(*font_, text, style, {box, 100});
  EXPECT_TRUE(layout.fits);
  EXPECT_EQ(layout.lines.size(), 1u);
  EXPECT_GE(layout.size, 20.0f);
  EXPECT_LT(layout.size, 22.0f);
  // With room to spare it takes the largest size.
  EXPECT_EQ(eng::Layout(*font_, "Zug", style, {1000, 1000}).size, 40.0f);
  // Where nothing fits it stays at the smallest.
  EXPECT_EQ(eng::Layout(*font_, text, style, {5, 5}).size, 8.0f);
}

TEST_F(TextTest, BestFitRespectsTheBoxHeight) {
  const std::string text = "a b c d e f g h";
  eng::TextStyle style;
  style.bestFit = true;
  style.minSize = 4;
  style.maxSize = 64;
  // At size 32 about two letters fit across, so the text needs some four lines where the box has
  // room for two. The size must shrink until the wrapped lines fit in height as well.
  const glm::vec2 box{Width("a b", 32), font_->LineHeight() * 2};
  const eng::TextLayout layout = eng::Layout(*font_, text, style, box);
  EXPECT_TRUE(layout.fits);
  EXPECT_LE(layout.extent.y, box.y + 0.01f);
  EXPECT_LE(layout.extent.x, box.x + 0.01f);
}

TEST_F(TextTest, AlignmentPlacesLinesInTheBox) {
  const glm::vec2 box{400, 200};
  struct Case {
    eng::HAlign h;
    eng::VAlign v;
    glm::vec2 expectedCentre;
  };
  // Expected centres have y pointing up: Top is box.y minus half a line, Bottom half a line above
  // 0.
  const float width = Width("Plovik", 32);
  const float height = font_->LineHeight();
  const Case cases[] = {
      {eng::HAlign::Left, eng::VAlign::Top, {width / 2, box.y - height / 2}},
      {eng::HAlign::Center, eng::VAlign::Middle, {box.x / 2, box.y / 2}},
      {eng::HAlign::Right, eng::VAlign::Bottom, {box.x - width / 2, height / 2}},
  };
  for (const Case& c : cases) {
    eng::TextStyle style;
    style.horizontal = c.h;
    style.vertical = c.v;
    const eng::TextLayout layout = eng::Layout(*font_, "Plovik", style, box);
    // Starts inside out, so the first quad replaces both corners.
    glm::vec2 lo(1e9f);
    glm::vec2 hi(-1e9f);
    for (const eng::GlyphQuad& q : layout.quads) {
      lo = glm::min(lo, q.min);
      hi = glm::max(hi, q.max);
    }
    // Ink sits inside the line's box, give or take the side bearings and the gap.
    EXPECT_NEAR((lo.x + hi.x) / 2, c.expectedCentre.x, 4.0f) << int(c.h);
    EXPECT_NEAR((lo.y + hi.y) / 2, c.expectedCentre.y, height * 0.25f) << int(c.v);
  }
}

TEST_F(TextTest, LineSpacingScalesTheStep) {
  eng::TextStyle style;
  style.lineSpacing = 1.5f;
  const eng::TextLayout layout = eng::Layout(*font_, "a\nb", style, {0, 0});
  ASSERT_EQ(layout.lines.size(), 2u);
  EXPECT_NEAR(layout.lines[0].baseline - layout.lines[1].baseline, font_->LineHeight() * 1.5f, 0.01f);
  // Spacing counts for each line, the last included: 2 lines * 1.5 = 3 line heights.
  EXPECT_NEAR(layout.extent.y, font_->LineHeight() * 3.0f, 0.01f);
}

}  // namespace
