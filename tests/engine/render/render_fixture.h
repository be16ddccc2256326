#pragma once
// One hidden window and renderer shared by a suite; each test gets a fresh world.

#include "engine/core/world.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include <memory>

namespace test {

inline constexpr glm::ivec2 kScreen{320, 200};

/// Each channel within tolerance of the expected 0..255 value.
inline ::testing::AssertionResult NearColor(glm::ivec4 actual, glm::ivec4 expected, int tolerance) {
  if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), glm::ivec4(tolerance))))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "colour " << actual.x << "," << actual.y << "," << actual.z << "," << actual.w
                                       << " is not near " << expected.x << "," << expected.y << "," << expected.z << ","
                                       << expected.w;
}

class RenderTest : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    window_ = std::make_unique<eng::Window>();
    eng::WindowOptions options;
    options.size = kScreen;
    options.hidden = true;
    options.vsync = false;
    ASSERT_TRUE(window_->Open(options)) << window_->Error();
    renderer_ = std::make_unique<eng::Renderer>();
    ASSERT_TRUE(renderer_->Init(window_->DrawableSize())) << renderer_->Error();
  }
  static void TearDownTestSuite() {
    renderer_.reset();
    window_.reset();
  }

 protected:
  void SetUp() override {
    ASSERT_TRUE(renderer_) << "no renderer";
    world_ = std::make_unique<eng::World>();
  }
  void TearDown() override { world_.reset(); }

  eng::Renderer& Gfx() { return *renderer_; }
  eng::World& W() { return *world_; }

  /// A camera at height above the origin looking straight down.
  eng::Camera& TopDownCamera(float height = 10.0f, float halfHeight = 5.0f) {
    eng::Object& o = W().Create("camera");
    o.GetTransform().SetPosition({0, height, 0});
    o.GetTransform().SetEulerAngles({90, 0, 0});
    auto& cam = o.Add<eng::Camera>();
    cam.orthographicSize = halfHeight;
    cam.clearColor = {0, 0, 0, 1};
    return cam;
  }

  /// A flat unlit rectangle on the ground (y = 0) from (x0, z0) to (x1, z1).
  eng::MeshRenderer& GroundQuad(glm::vec2 a, glm::vec2 b, glm::vec4 color, eng::BlendMode blend, float y = 0) {
    eng::MeshData d;
    d.positions = {{a.x, y, a.y}, {b.x, y, a.y}, {b.x, y, b.y}, {a.x, y, b.y}};
    d.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    d.indices = {0, 1, 2, 0, 2, 3};
    auto& r = W().Create("quad").Add<eng::MeshRenderer>();
    r.mesh = std::make_shared<eng::Mesh>(std::move(d));
    r.GetMaterial().color = color;
    r.GetMaterial().blend = blend;
    return r;
  }

  /// Screen pixel of a ground point seen by TopDownCamera(10, 5).
  static glm::ivec2 PixelOf(float x, float z) {
    const float halfWidth = 5.0f * kScreen.x / kScreen.y;
    return {static_cast<int>(kScreen.x * 0.5f + x / halfWidth * kScreen.x * 0.5f),
            static_cast<int>(kScreen.y * 0.5f + z / 5.0f * kScreen.y * 0.5f)};
  }

  inline static std::unique_ptr<eng::Window> window_;
  inline static std::unique_ptr<eng::Renderer> renderer_;
  std::unique_ptr<eng::World> world_;
};

}  // namespace test
