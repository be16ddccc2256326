#include "engine/render/texture.h"
#include "render_fixture.h"

#include <filesystem>

namespace {

using test::kScreen;
using test::RenderTest;

TEST_F(RenderTest, TopDownCameraShowsWorldXRightAndZUp) {
  TopDownCamera();
  GroundQuad({2, 1}, {4, 3}, {1, 0, 0, 1}, eng::BlendMode::Opaque);
  Gfx().Render();
  const eng::PixelImage image = Gfx().ReadPixels();
  const glm::ivec2 inside = PixelOf(3, 2);
  EXPECT_TRUE(test::NearColor(image.Pixel(inside.x, inside.y), glm::ivec4(255, 0, 0, 255), 2));
  // The mirror images across either axis stay clear.
  for (glm::ivec2 p : {PixelOf(-3, 2), PixelOf(3, -2), PixelOf(-3, -2)})
    EXPECT_TRUE(test::NearColor(image.Pixel(p.x, p.y), glm::ivec4(0, 0, 0, 255), 2)) << p.x << "," << p.y;
  EXPECT_EQ(Gfx().Stats().drawCalls, 1);
  EXPECT_EQ(Gfx().Stats().triangles, 2);
}

TEST_F(RenderTest, HiddenLayersAndMeshesOutsideTheViewAreNotDrawn) {
  eng::Camera& cam = TopDownCamera();
  cam.cullingMask = ~(1u << 5);
  GroundQuad({2, 1}, {4, 3}, {1, 0, 0, 1}, eng::BlendMode::Opaque).GetObject().SetLayer(5);
  eng::MeshRenderer& far = GroundQuad({50, 1}, {52, 3}, {0, 1, 0, 1}, eng::BlendMode::Opaque);
  EXPECT_FALSE(far.IsVisibleFrom(cam));
  Gfx().Render();
  EXPECT_EQ(Gfx().Stats().drawCalls, 0);
  const glm::ivec2 inside = PixelOf(3, 2);
  EXPECT_TRUE(test::NearColor(Gfx().ReadPixels().Pixel(inside.x, inside.y), glm::ivec4(0, 0, 0, 255), 2));
}

TEST_F(RenderTest, BlendModesMixWithWhatIsBehind) {
  struct Case {
    eng::BlendMode mode;
    glm::vec4 color;
    glm::ivec4 expected;
  };
  const Case cases[] = {
      {eng::BlendMode::Alpha, {1, 1, 1, 0.5f}, {128, 128, 255, 255}},
      {eng::BlendMode::Additive, {1, 0, 0, 0.5f}, {128, 0, 255, 255}},
      {eng::BlendMode::Multiply, {1, 1, 0.5f, 1}, {0, 0, 128, 255}},
  };
  for (const Case& c : cases) {
    world_.reset();
    world_ = std::make_unique<eng::World>();
    TopDownCamera();
    GroundQuad({-8, -5}, {8, 5}, {0, 0, 1, 1}, eng::BlendMode::Opaque);
    // Created first but drawn last: transparent things follow opaque ones.
    GroundQuad({-1, -1}, {1, 1}, c.color, c.mode, 1.0f);
    Gfx().Render();
    const glm::ivec2 mid = PixelOf(0, 0);
    EXPECT_TRUE(test::NearColor(Gfx().ReadPixels().Pixel(mid.x, mid.y), c.expected, 3)) << static_cast<int>(c.mode);
  }
}

TEST_F(RenderTest, TransparentThingsDrawFarToNear) {
  TopDownCamera();
  // The nearer (higher) green is made first; sorting must still draw it last.
  GroundQuad({-1, -1}, {1, 1}, {0, 1, 0, 0.75f}, eng::BlendMode::Alpha, 2.0f);
  GroundQuad({-1, -1}, {1, 1}, {1, 0, 0, 0.75f}, eng::BlendMode::Alpha, 1.0f);
  Gfx().Render();
  const glm::ivec2 mid = PixelOf(0, 0);
  const glm::ivec4 p = Gfx().ReadPixels().Pixel(mid.x, mid.y);
  EXPECT_GT(p.y, p.x * 2) << p.x << " " << p.y;
}

TEST_F(RenderTest, RenderTextureServesAsAMaterialTexture) {
  auto target = std::make_shared<eng::RenderTexture>(glm::ivec2(32, 32));
  eng::Camera& offscreen = TopDownCamera();
  offscreen.target = target;
  offscreen.clearColor = {0, 1, 0, 1};
  offscreen.depth = -1;
  offscreen.cullingMask = 1u << 3;
  eng::Camera& screen = TopDownCamera();
  screen.cullingMask = 1u;
  GroundQuad({-1, -1}, {1, 1}, {1, 0, 0, 1}, eng::BlendMode::Opaque).GetObject().SetLayer(3);
  eng::MeshRenderer& shown = GroundQuad({2, 1}, {4, 3}, {1, 1, 1, 1}, eng::BlendMode::Opaque);
  shown.GetMaterial().texture = target->Texture();
  EXPECT_EQ(eng::Camera::Main(), &screen);
  Gfx().Render();
  // The texture holds the red square on green; its centre lands at (3, 2) on screen.
  const eng::PixelImage texture = Gfx().ReadPixels(*target);
  EXPECT_TRUE(test::NearColor(texture.Pixel(16, 16), glm::ivec4(255, 0, 0, 255), 2));
  EXPECT_TRUE(test::NearColor(texture.Pixel(1, 1), glm::ivec4(0, 255, 0, 255), 2));
  const eng::PixelImage image = Gfx().ReadPixels();
  const glm::ivec2 centre = PixelOf(3, 2);
  const glm::ivec2 corner = PixelOf(2.1f, 1.1f);
  EXPECT_TRUE(test::NearColor(image.Pixel(centre.x, centre.y), glm::ivec4(255, 0, 0, 255), 8));
  EXPECT_TRUE(test::NearColor(image.Pixel(corner.x, corner.y), glm::ivec4(0, 255, 0, 255), 8));
}

TEST_F(RenderTest, OverlaysBatchByTextureAndClip) {
  eng::DrawList2D list;
  const eng::ClipRect leftHalf{{0, 0}, {64, 200}};
  list.AddQuad(0, {0, 0}, {320, 40}, {0, 0}, {1, 1}, {1, 1, 0, 1}, leftHalf);
  list.AddQuad(0, {0, 40}, {320, 80}, {0, 0}, {1, 1}, {0, 1, 1, 1}, leftHalf);
  list.AddQuad(0, {100, 0}, {320, 10}, {0, 0}, {1, 1}, {1, 1, 1, 1});
  const eng::DrawList2D* lists[] = {&list};
  Gfx().Render(lists);
  const eng::PixelImage image = Gfx().ReadPixels();
  EXPECT_TRUE(test::NearColor(image.Pixel(10, 10), glm::ivec4(255, 255, 0, 255), 1));
  EXPECT_TRUE(test::NearColor(image.Pixel(10, 70), glm::ivec4(0, 255, 255, 255), 1));
  EXPECT_TRUE(test::NearColor(image.Pixel(90, 10), glm::ivec4(0, 0, 0, 255), 1));
  EXPECT_TRUE(test::NearColor(image.Pixel(110, 5), glm::ivec4(255, 255, 255, 255), 1));
  EXPECT_EQ(Gfx().Stats().drawCalls, 2);
  EXPECT_EQ(Gfx().Stats().triangles, 6);
}

TEST_F(RenderTest, MissingTextureGivesFallbackAndNamesTheFile) {
  std::string error;
  const eng::TextureId id = eng::LoadTexture("/nonexistent/rails.png", &error);
  EXPECT_EQ(id, eng::FallbackTexture());
  EXPECT_NE(id, 0u);
  EXPECT_NE(error.find("/nonexistent/rails.png"), std::string::npos) << error;
  const std::uint8_t junk[] = {1, 2, 3, 4, 5};
  EXPECT_EQ(eng::LoadTextureFromMemory(junk, &error), eng::FallbackTexture());
}

TEST_F(RenderTest, ScreenshotRoundTripsThroughPng) {
  TopDownCamera().clearColor = {0.2f, 0.4f, 0.6f, 1};
  GroundQuad({2, 1}, {4, 3}, {1, 0, 0, 1}, eng::BlendMode::Opaque);
  Gfx().Render();
  const std::string path = ::testing::TempDir() + "/plovik_shot.png";
  ASSERT_TRUE(Gfx().Screenshot(path)) << Gfx().Error();
  std::string error;
  const eng::TextureId id = eng::LoadTexture(path, &error);
  ASSERT_NE(id, eng::FallbackTexture()) << error;
  EXPECT_EQ(eng::TextureSize(id), kScreen);
  // Drawn full screen, the loaded picture must be the same, right way up.
  eng::DrawList2D list;
  list.AddQuad(id, {0, 0}, glm::vec2(kScreen), {0, 0}, {1, 1}, {1, 1, 1, 1});
  world_.reset();
  world_ = std::make_unique<eng::World>();
  const eng::DrawList2D* lists[] = {&list};
  Gfx().Render(lists);
  const glm::ivec2 red = PixelOf(3, 2);
  EXPECT_TRUE(test::NearColor(Gfx().ReadPixels().Pixel(red.x, red.y), glm::ivec4(255, 0, 0, 255), 2));
  EXPECT_TRUE(test::NearColor(Gfx().ReadPixels().Pixel(2, 2), glm::ivec4(51, 102, 153, 255), 2));
  std::filesystem::remove(path);
  EXPECT_FALSE(Gfx().Screenshot("/nonexistent/dir/shot.png"));
}

}  // namespace
