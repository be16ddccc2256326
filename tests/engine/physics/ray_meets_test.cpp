// The quick answers for vertical rays (a mesh's triangle grid, a collider's
// column test) against the exact ray test they stand in for.
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/triangle_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using eng::MeshCollider;
using eng::Object;
using eng::Ray;
using eng::RayHit;

// A concave outline at height 2, cut into long thin triangles as the play
// area's ear clipping cuts it: a comb with three teeth.
eng::MeshData Comb() {
  eng::MeshData m;
  m.positions = {{0, 2, 0},   {90, 2, 0},  {90, 2, 20}, {70, 2, 20}, {70, 2, 60}, {55, 2, 60}, {55, 2, 20},
                 {35, 2, 20}, {35, 2, 60}, {20, 2, 60}, {20, 2, 20}, {0, 2, 20},  {10, 2, 70}};
  // Wound either way (the exact test meets a triangle from either side), and
  // one of no area along the base's top edge.
  m.indices = {0, 1, 2, 0, 2, 11, 11, 2, 3, 3, 4, 5, 3, 5, 6, 7, 8, 9, 7, 9, 10, 11, 10, 9, 11, 9, 12};
  return m;
}

// A tilted sliver too, where the ray meets the plane at a slant.
eng::MeshData Slope() {
  eng::MeshData m;
  m.positions = {{100, 0, 0}, {140, 30, 0}, {140, 30, 3}, {100, 0, 40}};
  m.indices = {0, 1, 2, 0, 2, 3};
  return m;
}

eng::MeshData Joined(const eng::MeshData& a, const eng::MeshData& b) {
  eng::MeshData m = a;
  const auto base = static_cast<std::uint32_t>(m.positions.size());
  m.positions.insert(m.positions.end(), b.positions.begin(), b.positions.end());
  for (std::uint32_t i : b.indices) m.indices.push_back(base + i);
  return m;
}

// Vertical rays through every corner, along every edge (on it, and a hair
// to either side), through the middles, and over a lattice around it all,
// from above and from below, long and stopping just short of or just past
// the surface; and a few slanted ones, which go to the exact test.
std::vector<Ray> RaysOver(const eng::MeshData& mesh, glm::vec3 offset, std::vector<float>& lengths) {
  std::vector<Ray> rays;
  auto down = [&](float x, float z, float over, float length) {
    rays.push_back({{x, over, z}, {0, -1, 0}});
    lengths.push_back(length);
  };
  std::vector<glm::vec2> spots;
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    for (int k = 0; k < 3; ++k) {
      const glm::vec3 a = mesh.positions[mesh.indices[i + k]] + offset;
      const glm::vec3 b = mesh.positions[mesh.indices[i + (k + 1) % 3]] + offset;
      const glm::vec2 d = glm::normalize(glm::vec2(b.z - a.z, a.x - b.x));  // across the edge
      for (float along : {0.0f, 0.25f, 0.5f, 1.0f / 3}) {
        const glm::vec2 on = glm::vec2(a.x, a.z) + (glm::vec2(b.x, b.z) - glm::vec2(a.x, a.z)) * along;
        for (float off : {0.0f, 1e-6f, -1e-6f, 1e-4f, -1e-4f, 1e-2f, -1e-2f, 0.2f, -0.2f})
          spots.push_back(on + d * off);
      }
    }
  }
  for (float x = -5; x <= 150; x += 2.5f)
    for (float z = -5; z <= 75; z += 2.5f) spots.push_back({x + offset.x, z + offset.z});
  for (glm::vec2 s : spots) {
    down(s.x, s.y, offset.y + 40, 100);
    down(s.x, s.y, offset.y + 40, 38 - 1e-4f);  // stops just over the comb
    down(s.x, s.y, offset.y + 40, 38 + 1e-4f);
    rays.push_back({{s.x, offset.y - 30, s.y}, {0, 1, 0}});  // from below
    lengths.push_back(100);
  }
  for (glm::vec3 dir : {glm::vec3(0.3f, -1, 0.1f), glm::vec3(0, -1, 1e-3f)}) {
    rays.push_back({{40 + offset.x, offset.y + 40, 10 + offset.z}, dir});
    lengths.push_back(100);
  }
  return rays;
}

class RayMeetsTest : public ::testing::Test {
 protected:
  eng::World world;

  // Every ray answered alike by both tests; returns how many met the mesh.
  int ExpectSameAsRaycast(MeshCollider& mesh, glm::vec3 offset) {
    std::vector<float> lengths;
    const std::vector<Ray> rays = RaysOver(mesh.Mesh(), offset, lengths);
    int met = 0;
    for (std::size_t i = 0; i < rays.size(); ++i) {
      RayHit hit;
      const bool exact = mesh.Raycast(rays[i], hit, lengths[i]);
      EXPECT_EQ(mesh.RayMeets(rays[i], lengths[i]), exact)
          << "ray " << i << " at " << rays[i].origin.x << " " << rays[i].origin.y << " " << rays[i].origin.z
          << " length " << lengths[i];
      met += exact ? 1 : 0;
    }
    return met;
  }
};

TEST_F(RayMeetsTest, AgreesWithTheExactTestAtCornersEdgesAndEnds) {
  Object& ground = world.Create("ground");
  auto& mesh = ground.Add<MeshCollider>();
  mesh.SetMesh(Joined(Comb(), Slope()));
  const int met = ExpectSameAsRaycast(mesh, glm::vec3(0.0f));
  EXPECT_GT(met, 500);  // a fair share of the rays do meet it

  // And where the answer is plain the grid gives it alone.
  eng::TriangleGrid grid;
  std::vector<glm::dvec3> corners;
  const eng::MeshData comb = Comb();
  for (std::uint32_t i : comb.indices) corners.emplace_back(comb.positions[i]);
  grid.Build(corners);
  EXPECT_EQ(grid.VerticalRay(45, 15, 40, -60), eng::TriangleGrid::Answer::Hit);
  EXPECT_EQ(grid.VerticalRay(45, 40, 40, -60), eng::TriangleGrid::Answer::Miss);    // between two teeth
  EXPECT_EQ(grid.VerticalRay(45, 15, 40, 2.5), eng::TriangleGrid::Answer::Miss);    // stops short
  EXPECT_EQ(grid.VerticalRay(45, 15, -1, -60), eng::TriangleGrid::Answer::Miss);    // starts under it
  EXPECT_EQ(grid.VerticalRay(300, 10, 40, -60), eng::TriangleGrid::Answer::Miss);   // far off
  EXPECT_EQ(grid.VerticalRay(30, 20, 40, -60), eng::TriangleGrid::Answer::Unsure);  // on an edge
  EXPECT_EQ(grid.VerticalRay(90, 0, 40, -60), eng::TriangleGrid::Answer::Unsure);   // on a corner
  EXPECT_EQ(grid.VerticalRay(45, 15, 40, 2), eng::TriangleGrid::Answer::Unsure);    // ends on it
  EXPECT_LT(grid.CandidatesAt(45, 15), comb.indices.size() / 3);                    // not every triangle is tried
}

TEST_F(RayMeetsTest, FollowsAMovedTurnedScaledAndReplacedMesh) {
  Object& ground = world.Create("ground");
  auto& mesh = ground.Add<MeshCollider>();
  mesh.SetMesh(Comb());
  const Ray overTooth{{62, 40, 40}, {0, -1, 0}};
  EXPECT_TRUE(mesh.RayMeets(overTooth, 100));

  ground.GetTransform().SetPosition({300, -5, 20});
  EXPECT_FALSE(mesh.RayMeets(overTooth, 100));
  EXPECT_TRUE(mesh.RayMeets({{362, 40, 60}, {0, -1, 0}}, 100));
  ExpectSameAsRaycast(mesh, {300, -5, 20});

  // Turned a quarter about the vertical and doubled: the tooth at x 62 now
  // lies at z -124 from the origin.
  ground.GetTransform().SetPosition({0, 0, 0});
  ground.GetTransform().SetEulerAngles({0, 90, 0});
  ground.GetTransform().SetLocalScale({2, 1, 2});
  EXPECT_FALSE(mesh.RayMeets(overTooth, 100));
  EXPECT_TRUE(mesh.RayMeets({{80, 40, -124}, {0, -1, 0}}, 100));
  for (float x = -10; x <= 150; x += 3.7f)
    for (float z = -190; z <= 10; z += 3.3f) {
      RayHit hit;
      const Ray ray{{x, 40, z}, {0, -1, 0}};
      EXPECT_EQ(mesh.RayMeets(ray, 100), mesh.Raycast(ray, hit, 100)) << x << " " << z;
    }

  // A new mesh in place of the old.
  ground.GetTransform().SetEulerAngles({0, 0, 0});
  ground.GetTransform().SetLocalScale({1, 1, 1});
  mesh.SetMesh(Slope());
  EXPECT_FALSE(mesh.RayMeets(overTooth, 100));
  EXPECT_TRUE(mesh.RayMeets({{120, 40, 10}, {0, -1, 0}}, 100));
  ExpectSameAsRaycast(mesh, glm::vec3(0.0f));
  mesh.SetMesh({});
  EXPECT_FALSE(mesh.RayMeets({{120, 40, 10}, {0, -1, 0}}, 100));
}

// A turned box: a column the test rules out holds no vertical ray that
// meets the box, and one over the box is not ruled out.
TEST_F(RayMeetsTest, ColumnBesideABoxHoldsNoRayThatMeetsIt) {
  Object& o = world.Create("shed");
  o.GetTransform().SetPosition({40, 0, -10});
  o.GetTransform().SetEulerAngles({0, 30, 0});
  auto& box = o.Add<eng::BoxCollider>();
  box.SetSize({10, 4, 20});
  EXPECT_TRUE(box.ColumnMayMeet(39, 41, -11, -9));
  EXPECT_TRUE(box.ColumnMayMeet(0, 100, -100, 100));
  int ruledOut = 0;
  for (float x0 = 10; x0 < 70; x0 += 1.5f)
    for (float z0 = -40; z0 < 20; z0 += 1.5f) {
      const float x1 = x0 + 3, z1 = z0 + 2;
      if (box.ColumnMayMeet(x0, x1, z0, z1)) continue;
      ++ruledOut;
      for (float x = x0; x <= x1; x += 0.5f)
        for (float z = z0; z <= z1; z += 0.5f) {
          RayHit hit;
          EXPECT_FALSE(box.Raycast({{x, 25, z}, {0, -1, 0}}, hit, 100)) << x << " " << z;
        }
    }
  EXPECT_GT(ruledOut, 100);
  // Moved onto a column that was clear, it is no longer ruled out there.
  EXPECT_FALSE(box.ColumnMayMeet(-30, -20, 50, 60));
  o.GetTransform().SetPosition({-25, 0, 55});
  EXPECT_TRUE(box.ColumnMayMeet(-30, -20, 50, 60));
}

}  // namespace
