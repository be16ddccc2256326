// The level's pictures: drawn in few batches, each picture where the level puts
// it; the ground's paper left out only where the play area's paper covers it.

#include "scenes/scenery.h"
#include "app_fixture.h"
#include "engine/core/world.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/level_data.h"

#include <cmath>

namespace {

struct Placed {
  const char* kind;
  int variant;
  glm::vec2 position;
  float yaw;
  float scale;
};

class Scenery : public scenetest::AppFixture {
 protected:
  std::vector<eng::MeshRenderer*> Renderers(const std::string& kind) {
    std::vector<eng::MeshRenderer*> out;
    for (auto* r : World().FindComponents<eng::MeshRenderer>())
      if (r->GetObject().Name() == kind) out.push_back(r);
    return out;
  }
  /// The corners of the picture drawn around this point, from whichever batch holds it.
  std::vector<glm::vec3> CornersNear(const eng::MeshRenderer& r, glm::vec2 at, float within) {
    std::vector<glm::vec3> out;
    const glm::mat4& model = r.GetTransform().LocalToWorld();
    for (glm::vec3 p : r.mesh->Data().positions) {
      const glm::vec3 w(model * glm::vec4(p, 1));
      if (glm::length(glm::vec2(w.x, w.z) - at) < within) out.push_back(w);
    }
    return out;
  }
};

TEST_F(Scenery, PicturesShareOneMeshAndMaterialPerPicture) {
  scenes::LevelData level;
  level.surfaceHeight = -12;
  const Placed placed[] = {
      {"tree", 1, {0, 0}, 0, 1},    {"tree", 1, {100, 0}, 45, 1},   {"tree", 2, {0, 100}, 0, 2},
      {"bush", 1, {-100, 0}, 0, 1}, {"house", 3, {0, -100}, 90, 1}, {"tree", 1, {200, 0}, 0, 1},
  };
  for (const Placed& p : placed) level.scenery.push_back({p.kind, p.variant, p.position, p.yaw, p.scale, {}});
  scenes::AddScenery(World(), level);

  const auto trees = Renderers("tree");
  ASSERT_EQ(trees.size(), 2u);  // two tree pictures
  ASSERT_EQ(Renderers("bush").size(), 1u);
  ASSERT_EQ(Renderers("house").size(), 1u);
  ASSERT_NE(trees[0]->mesh, nullptr);
  EXPECT_EQ(trees[0]->mesh->Data().positions.size(), 12u);  // three of the first picture
  EXPECT_EQ(trees[0]->mesh->Data().indices.size(), 18u);
  EXPECT_EQ(trees[0]->materials.size(), 1u);
  // Bushes are drawn from the first tree picture but stay apart, for their zoom.
  EXPECT_EQ(Renderers("bush")[0]->GetMaterial().texture, trees[0]->GetMaterial().texture);

  // Each picture at its place, turned and sized as the level says, on the surface.
  struct Expect {
    const eng::MeshRenderer* r;
    glm::vec2 at;
    float reach;  // farthest corner along x from the centre
  };
  const float half = 11;
  const Expect expects[] = {
      {trees[0], {0, 0}, half},
      {trees[0], {100, 0}, half * std::sqrt(2.0f)},
      {trees[0], {200, 0}, half},
      {trees[1], {0, 100}, 2 * half},
      {Renderers("bush")[0], {-100, 0}, 3},  // half of a 12-unit bush picture
      {Renderers("house")[0], {0, -100}, 14},
  };
  for (const Expect& e : expects) {
    const auto corners = CornersNear(*e.r, e.at, 40);
    ASSERT_EQ(corners.size(), 4u) << e.at.x << "," << e.at.y;
    float reach = 0;
    for (glm::vec3 c : corners) {
      reach = std::max(reach, std::abs(c.x - e.at.x));
      EXPECT_NEAR(c.y, level.surfaceHeight, 0.1f);
    }
    EXPECT_NEAR(reach, e.reach, 1e-3f) << e.at.x << "," << e.at.y;
  }
}

/// Winding number of the outline around p: nonzero inside.
int Winding(glm::vec2 p, const std::vector<glm::vec2>& outline) {
  int w = 0;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    const float side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
    if (a.y <= p.y && b.y > p.y && side > 0) ++w;
    if (a.y > p.y && b.y <= p.y && side < 0) --w;
  }
  return w;
}

bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  const auto side = [](glm::vec2 o, glm::vec2 q, glm::vec2 r) {
    return (q.x - o.x) * (r.y - o.y) - (q.y - o.y) * (r.x - o.x);
  };
  const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
  return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

struct Outline {
  const char* name;
  std::vector<glm::vec2> corners;
  bool hole;  // whether any of the ground is left out
};

const Outline kOutlines[] = {
    {"rectangle", {{-300, -150}, {300, -150}, {300, 150}, {-300, 150}}, true},
    {"clockwise L", {{0, 0}, {0, 200}, {120, 200}, {120, 120}, {200, 120}, {200, 0}}, true},
    // The box grows from the middle of the outline's own box, which here is outside.
    {"U", {{0, 0}, {300, 0}, {300, 200}, {200, 200}, {200, 60}, {100, 60}, {100, 200}, {0, 200}}, false},
    {"triangle", {{0, 0}, {400, 0}, {200, 300}}, true},
    {"sliver", {{0, 0}, {400, 0}, {400, 3}, {0, 3}}, false},
};

TEST_F(Scenery, GroundIsLeftOutOnlyUnderThePlayArea) {
  for (const Outline& o : kOutlines) {
    SCOPED_TRACE(o.name);
    const scenes::GroundBox box = scenes::BoxInside(o.corners, 2);
    EXPECT_EQ(!box.Empty(), o.hole);
    scenes::LevelData level;
    level.area = o.corners;
    scenes::AddGround(World(), level);
    const auto grounds = Renderers("Ground");
    ASSERT_EQ(grounds.size(), 1u);
    const eng::MeshData& d = grounds[0]->mesh->Data();
    const glm::mat4& model = grounds[0]->GetTransform().LocalToWorld();
    std::vector<glm::vec2> at;
    for (glm::vec3 p : d.positions) {
      const glm::vec3 w(model * glm::vec4(p, 1));
      at.push_back({w.x, w.z});
    }
    // Every point the ground leaves bare lies inside the play area.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (glm::vec2 c : o.corners) {
      lo = glm::min(lo, c);
      hi = glm::max(hi, c);
    }
    int bare = 0;
    for (float z = lo.y - 10.5f; z < hi.y + 10; z += 2)
      for (float x = lo.x - 10.5f; x < hi.x + 10; x += 2) {
        const glm::vec2 p(x, z);
        bool covered = false;
        for (std::size_t i = 0; i + 2 < d.indices.size() && !covered; i += 3)
          covered = InTriangle(p, at[d.indices[i]], at[d.indices[i + 1]], at[d.indices[i + 2]]);
        if (covered) continue;
        ++bare;
        EXPECT_NE(Winding(p, o.corners), 0) << x << "," << z;
      }
    EXPECT_EQ(bare > 0, o.hole);
    World().DestroyImmediate(grounds[0]->GetObject());
  }
}

TEST(GroundQuad, AHoleKeepsThePaperWhereItWas) {
  const glm::vec2 size(500, 300);
  const eng::MeshData whole = scenes::GroundQuad(size, 96);
  const eng::MeshData holed = scenes::GroundQuad(size, 96, {{-100, -50}, {120, 80}});
  // The whole quad's uv is affine in x and z: u from its corners 0 and 1, v from 0 and 3.
  const auto uvAt = [&](glm::vec3 p) {
    const glm::vec3 o = whole.positions[0];
    const float s = (p.x - o.x) / (whole.positions[1].x - o.x);
    const float t = (p.z - o.z) / (whole.positions[3].z - o.z);
    return whole.uvs[0] + s * (whole.uvs[1] - whole.uvs[0]) + t * (whole.uvs[3] - whole.uvs[0]);
  };
  ASSERT_EQ(holed.uvs.size(), holed.positions.size());
  for (std::size_t i = 0; i < holed.positions.size(); ++i) {
    EXPECT_NEAR(holed.uvs[i].x, uvAt(holed.positions[i]).x, 1e-4f);
    EXPECT_NEAR(holed.uvs[i].y, uvAt(holed.positions[i]).y, 1e-4f);
  }
  // Facing up like the whole quad, and covering its area less the hole's.
  float area = 0;
  for (std::size_t i = 0; i + 2 < holed.indices.size(); i += 3) {
    const glm::vec3 a = holed.positions[holed.indices[i]], b = holed.positions[holed.indices[i + 1]],
                    c = holed.positions[holed.indices[i + 2]];
    const glm::vec3 n = glm::cross(b - a, c - a);
    EXPECT_GT(n.y, 0);
    area += 0.5f * n.y;
  }
  EXPECT_NEAR(area, size.x * size.y - 220 * 130, 1.0f);
  const glm::vec3 n0 = glm::cross(whole.positions[whole.indices[1]] - whole.positions[whole.indices[0]],
                                  whole.positions[whole.indices[2]] - whole.positions[whole.indices[0]]);
  EXPECT_GT(n0.y, 0);
  // A hole reaching past the edge is cut at it; an empty one leaves the quad whole.
  EXPECT_EQ(scenes::GroundQuad(size, 96, {{-400, -50}, {0, 50}}).indices.size(), 8u * 6u);
  EXPECT_EQ(scenes::GroundQuad(size, 96, {{10, 10}, {10, 40}}).indices, whole.indices);
}

}  // namespace
