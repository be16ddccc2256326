/*
 * Checks where rectangles end up: anchors and canvas scaling, the transform's rotation and scale,
 * and the vertical and grid groups with a size fitter. Tests change fields or transforms, run
 * ui.Layout for a screen size and then read sizes in canvas units or corners in screen pixels. The
 * corners run from the lower left through lower right and upper right to upper left, with y
 * pointing up. Changes to anchors and groups reach the corners only through a layout, so Layout
 * has to come before the reads.
 */
#include "ui_fixture.h"

#include <cmath>

namespace {

using uitest::UiFixture;

class LayoutTest : public UiFixture {};

struct ScreenCase {
  glm::ivec2 size;
};

TEST_F(LayoutTest, AnchoredRectsKeepCanvasUnitsAtEveryScreenSize) {
  eng::Canvas& canvas = MakeCanvas();
  eng::RectTransform& corner = Element(canvas.GetObject(), "corner", {1, 1}, {200, 100}, {-10, -10});
  // With the pivot in the same corner as the anchor, the position (-10, -10) is simply the gap to
  // the canvas's upper-right corner.
  corner.pivot = {1, 1};
  eng::RectTransform& bar = Element(canvas.GetObject(), "bar", {0, 0}, {0, 0});
  // Stretches between both sides with insets of 20. The lines below then bring both vertical
  // anchors to the bottom, so sizeDelta.y becomes a fixed height of 64 while the width still
  // follows the canvas.
  bar.Stretch({20, 0}, {-20, 0});
  bar.anchorMax.y = 0;
  bar.sizeDelta.y = 64;
  bar.pivot = {0.5f, 0};
  // Comes after the pivot change because the position is that of the pivot.
  bar.SetAnchoredPosition({0, 0});
  for (glm::ivec2 size : {glm::ivec2(1280, 800), glm::ivec2(800, 480), glm::ivec2(2560, 1440)}) {
    SCOPED_TRACE(size.x);
    eng::DrawList2D list;
    ui.Layout(glm::vec2(size));
    // The scale is the geometric mean of the width and height ratios: at 800 x 480, sqrt(0.625 x
    // 0.6) is about 0.612.
    float expected = std::sqrt(size.x / 1280.0f * size.y / 800.0f);
    EXPECT_NEAR(canvas.ScaleFactor(), expected, 1e-5f);
    EXPECT_EQ(corner.Size(), glm::vec2(200, 100));
    glm::vec2 c[4];
    corner.ScreenCorners(c);
    EXPECT_NEAR(c[2].x, size.x - 10 * expected, 1e-3f);
    EXPECT_NEAR(c[2].y, size.y - 10 * expected, 1e-3f);
    // The far edge lies the 10-unit gap plus the 200-unit width from the side, both scaled.
    EXPECT_NEAR(c[0].x, size.x - 210 * expected, 1e-3f);
    EXPECT_NEAR(c[0].y, size.y - 110 * expected, 1e-3f);
    bar.ScreenCorners(c);
    // The canvas width in units varies with the screen; the two insets take 40 units from it.
    EXPECT_NEAR(bar.Size().x, size.x / expected - 40, 1e-3f);
    EXPECT_NEAR(c[0].x, 20 * expected, 1e-3f);
    EXPECT_NEAR(c[2].y, 64 * expected, 1e-3f);
  }
  // Laying out for three screens must not write back into the position that was set.
  EXPECT_EQ(corner.AnchoredPosition(), glm::vec2(-10, -10));
}

TEST_F(LayoutTest, AnExpandingCanvasIsNeverSmallerThanItsReference) {
  eng::Canvas& canvas = MakeCanvas();
  canvas.expand = true;
  // An expanding canvas takes the smaller of the two ratios, so the other side gains room: 2560 x
  // 1080 gives min(2, 1.35) = 1.35, a canvas about 1896 x 800 units.
  const std::pair<glm::vec2, float> cases[] = {
      {{1280, 800}, 1.0f}, {{800, 480}, 0.6f}, {{2560, 1080}, 1.35f}, {{1080, 2400}, 0.84375f}, {{640, 400}, 0.5f}};
  for (const auto& [screen, scale] : cases) {
    SCOPED_TRACE(screen.x);
    canvas.SetScreenSize(screen);
    EXPECT_NEAR(canvas.ScaleFactor(), scale, 1e-5f);
    EXPECT_GE(canvas.SizeInUnits().x, 1280.0f - 1e-3f);
    EXPECT_GE(canvas.SizeInUnits().y, 800.0f - 1e-3f);
  }
}

TEST_F(LayoutTest, RotationAndScaleOfTheTransformApply) {
  eng::Canvas& canvas = MakeCanvas();
  eng::RectTransform& r = Element(canvas.GetObject(), "r", {0.5f, 0.5f}, {100, 50});
  r.GetTransform().SetLocalEulerAngles({0, 0, 90});
  r.GetTransform().SetLocalScale({2, 2, 0});  // z scale 0 must not break anything
  ui.Layout({1280, 800});
  glm::vec2 c[4];
  r.ScreenCorners(c);
  // 100 x 50 doubled and turned a quarter: 100 wide, 200 tall around the centre.
  EXPECT_NEAR(std::abs(c[0].x - c[2].x), 100, 1e-3f);
  EXPECT_NEAR(std::abs(c[0].y - c[2].y), 200, 1e-3f);
  // The turned shape reaches 100 pixels up from the centre but only 50 sideways, so 90 above is
  // inside and 60 to the right is outside.
  EXPECT_TRUE(r.ContainsScreenPoint({640, 490}));
  EXPECT_FALSE(r.ContainsScreenPoint({700, 400}));
  // A zero x scale flattens the rectangle to a line. Screen points then have no unique place in
  // it, so even the centre is not contained and no normalized position exists.
  r.GetTransform().SetLocalScale({0, 1, 1});
  ui.Layout({1280, 800});
  EXPECT_FALSE(r.ContainsScreenPoint({640, 400}));
  EXPECT_FALSE(r.ScreenToNormalized({640, 400}).has_value());
}

TEST_F(LayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
  eng::Canvas& canvas = MakeCanvas();
  eng::RectTransform& r = Element(canvas.GetObject(), "r", {0, 0}, {10, 10}, {5, 5});
  ui.Layout({1280, 800});
  // Writing the transform directly must be picked up as a new anchored position, even before the
  // next layout.
  r.GetTransform().SetLocalPosition({30, 40, 0});
  EXPECT_EQ(r.AnchoredPosition(), glm::vec2(30, 40));
  r.anchorMin = r.anchorMax = {1, 1};
  ui.Layout({1280, 800});
  EXPECT_EQ(r.AnchoredPosition(), glm::vec2(30, 40));
  // Moving the anchor keeps the offset and shifts the transform: the anchor point (1280, 800) plus
  // (30, 40).
  EXPECT_EQ(glm::vec2(r.GetTransform().LocalPosition()), glm::vec2(1280 + 30, 800 + 40));
}

TEST_F(LayoutTest, VerticalGroupStacksFromTheTopWithPaddingAndSpacing) {
  eng::Canvas& canvas = MakeCanvas();
  eng::RectTransform& list = Element(canvas.GetObject(), "list", {0, 0}, {300, 400});
  // The fitter changes the height; with the pivot at the lower left, the list grows upwards and
  // that corner stays at the canvas's.
  list.pivot = {0, 0};
  auto& group = list.GetObject().Add<eng::VerticalLayoutGroup>();
  // The order is left, right, top, bottom.
  group.padding = {10, 10, 20, 0};
  group.spacing = 5;
  group.controlChildWidth = true;
  group.childAlignment = eng::TextAnchor::UpperCenter;
  std::vector<eng::RectTransform*> rows;
  for (int i = 0; i < 3; ++i) rows.push_back(&Element(list.GetObject(), "row", {0, 0}, {50, 100}));
  // An inactive child takes neither a row nor a spacing; counted, it would make the list 105
  // taller.
  Element(list.GetObject(), "hidden", {0, 0}, {50, 100}).GetObject().SetActive(false);
  auto& fitter = list.GetObject().Add<eng::ContentSizeFitter>();
  ui.Layout({1280, 800});
  ui.Layout({1280, 800});  // the fitter reads the sizes the group set
  // 20 + 300 + 10 = 330 high, in place of the 400 it was created with.
  EXPECT_EQ(list.Size(), glm::vec2(300, 20 + 3 * 100 + 2 * 5));
  for (int i = 0; i < 3; ++i) {
    glm::vec2 c[4];
    rows[static_cast<std::size_t>(i)]->ScreenCorners(c);
    // One step is a row's 100 plus the spacing of 5, so the tops are at 310, 205 and 100.
    EXPECT_NEAR(c[3].y, list.Size().y - 20 - i * 105, 1e-3f) << i;  // top edge
    EXPECT_NEAR(c[0].x, 10, 1e-3f);
    EXPECT_NEAR(c[1].x, 290, 1e-3f);
  }
  fitter.SetEnabled(false);
}

TEST_F(LayoutTest, GridFillsRowsFromTheUpperLeft) {
  eng::Canvas& canvas = MakeCanvas();
  // Three columns need 3 x 100 + 2 x 10 = 320 of the 330 units; a fourth would need 430.
  eng::RectTransform& grid = Element(canvas.GetObject(), "grid", {0, 0}, {330, 300}, {165, 150});
  auto& g = grid.GetObject().Add<eng::GridLayoutGroup>();
  g.cellSize = {100, 50};
  g.spacing = {10, 10};
  std::vector<eng::RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(&Element(grid.GetObject(), "cell", {0, 0}, {1, 1}));
  ui.Layout({1280, 800});
  glm::vec2 c[4];
  cells[4]->ScreenCorners(c);  // second row, second column
  EXPECT_NEAR(c[3].x, 110, 1e-3f);
  EXPECT_NEAR(c[3].y, 300 - 60, 1e-3f);
  EXPECT_EQ(cells[4]->Size(), glm::vec2(100, 50));
  // The preferred width is that of all five cells in a single row, 540, not that of the wrapped
  // grid.
  EXPECT_EQ(g.PreferredSize(), glm::vec2(5 * 100 + 4 * 10, 50));
}

}  // namespace
