#include "engine/render/font.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "render_fixture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

namespace {

using test::kScreen;
using test::NearColor;
using test::RenderTest;

constexpr const char* kTypewriter = "/usr/share/fonts/truetype/gnutypewriter/GNUTypewriter.ttf";

/// Pixels in a rectangle that differ from the given colour.
int CountDifferent(const eng::PixelImage& image, glm::ivec2 lo, glm::ivec2 hi, glm::ivec4 background) {
  int n = 0;
  for (int y = lo.y; y < hi.y; ++y)
    for (int x = lo.x; x < hi.x; ++x) n += !NearColor(image.Pixel(x, y), background, 8);
  return n;
}

eng::ParticleSystem& Emitter(eng::World& world) {
  auto& ps = world.Create("emitter").Add<eng::ParticleSystem>();
  ps.Seed(7);
  return ps;
}

TEST_F(RenderTest, ParticlesFollowRateLifetimeAndBursts) {
  eng::ParticleSystem& ps = Emitter(W());
  ps.rate = 10;
  ps.lifetime = {0.5f, 0.5f};
  for (int i = 0; i < 10; ++i) ps.Simulate(0.1f);
  // Ten a second, each living half a second: five alive, give or take one in flight.
  EXPECT_GE(ps.ParticleCount(), 4u);
  EXPECT_LE(ps.ParticleCount(), 6u);
  ps.emitting = false;
  ps.Emit(20);
  EXPECT_GE(ps.ParticleCount(), 24u);
  ps.Simulate(0.6f);
  EXPECT_EQ(ps.ParticleCount(), 0u);
  ps.maxParticles = 3;
  ps.Emit(10);
  EXPECT_EQ(ps.ParticleCount(), 3u);
}

TEST_F(RenderTest, ParticlesMoveAlongTheEmitterAndFallWithGravity) {
  eng::ParticleSystem& ps = Emitter(W());
  ps.emitting = false;
  ps.startSpeed = {-2, -2};  // backwards along the emitter's +z, like rain
  ps.lifetime = {10, 10};
  ps.space = eng::SimulationSpace::World;
  ps.GetTransform().SetEulerAngles({-90, 0, 0});  // +z turned to point up
  ps.Emit(1);
  ps.Simulate(1.0f);
  TopDownCamera();
  Gfx().Render();
  // World space: moving the emitter afterwards leaves the particle where it is.
  ps.GetTransform().SetPosition({100, 0, 0});
  ps.gravity = {0, -1, 0};
  ps.Simulate(1.0f);
  std::vector<eng::DrawItem> items;
  ps.Collect(*eng::Camera::Main(), items);
  ASSERT_EQ(items.size(), 1u);
  const glm::vec3 centre = items[0].center;
  // Down 2 in the first second, then 2 + 1 (gravity) in the next.
  EXPECT_NEAR(centre.y, -5.0f, 1e-3f);
  EXPECT_NEAR(centre.x, 0.0f, 1e-3f);
}

TEST_F(RenderTest, AParticleSystemIsOneDrawCall) {
  TopDownCamera();
  eng::ParticleSystem& ps = Emitter(W());
  ps.emitting = false;
  ps.shape = eng::EmitterShape::Sphere;
  ps.radius = 3;
  ps.startSpeed = {0, 0};
  ps.startSize = 0.5f;
  ps.startColor = {1, 1, 0, 1};
  ps.Emit(200);
  Gfx().Render();
  EXPECT_EQ(Gfx().Stats().drawCalls, 1);
  EXPECT_EQ(Gfx().Stats().triangles, 400);
  const glm::ivec2 lo = PixelOf(-3, -3);
  const glm::ivec2 hi = PixelOf(3, 3);
  EXPECT_GT(CountDifferent(Gfx().ReadPixels(), lo, hi, {0, 0, 0, 255}), (hi.x - lo.x) * (hi.y - lo.y) / 4);
}

TEST_F(RenderTest, TextMeshDrawsLettersInTheWorld) {
  TopDownCamera();
  auto font = eng::Font::Load(kTypewriter, 48);
  auto& text = W().Create("board").Add<eng::TextMesh>();
  text.font = font;
  text.text = "ABC";
  text.style.horizontal = eng::HAlign::Center;
  text.style.vertical = eng::VAlign::Middle;
  text.characterSize = 0.05f;  // 48 px letters become 2.4 units tall
  // Laid flat, readable from above: the object's +z points down into the ground.
  text.GetTransform().SetEulerAngles({90, 0, 0});
  Gfx().Render();
  const eng::PixelImage image = Gfx().ReadPixels();
  EXPECT_GT(CountDifferent(image, PixelOf(-3, -1.5f), PixelOf(3, 1.5f), {0, 0, 0, 255}), 100);
  EXPECT_EQ(CountDifferent(image, PixelOf(5, -4), PixelOf(8, 4), {0, 0, 0, 255}), 0);
  // Readable means not mirrored: an "L" has its stem on the left and its foot at the bottom.
  text.text = "L";
  Gfx().Render();
  const eng::PixelImage letter = Gfx().ReadPixels();
  const glm::vec3 lo = text.CurrentMesh()->BoundsMin();  // local x, y become world x, z
  const glm::vec3 hi = text.CurrentMesh()->BoundsMax();
  const auto ink = [&](float fx, float fy) {
    const glm::ivec2 p = PixelOf(glm::mix(lo.x, hi.x, fx), glm::mix(lo.y, hi.y, fy));
    return !NearColor(letter.Pixel(p.x, p.y), {0, 0, 0, 255}, 60);
  };
  EXPECT_TRUE(ink(0.15f, 0.85f));   // top of the stem
  EXPECT_FALSE(ink(0.85f, 0.85f));  // empty top right
  EXPECT_TRUE(ink(0.85f, 0.1f));    // end of the foot
  // Letters placed before that last upload still have their ink.
  text.text = "A";
  Gfx().Render();
  EXPECT_GT(CountDifferent(Gfx().ReadPixels(), PixelOf(-3, -1.5f), PixelOf(3, 1.5f), {0, 0, 0, 255}), 30);
  text.text = "";
  Gfx().Render();
  EXPECT_EQ(Gfx().Stats().drawCalls, 0);
}

/// One level of an R8 texture, first row at the bottom.
std::vector<std::uint8_t> ReadLevel(GLuint texture, int level, int side) {
  GLuint fb = 0;
  glGenFramebuffers(1, &fb);
  glBindFramebuffer(GL_FRAMEBUFFER, fb);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side) * side * 4), red(static_cast<std::size_t>(side) * side);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, side, side, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &fb);
  for (std::size_t i = 0; i < red.size(); ++i) red[i] = rgba[i * 4];
  return red;
}

/// Every smaller level of the font's atlas against the levels the driver
/// itself makes from the atlas's largest one: the same to the bit.
void ExpectLevelsAsTheDriverMakesThem(const eng::Font& font, const std::string& when) {
  const int side = font.AtlasSize().x;
  const GLuint atlas = eng::detail::GlTexture(font.Texture());
  const std::vector<std::uint8_t> largest = ReadLevel(atlas, 0, side);
  ASSERT_GT(std::count_if(largest.begin(), largest.end(), [](std::uint8_t v) { return v > 0; }), 1000) << when;
  GLuint reference = 0;
  glGenTextures(1, &reference);
  glBindTexture(GL_TEXTURE_2D, reference);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, side, side, 0, GL_RED, GL_UNSIGNED_BYTE, largest.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  int level = 1;
  for (int s = side / 2; s > 0; s /= 2, ++level) {
    const std::vector<std::uint8_t> made = ReadLevel(atlas, level, s);
    const std::vector<std::uint8_t> expected = ReadLevel(reference, level, s);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < made.size(); ++i) differing += made[i] != expected[i];
    EXPECT_EQ(differing, 0u) << when << ": level " << level << " of " << s << " square";
  }
  EXPECT_EQ(level, static_cast<int>(std::log2(side)) + 1);
  glDeleteTextures(1, &reference);
}

// The atlas's smaller levels are worked out by the font, under the glyphs
// added since the last upload only; they must be what the driver would make,
// or minified text would look different.
TEST_F(RenderTest, GlyphAtlasLevelsAreTheDriversOwn) {
  auto font = eng::Font::Load(kTypewriter, 64);
  const int first = font->AtlasSize().x;
  eng::Layout(*font, "Play", {}, {0, 0});
  font->Texture();
  eng::Layout(*font, "Quick brown fox", {}, {0, 0});
  ExpectLevelsAsTheDriverMakesThem(*font, "glyphs added in two uploads");
  std::string text;
  for (char c = '!'; c <= '~'; ++c) text += c;
  eng::Layout(*font, text, {}, {0, 0});
  ASSERT_GT(font->AtlasSize().x, first);
  ExpectLevelsAsTheDriverMakesThem(*font, "after the atlas grew");
  Gfx().Render();  // lets the outgrown atlas go
}

TEST_F(RenderTest, PointLightsShowSoftHalos) {
  TopDownCamera();
  auto& lamp = W().Create("lamp").Add<eng::Light>();
  lamp.color = {1, 0.8f, 0.4f};
  lamp.range = 2;
  Gfx().Render();
  const eng::PixelImage image = Gfx().ReadPixels();
  const glm::ivec2 centre = PixelOf(0, 0);
  const glm::ivec2 rim = PixelOf(1.6f, 0);
  EXPECT_GT(image.Pixel(centre.x, centre.y).x, 200);
  EXPECT_LT(image.Pixel(rim.x, rim.y).x, image.Pixel(centre.x, centre.y).x / 2);  // soft edge
  EXPECT_TRUE(NearColor(image.Pixel(PixelOf(3, 0).x, PixelOf(3, 0).y), {0, 0, 0, 255}, 1));
}

// Lamps of different colours share one draw, each halo in its own colour, and
// a lamp that changes colour shows the new one.
TEST_F(RenderTest, HalosOfManyLampsKeepTheirColoursInOneDraw) {
  TopDownCamera();
  const glm::vec3 colours[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  std::vector<eng::Light*> lamps;
  for (int i = 0; i < 3; ++i) {
    auto& lamp = W().Create("lamp").Add<eng::Light>();
    lamp.GetTransform().SetPosition({i * 3.0f - 3, 1, 0});
    lamp.color = colours[i];
    lamps.push_back(&lamp);
  }
  Gfx().Render();
  EXPECT_EQ(Gfx().Stats().drawCalls, 1);
  eng::PixelImage image = Gfx().ReadPixels();
  for (int i = 0; i < 3; ++i) {
    const glm::ivec2 p = PixelOf(i * 3.0f - 3, 0);
    const glm::ivec4 want(glm::vec4(colours[i], 1) * 255.0f);
    EXPECT_TRUE(NearColor(image.Pixel(p.x, p.y), want, 40)) << i;
  }
  lamps[0]->color = {1, 1, 0};
  lamps[0]->intensity = 0.5f;
  Gfx().Render();
  image = Gfx().ReadPixels();
  const glm::ivec2 p = PixelOf(-3, 0);
  EXPECT_TRUE(NearColor(image.Pixel(p.x, p.y), {128, 128, 0, 255}, 25));
}

TEST_F(RenderTest, ADirectionalLightShadesLitMeshes) {
  TopDownCamera();
  eng::MeshRenderer& quad = GroundQuad({-2, -2}, {2, 2}, {1, 1, 1, 1}, eng::BlendMode::Opaque);
  eng::MeshData d = quad.mesh->Data();
  d.normals.assign(4, {0, 1, 0});
  quad.mesh->SetData(d);
  auto& sun = W().Create("sun").Add<eng::Light>();
  sun.type = eng::LightType::Directional;
  sun.GetTransform().SetEulerAngles({90, 0, 0});  // shining straight down
  sun.color = glm::vec3(0.4f);
  Gfx().SetAmbient(glm::vec3(0.2f));
  Gfx().Render();
  const glm::ivec2 mid = PixelOf(0, 0);
  EXPECT_TRUE(NearColor(Gfx().ReadPixels().Pixel(mid.x, mid.y), {153, 153, 153, 255}, 3));
  sun.GetTransform().SetEulerAngles({0, 0, 0});  // grazing: ambient only
  Gfx().Render();
  EXPECT_TRUE(NearColor(Gfx().ReadPixels().Pixel(mid.x, mid.y), {51, 51, 51, 255}, 3));
}

/// Writes render_preview.png in the working folder: a look at everything at once.
TEST_F(RenderTest, PreviewPictureIsWritten) {
  eng::Camera& cam = TopDownCamera();
  cam.clearColor = {0.96f, 0.94f, 0.89f, 1};
  for (int i = -8; i <= 8; ++i) {
    GroundQuad({i - 0.05f, -5}, {i + 0.05f, 5}, {0.75f, 0.8f, 0.85f, 1}, eng::BlendMode::Opaque);
    if (i >= -5 && i <= 5) GroundQuad({-8, i - 0.05f}, {8, i + 0.05f}, {0.75f, 0.8f, 0.85f, 1}, eng::BlendMode::Opaque);
  }
  GroundQuad({-6, -1}, {-3, 1}, {0.8f, 0.15f, 0.1f, 1}, eng::BlendMode::Opaque, 0.1f);
  auto& lamp = W().Create("lamp").Add<eng::Light>();
  lamp.GetTransform().SetPosition({5, 1, 2});
  lamp.color = {1, 0.8f, 0.3f};
  lamp.range = 1.5f;
  eng::ParticleSystem& smoke = Emitter(W());
  smoke.GetTransform().SetPosition({5, 1, -2.5f});
  smoke.emitting = false;
  smoke.shape = eng::EmitterShape::Sphere;
  smoke.radius = 1;
  smoke.startSize = 0.4f;
  smoke.startColor = {0.3f, 0.3f, 0.3f, 0.5f};
  smoke.material->texture = Gfx().SoftSpotTexture();
  smoke.Emit(60);
  auto font = eng::Font::Load(kTypewriter, 48);
  auto& sign = W().Create("sign").Add<eng::TextMesh>();
  sign.font = font;
  sign.text =
      "Gr\xc3\xbc\xc3\x9f"
      "e!";
  sign.color = {0.2f, 0.2f, 0.25f, 1};
  sign.characterSize = 0.03f;
  sign.GetTransform().SetEulerAngles({90, 0, 0});
  sign.GetTransform().SetPosition({-1, 0.2f, 3});
  eng::DrawList2D overlay;
  eng::TextStyle style;
  style.size = 20;
  style.horizontal = eng::HAlign::Center;
  const eng::TextLayout layout = eng::Layout(*font,
                                             "Ma\xc3\xb1"
                                             "ana - Cora\xc3\xa7\xc3\xa3o",
                                             style, {300, 30});
  eng::AppendToDrawList(layout, *font, overlay, {10, 5}, {0.1f, 0.1f, 0.4f, 1});
  const eng::DrawList2D* lists[] = {&overlay};
  Gfx().Render(lists);
  const std::string path = (std::filesystem::current_path() / "render_preview.png").string();
  ASSERT_TRUE(Gfx().Screenshot(path)) << Gfx().Error();
  EXPECT_EQ(eng::TextureSize(eng::LoadTexture(path)), kScreen);
  // The overlay text left ink along the bottom.
  EXPECT_GT(CountDifferent(Gfx().ReadPixels(), {60, 5}, {260, 35}, {245, 240, 227, 255}), 50);
}

}  // namespace
