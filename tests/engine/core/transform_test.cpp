/*
 * Checks rotation, axis setting, parenting and LookAt on transforms of objects in a World. Results
 * are compared within a small tolerance, and the awkward inputs are opposite, zero and vertical
 * directions.
 */
#include "engine/core/transform.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using eng::Object;
using eng::World;

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTest, PositiveYawTurnsForwardTowardsRight) {
  World world;
  Object& o = world.Create("o");
  o.GetTransform().SetEulerAngles({0, 90, 0});
  // A quarter turn takes forward from +z to +x, and right from +x to -z.
  ExpectNear(o.GetTransform().Forward(), {1, 0, 0});
  ExpectNear(o.GetTransform().Right(), {0, 0, -1});
}

TEST(TransformTest, EulerAnglesRoundTripAcrossTheRange) {
  const glm::vec3 cases[] = {{0, 0, 0}, {0, 180, 0}, {0, 270, 0}, {30, 45, 60}, {350, 10, 5}, {0, 359.9f, 0}};
  for (glm::vec3 e : cases) {
    const glm::vec3 back = eng::EulerFromQuat(eng::QuatFromEuler(e));
    const glm::quat a = eng::QuatFromEuler(e);
    const glm::quat b = eng::QuatFromEuler(back);
    // A quaternion and its negative are the same rotation, hence the absolute value. Rotations are
    // compared because different angle triples can describe the same one.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
  }
  ExpectNear(eng::EulerFromQuat(eng::QuatFromEuler({0, 270, 0})), {0, 270, 0}, 1e-3f);
}

TEST(TransformTest, SettingAnAxisToItsOppositeTurnsAboutTheVertical) {
  World world;
  Object& o = world.Create("o");
  o.GetTransform().SetRight({-1, 0, 0});
  // Opposite vectors leave the turning axis open; an unchanged up vector shows that the vertical
  // one was chosen.
  ExpectNear(o.GetTransform().Up(), {0, 1, 0});
  EXPECT_NEAR(o.GetTransform().EulerAngles().y, 180.0f, 1e-3f);
  o.GetTransform().SetForward({0, 0, -1});
  ExpectNear(o.GetTransform().Up(), {0, 1, 0});
  o.GetTransform().SetForward({0, 0, 0});  // ignored, no NaN
  ExpectNear(o.GetTransform().Forward(), {0, 0, -1});
  EXPECT_EQ(eng::SafeNormalize({0, 0, 0}), glm::vec3(0));
}

TEST(TransformTest, ReparentingKeepsWorldPlacementAndChildrenFollow) {
  World world;
  Object& parent = world.Create("p");
  Object& child = world.Create("c");
  parent.GetTransform().SetPosition({10, 0, 5});
  parent.GetTransform().SetEulerAngles({0, 90, 0});
  parent.GetTransform().SetLocalScale({2, 2, 2});
  child.GetTransform().SetPosition({1, 2, 3});
  child.GetTransform().SetParent(&parent.GetTransform());
  ExpectNear(child.GetTransform().Position(), {1, 2, 3});
  parent.GetTransform().SetPosition({20, 0, 5});
  // The parent moved by 10 along x, so the child goes from 1 to 11.
  ExpectNear(child.GetTransform().Position(), {11, 2, 3});
  EXPECT_EQ(parent.Find("c"), &child);
  // Under a parent scaled by 2, keeping world scale 1 takes a local scale of 0.5.
  ExpectNear(child.GetTransform().LossyScale(), {1, 1, 1});
}

TEST(TransformTest, LookAtStraightDownKeepsAUsableBasis) {
  World world;
  Object& cam = world.Create("cam");
  cam.GetTransform().SetPosition({0, 100, 0});
  // Forward becomes parallel to the vertical here, where a cross product of the two is zero and
  // normalising it would give NaN.
  cam.GetTransform().LookAt({0, 0, 0});
  ExpectNear(cam.GetTransform().Forward(), {0, -1, 0});
  EXPECT_FALSE(std::isnan(cam.GetTransform().Right().x));
}

}  // namespace
