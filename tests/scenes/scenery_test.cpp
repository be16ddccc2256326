// The level's pictures: drawn in few batches, each picture where the level puts it.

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

}  // namespace
