/*
 * Checks a camera's mapping between world points and screen pixels, its visibility test, the
 * choice of main camera and the viewport rectangle. Each test builds cameras through the fixture,
 * which owns the world they live in and fixes the screen at 1280 by 800. The expected pixels
 * follow from that size, so changing it means reworking them.
 */
#include "engine/render/camera.h"

#include "engine/core/world.h"

#include <gtest/gtest.h>

namespace {

void ExpectNear(glm::vec3 a, glm::vec3 b, float tolerance, const char* what) {
  // This is the distance over all three components, so an error in depth counts as much as one in
  // pixels.
  EXPECT_LE(glm::length(a - b), tolerance)
      << what << ": (" << a.x << "," << a.y << "," << a.z << ") vs (" << b.x << "," << b.y << "," << b.z << ")";
}

class CameraTest : public ::testing::Test {
 protected:
  // The size is static, shared by all cameras rather than held by the world, so it is set again
  // before each test.
  void SetUp() override { eng::Camera::SetScreenSize({1280, 800}); }

  eng::Camera& Make(glm::vec3 position, glm::vec3 euler, bool orthographic) {
    eng::Object& o = world_.Create("camera");
    o.GetTransform().SetPosition(position);
    o.GetTransform().SetEulerAngles(euler);
    auto& cam = o.Add<eng::Camera>();
    cam.orthographic = orthographic;
    return cam;
  }

  eng::World world_;
};

TEST_F(CameraTest, TopDownOrthographicMapsGroundToScreen) {
  eng::Camera& cam = Make({0, 20, 0}, {90, 0, 0}, true);
  cam.orthographicSize = 10;
  // World +x is screen right, world +z screen up; the height is the distance.
  ExpectNear(cam.WorldToScreenPoint({0, 0, 0}), {640, 400, 20}, 1e-3f, "centre");
  // The aspect is 1280 / 800 = 1.6, so a half height of 10 gives a half width of 16, and x = 16
  // lands on pixel 1280.
  ExpectNear(cam.WorldToScreenPoint({16, 0, 0}), {1280, 400, 20}, 1e-3f, "right edge");
  ExpectNear(cam.WorldToScreenPoint({0, 0, 10}), {640, 800, 20}, 1e-3f, "top edge");
  const eng::Ray ray = cam.ScreenPointToRay({1280, 800});
  ExpectNear(ray.direction, {0, -1, 0}, 1e-5f, "looks down");
  // The ray points straight down, so going origin.y along it reaches the ground whatever height it
  // starts from.
  ExpectNear(ray.origin + ray.direction * (ray.origin.y), {16, 0, 10}, 1e-3f, "corner ray");
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
  struct Case {
    glm::vec3 position;
    glm::vec3 euler;
    bool orthographic;
  };
  const Case cameras[] = {
      {{0, 20, 0}, {90, 0, 0}, true},
      {{3, 12, -8}, {55, 20, 0}, false},
      {{-5, 2, 4}, {10, 200, 5}, false},
  };
  const glm::vec3 points[] = {{0, 0, 0}, {2, 1, 3}, {-4, 0.5f, 6}};
  for (const Case& c : cameras) {
    eng::Camera& cam = Make(c.position, c.euler, c.orthographic);
    for (glm::vec3 p : points) {
      // The z of the result carries the depth, which the way back needs; the ray below gets by
      // with x and y.
      const glm::vec3 screen = cam.WorldToScreenPoint(p);
      ExpectNear(cam.ScreenToWorldPoint(screen), p, 1e-3f, "screen to world");
      const eng::Ray ray = cam.ScreenPointToRay(glm::vec2(screen));
      // The point lies on the ray through its own screen point.
      const glm::vec3 toPoint = p - ray.origin;
      // The dot product gives the distance along the ray only if its direction has unit length.
      ExpectNear(ray.origin + ray.direction * (glm::dot(toPoint, ray.direction)), p, 1e-3f, "ray through point");
    }
    world_.DestroyImmediate(cam.GetObject());
  }
}

TEST_F(CameraTest, VisibilityFollowsTheFrustum) {
  eng::Camera& cam = Make({0, 0, -10}, {0, 0, 0}, false);
  cam.fieldOfView = 60;
  EXPECT_TRUE(cam.IsVisible({-1, -1, -1}, {1, 1, 1}));
  EXPECT_FALSE(cam.IsVisible({-1, -1, -20}, {1, 1, -15}));    // behind
  // Even at the box's far side, 11 away, the half width is about 11 * tan(30) * 1.6 = 10.2, well
  // short of 30.
  EXPECT_FALSE(cam.IsVisible({30, -1, -1}, {32, 1, 1}));      // off to the right
  EXPECT_TRUE(cam.IsVisible({5, -1, -1}, {40, 1, 1}));        // straddling the edge
  // The far distance is left at its default, so this holds only while that is below 2010.
  EXPECT_FALSE(cam.IsVisible({-1, -1, 2000}, {1, 1, 2001}));  // past the far plane
}

TEST_F(CameraTest, MainIsTheFirstScreenCameraAndGoesAwayWithIt) {
  eng::Camera& second = Make({}, {}, true);
  second.depth = 2;
  // Made last but with the lower depth, so creation order alone would give the wrong answer.
  eng::Camera& first = Make({}, {}, true);
  first.depth = 1;
  EXPECT_EQ(eng::Camera::Main(), &first);
  world_.DestroyImmediate(first.GetObject());
  EXPECT_EQ(eng::Camera::Main(), &second);
  second.SetEnabled(false);
  EXPECT_EQ(eng::Camera::Main(), nullptr);
}

TEST_F(CameraTest, ViewportLimitsThePixelsUsed) {
  eng::Camera& cam = Make({0, 20, 0}, {90, 0, 0}, true);
  // Fractions of the screen as x, y, width, height: 0.5 * 1280 = 640 and 0.5 * 800 = 400.
  cam.viewport = {0.5f, 0.0f, 0.5f, 0.5f};
  EXPECT_EQ(cam.PixelRect(), glm::ivec4(640, 0, 640, 400));
  ExpectNear(cam.WorldToScreenPoint({0, 0, 0}), {960, 200, 20}, 1e-3f, "centre of the viewport");
}

}  // namespace
