/*
 * Checks the vertices, indices and texture coordinates that images, groups, text and the GUI pass
 * put into a 2D draw list. A typical test builds a canvas through the fixture, sets up one element
 * and calls BuildDrawList for a 1280 x 800 screen. At that size the canvas scale is 1, so canvas
 * units and screen pixels are the same numbers. Several checks index vertices directly and so
 * depend on the order in which cells and corners are emitted: four vertices to a quad, starting at
 * its lower left and going round.
 */
#include "ui_fixture.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using uitest::UiFixture;

class GraphicsTest : public UiFixture {
 protected:
  /// The draw list of a sliced image of the given size, of 64x64 art with
  /// 16-pixel borders, its lower-left corner at the canvas's.
  eng::DrawList2D Sliced(glm::vec2 size) {
    eng::Canvas& canvas = MakeCanvas();
    // The position places the element's centre, so size / 2 puts its lower-left corner at the
    // origin.
    auto& image = Element(canvas.GetObject(), "sliced", {0, 0}, size, size / 2.0f).GetObject().Add<eng::Image>();
    image.type = eng::ImageType::Sliced;
    image.sprite.pixelSize = {64, 64};
    image.sprite.border = {16, 16, 16, 16};
    eng::DrawList2D list;
    ui.BuildDrawList(list, {1280, 800});
    return list;
  }
};

TEST(ClampTest, AlphaAndFillAmountStayInRange) {
  struct Case {
    float in, out;
  };
  // NaN has to be handled apart: each comparison with it is false, so a plain clamp would let it
  // through.
  const Case cases[] = {{-0.5f, 0}, {0, 0},    {0.25f, 0.25f},
                        {1, 1},     {1.7f, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  eng::World world;
  eng::Object& o = world.Create("o");
  auto& group = o.Add<eng::CanvasGroup>();
  auto& image = o.Add<eng::Image>();
  for (const Case& c : cases) {
    group.SetAlpha(c.in);
    image.SetFillAmount(c.in);
    EXPECT_EQ(group.Alpha(), c.out) << c.in;
    EXPECT_EQ(image.FillAmount(), c.out) << c.in;
  }
}

TEST_F(GraphicsTest, GroupAlphaMultipliesDownUnlessIgnored) {
  eng::Canvas& canvas = MakeCanvas();
  eng::RectTransform& outer = Element(canvas.GetObject(), "outer", {0.5f, 0.5f}, {100, 100});
  outer.GetObject().Add<eng::CanvasGroup>().SetAlpha(0.5f);
  eng::RectTransform& inner = Element(outer.GetObject(), "inner", {0.5f, 0.5f}, {50, 50});
  auto& innerGroup = inner.GetObject().Add<eng::CanvasGroup>();
  innerGroup.SetAlpha(0.5f);
  inner.GetObject().Add<eng::Image>().color = {1, 0, 0, 0.8f};
  eng::DrawList2D list;
  ui.BuildDrawList(list, {1280, 800});
  ASSERT_EQ(list.vertices.size(), 4u);
  // Both groups count: 0.8 x 0.5 x 0.5 = 0.2.
  EXPECT_FLOAT_EQ(list.vertices[0].color.w, 0.8f * 0.25f);
  // The inner group now cuts off the outer one but still applies its own alpha: 0.8 x 0.5 = 0.4.
  innerGroup.ignoreParentGroups = true;
  list.Clear();
  ui.BuildDrawList(list, {1280, 800});
  EXPECT_FLOAT_EQ(list.vertices[0].color.w, 0.8f * 0.5f);
  innerGroup.SetAlpha(0);
  list.Clear();
  ui.BuildDrawList(list, {1280, 800});
  // A fully transparent element emits no vertices at all, rather than invisible ones.
  EXPECT_TRUE(list.vertices.empty());
}

TEST_F(GraphicsTest, RadialFillTriangles) {
  // The fill is a fan around the centre, with one triangle more than the corners it passes. Origin
  // 0 starts at the middle of the bottom edge, so an eighth of a turn clockwise ends on the
  // lower-left corner (540, 300) with one triangle, and a quarter passes that corner and ends at
  // (540, 400) with two. Origin 2 starts at the top. A fill of 0.9 passes all four corners, hence
  // five.
  struct Case {
    float amount;
    int origin;
    bool clockwise;
    std::size_t triangles;
    glm::vec2 lastPoint;  // where the fill ends, in screen pixels
  };
  // A 200 x 200 image centred at (640, 400).
  const Case cases[] = {
      {0.0f, 0, true, 0, {0, 0}},       {0.125f, 0, true, 1, {540, 300}}, {0.25f, 0, true, 2, {540, 400}},
      {0.25f, 0, false, 2, {740, 400}}, {0.5f, 2, true, 3, {640, 300}},   {0.9f, 1, true, 5, {0, 0}},
      {1.0f, 0, true, 2, {0, 0}},  // full: drawn as the plain quad
  };
  eng::Canvas& canvas = MakeCanvas();
  auto& image = Element(canvas.GetObject(), "dial", {0.5f, 0.5f}, {200, 200}).GetObject().Add<eng::Image>();
  image.type = eng::ImageType::Filled;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.amount << " origin " << c.origin);
    image.SetFillAmount(c.amount);
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    eng::DrawList2D list;
    ui.BuildDrawList(list, {1280, 800});
    EXPECT_EQ(list.indices.size() / 3, c.triangles);
    // A lastPoint of (0, 0) marks the cases whose end is not checked; it lies outside the image,
    // so it cannot be a real one.
    if (c.lastPoint != glm::vec2(0.0f)) {
      // Relies on the end of the fill being the last vertex emitted.
      glm::vec2 last = list.vertices.back().position;
      EXPECT_NEAR(last.x, c.lastPoint.x, 1e-2f);
      EXPECT_NEAR(last.y, c.lastPoint.y, 1e-2f);
    }
  }
}

TEST_F(GraphicsTest, LinearFillCutsQuadAndUvs) {
  eng::Canvas& canvas = MakeCanvas();
  auto& image = Element(canvas.GetObject(), "bar", {0, 0}, {200, 20}, {100, 10}).GetObject().Add<eng::Image>();
  image.type = eng::ImageType::Filled;
  image.fillMethod = eng::FillMethod::Horizontal;
  // Origin 1 fills from the right: a quarter of the 200-wide bar is x 150 to 200, and the texture
  // is cut at the same place, u 0.75 to 1, so the art is cropped and not squeezed.
  image.fillOrigin = 1;
  image.SetFillAmount(0.25f);
  eng::DrawList2D list;
  ui.BuildDrawList(list, {1280, 800});
  ASSERT_EQ(list.vertices.size(), 4u);
  EXPECT_NEAR(list.vertices[0].position.x, 150, 1e-3f);
  EXPECT_NEAR(list.vertices[0].uv.x, 0.75f, 1e-6f);
  EXPECT_NEAR(list.vertices[2].position.x, 200, 1e-3f);
}

TEST_F(GraphicsTest, SlicedImageKeepsItsBorders) {
  const eng::DrawList2D list = Sliced({300, 100});
  // Three by three cells, each with four vertices of its own.
  ASSERT_EQ(list.vertices.size(), 9u * 4u);
  // Vertex 1 is the cell's lower-right corner: 16 pixels in, and 16 / 64 = 0.25 of the art.
  EXPECT_NEAR(list.vertices[1].position.x, 16, 1e-3f);  // first cell: the lower-left corner
  EXPECT_NEAR(list.vertices[1].uv.x, 0.25f, 1e-6f);
}

TEST_F(GraphicsTest, SqueezedSlicedMiddleSamplesOnlyTheArtsCentre) {
  // A 40-wide button of 64-wide art with 16-pixel borders: its middle is 8
  // pixels wide, its art's middle 32 texels. It samples the central 8.
  const eng::DrawList2D list = Sliced({40, 100});
  ASSERT_EQ(list.vertices.size(), 9u * 4u);
  // Cells run row by row from the lower left, so cell 4 is the centre and cell 2 the lower-right
  // corner.
  const eng::Vertex2D* middle = &list.vertices[4 * 4];  // the centre cell
  float uMin = 1, uMax = 0, vMin = 1, vMax = 0;
  for (int k = 0; k < 4; ++k) {
    uMin = std::min(uMin, middle[k].uv.x);
    uMax = std::max(uMax, middle[k].uv.x);
    vMin = std::min(vMin, middle[k].uv.y);
    vMax = std::max(vMax, middle[k].uv.y);
  }
  // Eight of 64 texels around the middle: u from 0.4375 to 0.5625.
  EXPECT_NEAR(uMin, 0.5f - 4.0f / 64, 1e-5f);
  EXPECT_NEAR(uMax, 0.5f + 4.0f / 64, 1e-5f);
  EXPECT_NEAR(vMin, 0.25f, 1e-5f);  // tall enough: the whole middle row of the art
  EXPECT_NEAR(vMax, 0.75f, 1e-5f);
  EXPECT_NEAR(list.vertices[1].uv.x, 0.25f, 1e-6f);  // the corners keep their whole art
  EXPECT_NEAR(list.vertices[4 * 2].uv.x, 0.75f, 1e-6f);
}

// Every character is a size x size box in one line; wraps nothing.
class BoxShaper : public eng::TextShaper {
 public:
  eng::ShapedText Layout(const eng::TextLayoutRequest& r) override {
    eng::ShapedText out;
    float x = 0;
    for (char c : r.text) {
      // Continuation bytes in UTF-8 have the form 10xxxxxx, so the second byte of "ü" adds no box.
      if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;  // one box per code point
      out.glyphs.push_back({{x, 0}, {x + r.size, r.size}, {0, 0}, {1, 1}, 7});
      x += r.size;
    }
    out.extent = {x, r.size};
    // Best fit depends on this flag to tell whether a size is small enough.
    out.fits = x <= r.box.x && r.size <= r.box.y;
    return out;
  }
};

TEST_F(GraphicsTest, BestFitShrinksTextUntilItFits) {
  BoxShaper shaper;
  // The current shaper is global and points at a local here, so it is reset to null at the end of
  // the test.
  eng::TextShaper::SetCurrent(&shaper);
  eng::Canvas& canvas = MakeCanvas();
  auto& text = Element(canvas.GetObject(), "label", {0, 0}, {100, 40}, {50, 20}).GetObject().Add<eng::Text>();
  text.text = "Zürich";  // six code points
  text.bestFit = true;
  text.minSize = 10;
  text.maxSize = 30;
  // Gives the label its 100 x 40 box, which Shape needs to judge the fit.
  ui.Layout({1280, 800});
  float used = 0;
  EXPECT_EQ(text.Shape(&used).glyphs.size(), 6u);
  // Size 17 would need 6 x 17 = 102 and overflow the box.
  EXPECT_EQ(used, 16);  // 6 x 16 = 96 <= 100
  text.text = "a much longer line";
  text.Shape(&used);
  // At size 10 the 18 characters still need 180 units; text that cannot fit is shaped at the
  // minimum anyway.
  EXPECT_EQ(used, 10);  // stops at the minimum
  eng::DrawList2D list;
  ui.BuildDrawList(list, {1280, 800});
  ASSERT_FALSE(list.commands.empty());
  EXPECT_FALSE(list.commands[0].alphaFromRed);  // glyph atlases carry coverage in alpha
  EXPECT_EQ(list.commands[0].texture, 7u);
  eng::TextShaper::SetCurrent(nullptr);
}

class Fader : public eng::Component {
 protected:
  void OnGuiPass() override { eng::Gui::DrawTexture({0, 0, 1280, 100}, 3, {0, 0, 0, 0.5f}); }
};

TEST_F(GraphicsTest, GuiPassDrawsTopDownRectangles) {
  world.Create("fade").Add<Fader>();
  // The GUI pass runs within the frame, and BuildGuiList afterwards turns what it drew into
  // vertices.
  Frame();
  eng::DrawList2D list;
  ui.BuildGuiList(list, {1280, 800});
  ASSERT_EQ(list.vertices.size(), 4u);
  // GUI rectangles count y from the top, the draw list from the bottom: a strip 100 high at the
  // top spans y 700 to 800.
  EXPECT_EQ(list.vertices[0].position, glm::vec2(0, 700));
  EXPECT_EQ(list.vertices[2].position, glm::vec2(1280, 800));
  EXPECT_FALSE(eng::Gui::InPass());
  eng::Gui::DrawTexture({0, 0, 1, 1}, 3);  // outside the pass: ignored
}

}  // namespace
