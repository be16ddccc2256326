// Still layers (Material::still): their pixels are kept in a screen-sized
// copy and drawn from it until something they are drawn from changes.
#include "engine/render/light.h"
#include "engine/render/texture.h"
#include "render_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using test::kScreen;
using test::RenderTest;

// Checks of many colours, with mipmaps: any shift or scale shows at once.
eng::TextureId Checks(int seed) {
  std::vector<std::uint8_t> texels;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const int v = (x * 37 + y * 91 + seed * 53) % 256;
      texels.insert(texels.end(), {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(255 - v),
                                   static_cast<std::uint8_t>((v * 7) % 256), 255});
    }
  const eng::TextureId id = eng::CreateTexture({16, 16}, texels.data());
  eng::SetTextureRepeat(id, true);
  return id;
}

class StillTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    Build();
  }
  void TearDown() override {
    Restore();
    RenderTest::TearDown();
  }

  // A fresh world: the paper around the area and the area's own paper over
  // it, as in a level, lit and tiled, the outer one carrying a moving overlay.
  void Build() {
    world_.reset();  // the engine keeps one world at a time
    world_ = std::make_unique<eng::World>();
    cam_ = &TopDownCamera();
    cam_->clearColor = {0.1f, 0.2f, 0.3f, 1};
    paper_ = Checks(1);
    stain_ = Checks(2);
    outer_ = &Layer({-9, -6}, {9, 6}, 0.0f, {0.9f, 0.85f, 0.8f, 1}, {3, 2});
    inner_ = &Layer({-4, -3}, {5, 3}, 0.1f, {1, 1, 1, 1}, {2, 1.5f});
    overlay_ = std::make_shared<eng::Material>();
    overlay_->texture = stain_;
    overlay_->blend = eng::BlendMode::Alpha;
    overlay_->depthWrite = false;
    overlay_->color = {1, 1, 1, 0.7f};
    outer_->GetMaterial().overlay = overlay_;
    outer_->GetMaterial().overlayUvScale = {1.5f, 1.0f};
    // Things drawn with the layers: an opaque box over them and a clear one.
    train_ = &GroundQuad({-1, -1}, {1, 0}, {0.2f, 0.9f, 0.3f, 1}, eng::BlendMode::Opaque, 0.5f);
    GroundQuad({2, 1}, {7, 5}, {1, 0, 0, 0.5f}, eng::BlendMode::Alpha, 0.6f);
    eng::Object& sun = W().Create("sun");
    sun.GetTransform().SetEulerAngles({60, 30, 0});
    sun_ = &sun.Add<eng::Light>();
    sun_->type = eng::LightType::Directional;
    sun_->halo = false;
    sun_->color = {1.0f, 0.9f, 0.8f};
    sun_->intensity = 0.5f;
    Gfx().SetAmbient(glm::vec3(0.5f));
  }
  void Restore() {
    Gfx().Resize(kScreen);
    Gfx().SetAmbient(glm::vec3(0.6f));
  }

  eng::MeshRenderer& Layer(glm::vec2 a, glm::vec2 b, float y, glm::vec4 color, glm::vec2 tiles) {
    eng::MeshRenderer& r = GroundQuad(a, b, color, eng::BlendMode::Opaque, y);
    eng::MeshData d = r.mesh->Data();
    d.normals.assign(d.positions.size(), glm::vec3(0, 1, 0));
    for (glm::vec2& uv : d.uvs) uv *= tiles;
    r.mesh->SetData(std::move(d));
    r.GetMaterial().texture = paper_;
    r.GetMaterial().still = true;
    return r;
  }

  void SetStill(bool still) {
    outer_->GetMaterial().still = still;
    inner_->GetMaterial().still = still;
  }

  eng::PixelImage Frame() {
    Gfx().Render();
    return Gfx().ReadPixels();
  }

  // The largest channel difference between two pictures.
  static int Worst(const eng::PixelImage& a, const eng::PixelImage& b) {
    int worst = a.size == b.size ? 0 : 256;
    for (int y = 0; y < a.size.y && worst < 256; ++y)
      for (int x = 0; x < a.size.x; ++x) {
        const glm::ivec4 d = glm::abs(a.Pixel(x, y) - b.Pixel(x, y));
        worst = std::max({worst, d.x, d.y, d.z, d.w});
      }
    return worst;
  }

  eng::Camera* cam_ = nullptr;
  eng::MeshRenderer* outer_ = nullptr;
  eng::MeshRenderer* inner_ = nullptr;
  eng::MeshRenderer* train_ = nullptr;
  eng::Light* sun_ = nullptr;
  std::shared_ptr<eng::Material> overlay_;
  eng::TextureId paper_ = 0, stain_ = 0;
};

// After each change the kept frame matches the same frame drawn without
// keeping: the layers are drawn again when what they are drawn from changed,
// and only then. The overlay is mixed over an 8-bit copy, so it may round one
// step apart.
TEST_F(StillTest, KeptLayersAreDrawnAgainWhenWhatTheyShowChangesAndOnlyThen) {
  struct Case {
    std::string what;
    std::function<void()> change;
    int redraws;
  };
  const std::vector<Case> cases = {
      {"nothing", [] {}, 0},
      {"the camera moves",
       [&] {
         cam_->GetTransform().SetPosition({0.7f, 10, 0.3f});
       },
       1},
      {"the camera zooms", [&] { cam_->orthographicSize = 4.0f; }, 1},
      {"the camera's viewport",
       [&] {
         cam_->viewport = {0.1f, 0.2f, 0.7f, 0.6f};
       },
       1},
      {"the screen is resized",
       [&] {
         Gfx().Resize({240, 160});
       },
       1},
      {"the ambient light", [&] { Gfx().SetAmbient(glm::vec3(0.4f)); }, 1},
      {"the sun turns",
       [&] {
         sun_->GetTransform().SetEulerAngles({25, 30, 0});
       },
       1},
      {"the sun dims", [&] { sun_->intensity = 0.3f; }, 1},
      {"a layer moves",
       [&] {
         inner_->GetTransform().SetPosition({0.5f, 0, -0.25f});
       },
       1},
      {"a layer's triangles",
       [&] {
         eng::MeshData d = inner_->mesh->Data();
         d.positions[2].x += 1.5f;
         inner_->mesh->SetData(std::move(d));
       },
       1},
      {"a layer's colour",
       [&] {
         inner_->GetMaterial().color = {0.8f, 1, 0.9f, 1};
       },
       1},
      {"a layer's texture offset",
       [&] {
         outer_->GetMaterial().textureOffset = {0.1f, 0.05f};
       },
       1},
      {"a layer's texture scale",
       [&] {
         inner_->GetMaterial().textureScale = {1.3f, 1};
       },
       1},
      {"a layer's texture", [&] { inner_->GetMaterial().texture = stain_; }, 1},
      {"the texture's pixels",
       [&] {
         std::vector<std::uint8_t> grey(8 * 8 * 4, 90);
         eng::UpdateTexture(paper_, {8, 8}, grey.data());
       },
       1},
      {"the texture's edges", [&] { eng::SetTextureRepeat(paper_, false); }, 1},
      {"the overlay moves", [&] { overlay_->textureOffset += glm::vec2(0.13f, 0.07f); }, 0},
      {"the overlay fades", [&] { overlay_->color.w = 0.3f; }, 0},
      {"a box over the layers moves",
       [&] {
         train_->GetTransform().SetPosition({2, 0, 1});
       },
       0},
  };
  for (const Case& c : cases) {
    Build();
    const eng::PixelImage first = Frame();
    EXPECT_EQ(Gfx().Stats().stillRedraws, 1) << c.what;
    const eng::PixelImage again = Frame();
    EXPECT_EQ(Gfx().Stats().stillRedraws, 0) << c.what;
    EXPECT_EQ(Worst(first, again), 0) << c.what;
    const int calls = Gfx().Stats().drawCalls;
    c.change();
    const eng::PixelImage kept = Frame();
    EXPECT_EQ(Gfx().Stats().stillRedraws, c.redraws) << c.what;
    // Drawn again costs one draw for each layer, before the frame's own.
    if (c.what == "nothing") {
      EXPECT_EQ(Gfx().Stats().drawCalls, calls);
    }
    SetStill(false);
    const eng::PixelImage drawn = Frame();
    EXPECT_EQ(Gfx().Stats().stillRedraws, 0) << c.what;
    EXPECT_LE(Worst(kept, drawn), 1) << c.what;
    if (c.redraws) {
      EXPECT_GT(Worst(first, drawn), 20) << c.what << ": the change shows";
    }
    Restore();
  }
}

// A second camera seeing the same layers draws them as any other mesh; the
// first one's copy is neither taken over nor drawn again every frame.
TEST_F(StillTest, OnlyTheFirstCameraKeepsTheLayers) {
  eng::Object& o = W().Create("inset");
  o.GetTransform().SetPosition({3, 10, 1});
  o.GetTransform().SetEulerAngles({90, 0, 0});
  auto& inset = o.Add<eng::Camera>();
  inset.orthographicSize = 2.5f;
  inset.depth = 1;
  inset.clearFlags = eng::ClearFlags::DepthOnly;
  inset.viewport = {0.5f, 0.5f, 0.5f, 0.5f};
  Frame();
  EXPECT_EQ(Gfx().Stats().stillRedraws, 1);
  const eng::PixelImage kept = Frame();
  EXPECT_EQ(Gfx().Stats().stillRedraws, 0);
  SetStill(false);
  EXPECT_LE(Worst(kept, Frame()), 1);
}

}  // namespace
