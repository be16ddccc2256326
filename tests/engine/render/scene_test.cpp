#include "engine/render/light.h"
#include "engine/render/texture.h"
#include "render_fixture.h"

#include <filesystem>
#include <fstream>
#include <vector>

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

// A blended material of no coverage changes no pixel and is not drawn,
// unless it writes depth, which hides what comes after it.
TEST_F(RenderTest, ClearBlendedMeshesAreNotDrawnUnlessTheyWriteDepth) {
  TopDownCamera();
  for (eng::BlendMode mode : {eng::BlendMode::Alpha, eng::BlendMode::Additive, eng::BlendMode::Multiply})
    GroundQuad({-1, -1}, {1, 1}, {1, 1, 1, 0}, mode, 1.0f).GetMaterial().depthWrite = false;
  Gfx().Render();
  EXPECT_EQ(Gfx().Stats().drawCalls, 0);
  eng::MeshRenderer& lid = GroundQuad({-1, -1}, {1, 1}, {1, 1, 1, 0}, eng::BlendMode::Alpha, 2.0f);
  lid.GetMaterial().depthWrite = true;
  lid.GetMaterial().queue = eng::Material::kQueueTransparent - 1;
  GroundQuad({-1, -1}, {1, 1}, {1, 0, 0, 1}, eng::BlendMode::Alpha, 1.5f);
  Gfx().Render();
  EXPECT_EQ(Gfx().Stats().drawCalls, 2);
  // The red quad lies under the clear lid's depth and does not show.
  const glm::ivec2 mid = PixelOf(0, 0);
  EXPECT_TRUE(test::NearColor(Gfx().ReadPixels().Pixel(mid.x, mid.y), {0, 0, 0, 255}, 2));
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

// An overlay laid in the opaque material's own pass gives the pixels that a
// second, alpha-blended quad with the same picture would give, in one draw.
TEST_F(RenderTest, AnOverlayLooksLikeAnAlphaQuadDrawnOverInOnePass) {
  // Four texels of different colour and coverage, repeated.
  const std::uint8_t texels[] = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 255, 255, 255, 64};
  const eng::TextureId stain = eng::CreateTexture({2, 2}, texels, false);
  eng::SetTextureRepeat(stain, true);
  const std::uint8_t paperTexels[] = {200, 180, 120, 255, 90, 140, 220, 255, 30, 30, 30, 255, 250, 250, 250, 255};
  const eng::TextureId paper = eng::CreateTexture({2, 2}, paperTexels, false);
  auto overlay = std::make_shared<eng::Material>();
  overlay->texture = stain;
  overlay->blend = eng::BlendMode::Alpha;
  overlay->depthWrite = false;
  overlay->color = {0.9f, 0.8f, 1.0f, 0.7f};
  overlay->textureOffset = {0.3f, -0.15f};
  overlay->textureScale = {1.5f, 2.0f};
  const glm::vec2 uvScale{3.0f, 2.0f}, uvOffset{0.25f, 0.5f};
  const auto paperQuad = [&] {
    eng::MeshRenderer& r = GroundQuad({-6, -4}, {6, 4}, {0.9f, 0.85f, 0.8f, 1}, eng::BlendMode::Opaque);
    r.GetMaterial().texture = paper;
    return &r;
  };
  const auto render = [&](bool oneDraw, bool withOverlay) {
    world_.reset();
    world_ = std::make_unique<eng::World>();
    TopDownCamera();
    eng::MeshRenderer* ground = paperQuad();
    if (oneDraw) {
      if (withOverlay) {
        ground->GetMaterial().overlay = overlay;
        ground->GetMaterial().overlayUvScale = uvScale;
        ground->GetMaterial().overlayUvOffset = uvOffset;
      }
    } else {
      eng::MeshRenderer& over = GroundQuad({-6, -4}, {6, 4}, glm::vec4(1), eng::BlendMode::Alpha, 0.01f);
      eng::MeshData d = over.mesh->Data();
      for (glm::vec2& uv : d.uvs) uv = uv * uvScale + uvOffset;
      over.mesh->SetData(std::move(d));
      over.SetMaterial(overlay);
    }
    Gfx().Render();
    return std::pair(Gfx().ReadPixels(), Gfx().Stats().drawCalls);
  };
  const auto [one, oneCalls] = render(true, true);
  const auto [two, twoCalls] = render(false, true);
  const auto [bare, bareCalls] = render(true, false);
  EXPECT_EQ(oneCalls, 1);
  EXPECT_EQ(twoCalls, 2);
  int worst = 0, changed = 0;
  for (int y = 0; y < kScreen.y; ++y)
    for (int x = 0; x < kScreen.x; ++x) {
      const glm::ivec4 d = glm::abs(one.Pixel(x, y) - two.Pixel(x, y));
      worst = std::max({worst, d.x, d.y, d.z, d.w});
      if (one.Pixel(x, y) != bare.Pixel(x, y)) ++changed;
    }
  // Blending rounds the first picture to 8 bits before it mixes; one pass does not.
  EXPECT_LE(worst, 2);
  // The overlay shows over most of the quad (one texel in four is clear).
  EXPECT_GT(changed, kScreen.x * kScreen.y / 3);
}

// A picture with mipmaps drawn far smaller than it is shows the mean of its
// texels: every smaller level is there (an incomplete chain samples black)
// and each is the mean of the one before, whatever the picture's sides.
TEST_F(RenderTest, AMipmappedPictureDrawnSmallShowsTheMeanOfItsTexels) {
  for (const glm::ivec2 size : {glm::ivec2(64, 48), glm::ivec2(1, 32), glm::ivec2(30, 30)}) {
    world_.reset();
    world_ = std::make_unique<eng::World>();
    TopDownCamera();
    // Red and blue texels in turn, across if there is room, else along.
    std::vector<std::uint8_t> texels;
    for (int y = 0; y < size.y; ++y)
      for (int x = 0; x < size.x; ++x) {
        const bool red = (size.x > 1 ? x : y) % 2 == 0;
        texels.insert(texels.end(),
                      {static_cast<std::uint8_t>(red ? 255 : 0), 0, static_cast<std::uint8_t>(red ? 0 : 255), 255});
      }
    // About 8 by 6 screen pixels (20 to a unit): an eighth of the picture's size or less.
    eng::MeshRenderer& r = GroundQuad({-0.2f, -0.15f}, {0.2f, 0.15f}, glm::vec4(1), eng::BlendMode::Opaque);
    r.GetMaterial().texture = eng::CreateTexture(size, texels.data());
    Gfx().Render();
    const glm::ivec2 mid = PixelOf(0, 0);
    EXPECT_TRUE(test::NearColor(Gfx().ReadPixels().Pixel(mid.x, mid.y), {128, 0, 128, 255}, 8))
        << size.x << "x" << size.y;
    eng::DeleteTexture(r.GetMaterial().texture);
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

// Small meshes that come one after another in the draw order with the same
// look, or one that differs only in colour, share one draw, and look as they
// would drawn one by one: placed, turned, scaled, coloured and shaded by their
// own transforms and materials.
TEST_F(RenderTest, AlikeSmallMeshesInARowShareOneDraw) {
  TopDownCamera();
  auto& sun = W().Create("sun").Add<eng::Light>();
  sun.type = eng::LightType::Directional;
  sun.GetTransform().SetEulerAngles({60, 20, 0});
  sun.color = glm::vec3(0.5f);
  Gfx().SetAmbient(glm::vec3(0.2f));
  std::vector<eng::MeshRenderer*> quads;
  for (float turn : {0.0f, 90.0f, 45.0f}) {
    eng::MeshRenderer& q = GroundQuad({-0.5f, -0.5f}, {0.5f, 0.5f}, {1, 0.5f, 0, 1}, eng::BlendMode::Opaque);
    eng::MeshData d = q.mesh->Data();
    d.normals.assign(4, {0, 1, 0});
    q.mesh->SetData(d);
    q.GetTransform().SetPosition({turn / 15 - 3, 0, 0});
    q.GetTransform().SetEulerAngles({0, turn, 25});
    q.GetTransform().SetLocalScale({2, 1, 1});
    quads.push_back(&q);
  }
  // Their own colours go with them into the shared draw.
  quads[1]->GetMaterial().color = {0.2f, 0.9f, 0.4f, 1};
  quads[2]->GetMaterial().color = {0.3f, 0.1f, 1, 1};
  // A texture offset keeps the looks apart (nothing to show on a plain white
  // texture): one draw each.
  for (std::size_t i = 0; i < quads.size(); ++i) quads[i]->GetMaterial().textureOffset.x = 0.25f * float(i);
  Gfx().Render();
  ASSERT_EQ(Gfx().Stats().drawCalls, 3);
  const eng::PixelImage apart = Gfx().ReadPixels();
  for (eng::MeshRenderer* q : quads) q->GetMaterial().textureOffset.x = 0;
  Gfx().Render();
  EXPECT_EQ(Gfx().Stats().drawCalls, 1);
  EXPECT_EQ(Gfx().Stats().triangles, 6);
  const eng::PixelImage together = Gfx().ReadPixels();
  int lit = 0, green = 0, blue = 0, differing = 0;
  for (int y = 0; y < kScreen.y; ++y)
    for (int x = 0; x < kScreen.x; ++x) {
      const glm::ivec4 p = apart.Pixel(x, y);
      lit += p.x > 0;
      green += p.y > 2 * p.x && p.y > p.z;
      blue += p.z > 2 * p.y && p.z > p.x;
      differing += !test::NearColor(together.Pixel(x, y), p, 1);
    }
  EXPECT_GT(lit, 1000);
  EXPECT_GT(green, 300);
  EXPECT_GT(blue, 300);
  EXPECT_LE(differing, 8) << "edge pixels at most";

  // Transparent ones keep far to near, in one draw when they differ only in
  // colour; another look between them splits the run.
  for (const bool splitRun : {false, true}) {
    world_.reset();
    world_ = std::make_unique<eng::World>();
    TopDownCamera();
    GroundQuad({-1, -1}, {1, 1}, {1, 0, 0, 0.75f}, eng::BlendMode::Alpha, 1.0f);
    eng::MeshRenderer& middle = GroundQuad({-1, -1}, {1, 1}, {0, 1, 0, 0.75f}, eng::BlendMode::Alpha, 2.0f);
    if (splitRun) middle.GetMaterial().textureOffset.x = 0.5f;
    GroundQuad({-1, -1}, {1, 1}, {1, 0, 0, 0.75f}, eng::BlendMode::Alpha, 3.0f);
    GroundQuad({2, -1}, {3, 1}, {1, 0, 0, 0.75f}, eng::BlendMode::Alpha, 3.0f);
    Gfx().Render();
    EXPECT_EQ(Gfx().Stats().drawCalls, splitRun ? 3 : 1);
    const glm::ivec2 mid = PixelOf(0, 0);
    const glm::ivec4 p = Gfx().ReadPixels().Pixel(mid.x, mid.y);
    EXPECT_GT(p.x, p.y * 2) << "the highest red is drawn over the green";
    EXPECT_GT(p.y, 20) << "the green is drawn over the lowest red";
  }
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

// Panels of a card with an icon on it, side by side: the cards share one draw
// and the icons another, each icon still over its card. A card drawn later
// over an icon stays over it.
TEST_F(RenderTest, OverlayPiecesThatDoNotOverlapShareADraw) {
  const std::uint8_t redPixel[] = {255, 0, 0, 255};
  const std::uint8_t bluePixel[] = {0, 0, 255, 255};
  const eng::TextureId red = eng::CreateTexture({1, 1}, redPixel);
  const eng::TextureId blue = eng::CreateTexture({1, 1}, bluePixel);
  eng::DrawList2D list;
  for (int i = 0; i < 4; ++i) {
    const float x = i * 80.0f;
    list.AddQuad(red, {x, 0}, {x + 60, 60}, {0, 0}, {1, 1}, glm::vec4(1));
    list.AddQuad(blue, {x + 10, 10}, {x + 30, 30}, {0, 0}, {1, 1}, glm::vec4(1));
  }
  const eng::DrawList2D* lists[] = {&list};
  Gfx().Render(lists);
  EXPECT_EQ(Gfx().Stats().drawCalls, 2);
  EXPECT_EQ(Gfx().Stats().triangles, 16);
  eng::PixelImage image = Gfx().ReadPixels();
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(test::NearColor(image.Pixel(i * 80 + 20, 20), {0, 0, 255, 255}, 1)) << i;
    EXPECT_TRUE(test::NearColor(image.Pixel(i * 80 + 45, 45), {255, 0, 0, 255}, 1)) << i;
  }
  list.AddQuad(red, {250, 15}, {270, 25}, {0, 0}, {1, 1}, glm::vec4(1));
  Gfx().Render(lists);
  EXPECT_EQ(Gfx().Stats().drawCalls, 3);
  image = Gfx().ReadPixels();
  EXPECT_TRUE(test::NearColor(image.Pixel(260, 20), {255, 0, 0, 255}, 1)) << "drawn after the icon, it covers it";
  EXPECT_TRUE(test::NearColor(image.Pixel(260, 12), {0, 0, 255, 255}, 1));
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

TEST_F(RenderTest, PictureLoadedForWhenDrawnIsDecodedByItsFirstDraw) {
  TopDownCamera().clearColor = {0, 0, 0, 1};
  GroundQuad({2, 1}, {4, 3}, {1, 0, 0, 1}, eng::BlendMode::Opaque);
  Gfx().Render();
  const std::string path = ::testing::TempDir() + "/plovik_when_drawn.png";
  ASSERT_TRUE(Gfx().Screenshot(path)) << Gfx().Error();
  const eng::TextureId id = eng::LoadTexture(path, nullptr, eng::TextureLoad::WhenDrawn);
  // Its size comes from the header, before any pixel is decoded.
  EXPECT_EQ(eng::TextureSize(id), kScreen);
  EXPECT_FALSE(eng::detail::Decoded(id));
  EXPECT_EQ(eng::LoadTexture(path, nullptr, eng::TextureLoad::WhenDrawn), id);
  world_.reset();
  world_ = std::make_unique<eng::World>();
  Gfx().Render();
  EXPECT_FALSE(eng::detail::Decoded(id)) << "a frame that does not show it leaves it alone";

  eng::DrawList2D list;
  list.AddQuad(id, {0, 0}, glm::vec2(kScreen), {0, 0}, {1, 1}, {1, 1, 1, 1});
  const eng::DrawList2D* lists[] = {&list};
  Gfx().Render(lists);
  EXPECT_TRUE(eng::detail::Decoded(id));
  const glm::ivec2 red = PixelOf(3, 2);
  EXPECT_TRUE(test::NearColor(Gfx().ReadPixels().Pixel(red.x, red.y), glm::ivec4(255, 0, 0, 255), 2));
  EXPECT_TRUE(test::NearColor(Gfx().ReadPixels().Pixel(2, 2), glm::ivec4(0, 0, 0, 255), 2));

  // A file whose header is sound but whose data is cut short: the size it
  // claimed, and the fallback checks once drawn. One that is missing, or
  // not a PNG, fails at once as a picture loaded now does.
  const std::string cut = ::testing::TempDir() + "/plovik_cut_short.png";
  std::filesystem::copy_file(path, cut, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::resize_file(cut, 64);
  const eng::TextureId broken = eng::LoadTexture(cut, nullptr, eng::TextureLoad::WhenDrawn);
  EXPECT_NE(broken, eng::FallbackTexture());
  EXPECT_EQ(eng::TextureSize(broken), kScreen);
  eng::DrawList2D brokenList;
  brokenList.AddQuad(broken, {0, 0}, glm::vec2(kScreen), {0, 0}, {1, 1}, {1, 1, 1, 1});
  const eng::DrawList2D* brokenLists[] = {&brokenList};
  Gfx().Render(brokenLists);
  const eng::PixelImage checks = Gfx().ReadPixels();
  const glm::ivec4 corner = checks.Pixel(kScreen.x / 16, kScreen.y / 16);
  const glm::ivec4 next = checks.Pixel(kScreen.x / 16 + kScreen.x / 8, kScreen.y / 16);
  EXPECT_TRUE(test::NearColor(corner, {255, 0, 255, 255}, 4) || test::NearColor(corner, {255, 255, 255, 255}, 4))
      << corner.x << "," << corner.y << "," << corner.z;
  EXPECT_NE(corner, next) << "neighbouring cells of the checks differ";
  std::string error;
  EXPECT_EQ(eng::LoadTexture("/nonexistent/late.png", &error, eng::TextureLoad::WhenDrawn), eng::FallbackTexture());
  EXPECT_NE(error.find("/nonexistent/late.png"), std::string::npos) << error;
  const std::string junk = ::testing::TempDir() + "/plovik_not_a_png.png";
  std::ofstream(junk) << "not a picture";
  error.clear();
  EXPECT_EQ(eng::LoadTexture(junk, &error, eng::TextureLoad::WhenDrawn), eng::FallbackTexture());
  EXPECT_NE(error.find(junk), std::string::npos) << error;
  std::filesystem::remove(path);
  std::filesystem::remove(cut);
  std::filesystem::remove(junk);
}

// At a scene change, a picture from a file that the new scene neither loads
// nor draws in its first frame is handed back; its id and size stay, and its
// next draw decodes it again to the same pixels. Pixels given by the game
// (not the file's) are never handed back.
TEST_F(RenderTest, PictureUnusedAfterASceneChangeIsHandedBackAndDrawnAgain) {
  TopDownCamera().clearColor = {0, 0, 0, 1};
  GroundQuad({2, 1}, {4, 3}, {1, 0, 0, 1}, eng::BlendMode::Opaque);
  Gfx().Render();
  const std::string path = ::testing::TempDir() + "/plovik_handed_back";
  ASSERT_TRUE(Gfx().Screenshot(path + ".png")) << Gfx().Error();
  for (const char* name : {"_asked.png", "_drawn.png", "_unused.png", "_given.png"})
    std::filesystem::copy_file(path + ".png", path + name, std::filesystem::copy_options::overwrite_existing);
  const eng::TextureId asked = eng::LoadTexture(path + "_asked.png");
  const eng::TextureId drawn = eng::LoadTexture(path + "_drawn.png");
  const eng::TextureId unused = eng::LoadTexture(path + "_unused.png");
  const eng::TextureId given = eng::LoadTexture(path + "_given.png");
  const std::uint32_t white = 0xffffffff;
  eng::UpdateTexture(given, {1, 1}, reinterpret_cast<const std::uint8_t*>(&white));
  world_.reset();
  world_ = std::make_unique<eng::World>();
  Gfx().Render();
  for (eng::TextureId id : {asked, drawn, unused, given}) EXPECT_TRUE(eng::detail::Held(id)) << "no scene change";

  eng::ReleasePicturesAfterNextFrame();
  EXPECT_EQ(eng::LoadTexture(path + "_asked.png"), asked);
  const auto show = [&](eng::TextureId id) {
    eng::DrawList2D list;
    list.AddQuad(id, {0, 0}, glm::vec2(kScreen), {0, 0}, {1, 1}, {1, 1, 1, 1});
    const eng::DrawList2D* lists[] = {&list};
    Gfx().Render(lists);
    return Gfx().ReadPixels();
  };
  show(drawn);
  EXPECT_TRUE(eng::detail::Held(asked));
  EXPECT_TRUE(eng::detail::Held(drawn));
  EXPECT_TRUE(eng::detail::Held(given));
  EXPECT_FALSE(eng::detail::Held(unused));
  EXPECT_EQ(eng::TextureSize(unused), kScreen);
  show(asked);
  EXPECT_TRUE(eng::detail::Held(drawn)) << "only the frame after the change hands pictures back";

  const eng::PixelImage image = show(unused);
  EXPECT_TRUE(eng::detail::Held(unused));
  const glm::ivec2 red = PixelOf(3, 2);
  EXPECT_TRUE(test::NearColor(image.Pixel(red.x, red.y), glm::ivec4(255, 0, 0, 255), 2));
  EXPECT_TRUE(test::NearColor(image.Pixel(2, 2), glm::ivec4(0, 0, 0, 255), 2));
  for (const char* name : {".png", "_asked.png", "_drawn.png", "_unused.png", "_given.png"})
    std::filesystem::remove(path + name);
}

}  // namespace
