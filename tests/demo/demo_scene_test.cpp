// The engine's demo scene drawn at three window sizes, clicked through the
// real input path, and hashed twice.

#include "demo/demo_scene.h"
#include "engine/core/state_hash.h"
#include "engine/core/world.h"
#include "engine/platform/app.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct Size {
  int w, h;
};

// Builds an application without a window. The fixed step and the fixed seed take real time and
// chance out of a run, which the hash comparison at the end depends on.
std::unique_ptr<eng::App> MakeApp(Size s) {
  eng::AppOptions o;
  o.headless = true;
  o.size = {s.w, s.h};
  o.fixedStep = 1.0 / 60.0;
  o.seed = 1;
  o.dataDir = std::filesystem::temp_directory_path() / "plovik-demo-test";
  auto app = std::make_unique<eng::App>(o);
  // ASSERT_TRUE cannot be used here, as it returns without a value and this function returns one.
  EXPECT_TRUE(app->Init()) << app->Error();
  return app;
}

// The midpoint of corners 0 and 2, which works because the corners run round the rectangle and
// these two are opposite.
glm::vec2 Centre(const eng::RectTransform& rt) {
  glm::vec2 c[4];
  rt.ScreenCorners(c);
  return (c[0] + c[2]) * 0.5f;
}

// Compares red, green and blue and ignores alpha. The colour runs from 0 to 1 and is scaled to
// bytes: 0.85 becomes 216, so with a tolerance of 12 the values 204 to 228 pass.
bool Near(glm::ivec4 px, glm::vec4 colour, int tolerance = 12) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(px[i] - static_cast<int>(colour[i] * 255.0f)) > tolerance) return false;
  return true;
}

// Darkest pixel in a small column around a point (the rails are thin).
int DarkestAround(const eng::PixelImage& img, glm::vec2 p, int reach) {
  int darkest = 255;
  for (int dy = -reach; dy <= reach; ++dy) {
    // Rows past the top or bottom edge are replaced by the edge row. The column is not clamped, so
    // p.x must lie inside the image.
    const int y = std::clamp(static_cast<int>(p.y) + dy, 0, img.size.y - 1);
    // The red channel alone stands for brightness.
    darkest = std::min(darkest, img.Pixel(static_cast<int>(p.x), y).x);
  }
  return darkest;
}

class DemoSceneAtSize : public ::testing::TestWithParam<Size> {};

TEST_P(DemoSceneAtSize, DrawsTrackPanelAndButtonWhereTheyBelong) {
  const Size s = GetParam();
  auto app = MakeApp(s);
  eng::Button& button = demo::BuildDemoScene(*app);
  for (int i = 0; i < 30; ++i) app->Step(false);
  app->Step(true);
  const eng::PixelImage img = app->GetRenderer().ReadPixels();
  ASSERT_EQ(img.size, glm::ivec2(s.w, s.h));

  const glm::vec2 b = Centre(*button.GetObject().Get<eng::RectTransform>());
  EXPECT_NEAR(b.x, s.w * 0.5f, 1.0f);
  // Sampled to the left of the centre, at a distance that follows the window height: 100 pixels at
  // 800, 60 at 480 and 180 at 1440.
  EXPECT_TRUE(
      Near(img.Pixel(static_cast<int>(b.x) - 100 * s.h / 800, static_cast<int>(b.y)), {0.85f, 0.82f, 0.74f, 1}));

  const glm::vec3 mid = eng::Camera::Main()->WorldToScreenPoint({0, 0.5f, 2.5f});
  // The search reaches 20 rows up and down at a height of 800 and 36 at 1440, so a small shift of
  // the thin rail does not fail the test.
  EXPECT_LT(DarkestAround(img, {mid.x, mid.y}, s.h / 40), 110) << "no rail near the middle of the curve";
  EXPECT_TRUE(Near(img.Pixel(5, 5), {0.96f, 0.94f, 0.88f, 1}, 30)) << "paper in the corner";
}

INSTANTIATE_TEST_SUITE_P(Sizes, DemoSceneAtSize, ::testing::Values(Size{1280, 800}, Size{800, 480}, Size{2560, 1440}),
                         [](const auto& info) {
                           // Names the cases by window size, such as 1280x800, instead of by
                           // index.
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

TEST(DemoScene, ATouchOnTheButtonClicksIt) {
  auto app = MakeApp({1280, 800});
  eng::Button& button = demo::BuildDemoScene(*app);
  app->Step(true);
  const glm::vec2 b = Centre(*button.GetObject().Get<eng::RectTransform>());
  eng::InputEvent e;
  e.type = eng::InputEventType::FingerDown;
  e.finger = 0;
  // Window events count y from the top and the corners from the bottom, so y is turned over with
  // the window height.
  e.position = {b.x, 800 - b.y};
  app->Feed(e);
  // A step between press and release puts them in separate frames. The same event is fed again
  // with a new type, so the finger lifts where it went down.
  app->Step(false);
  e.type = eng::InputEventType::FingerUp;
  app->Feed(e);
  app->Step(false);
  auto* caption = button.GetObject().GetInChildren<eng::Text>();
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text, "Clicks: 1");
}

TEST(DemoScene, OneSeedAndOneScriptGiveOneHash) {
  std::uint64_t hashes[2];
  // Each pass builds and destroys its own application, so the second starts from nothing the first
  // left in its world. 120 steps are two seconds of game time.
  for (std::uint64_t& h : hashes) {
    auto app = MakeApp({1280, 800});
    demo::BuildDemoScene(*app);
    for (int i = 0; i < 120; ++i) app->Step(false);
    h = eng::HashWorld(app->GetWorld());
  }
  EXPECT_EQ(hashes[0], hashes[1]);
}

}  // namespace
