#include "engine/spline/extruder.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using eng::ControlPoint;
using eng::CrossSection;
using eng::ExtrudeOptions;
using eng::MeshData;
using eng::Spline;

// A flat strip 2 wide, facing up, u from 0 to 1.
CrossSection Strip() {
  CrossSection c;
  c.vertices = {{{-1, 0}, {0, 1}, 0}, {{1, 0}, {0, 1}, 1}};
  return c;
}

// Two separate rails, each an upright box side pair with hard edges.
CrossSection Rails() {
  CrossSection c;
  for (float x : {-1.0f, 1.0f}) {
    auto base = static_cast<std::uint32_t>(c.vertices.size());
    c.vertices.push_back({{x - 0.1f, 0.3f}, {0, 1}, 0});
    c.vertices.push_back({{x + 0.1f, 0.3f}, {0, 1}, 1});
    c.vertices.push_back({{x + 0.1f, 0.3f}, {1, 0}, 0});
    c.vertices.push_back({{x + 0.1f, 0.0f}, {1, 0}, 1});
    c.edges.emplace_back(base, base + 1);
    c.edges.emplace_back(base + 3, base + 2);  // given backwards: winding must still face out
  }
  return c;
}

void MakeQuarter(Spline& s, float r) {
  float h = 0.5523f * r;
  s.Append(ControlPoint{.position = {r, 0, 0}, .outHandle = {0, 0, h}});
  s.Append(ControlPoint{.position = {0, 0, r}, .inHandle = {h, 0, 0}});
}

// Every triangle faces the side its vertex normals point to.
void ExpectWindingMatchesNormals(const MeshData& m) {
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    glm::vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
    glm::vec3 face = glm::cross(b - a, c - a);
    if (glm::length(face) < 1e-6f) continue;
    EXPECT_GT(glm::dot(face, m.normals[m.indices[i]]), 0) << i;
  }
}

TEST(Extrude, StripAlongAQuarterCircle) {
  Spline s;
  MakeQuarter(s, 10);
  MeshData m;
  ExtrudeOptions o{.vTiling = 0.5f, .ringSpacing = 1, .minRings = 4};
  eng::Extrude(s, Strip(), o, m);
  int rings = static_cast<int>(std::ceil(s.Length()));  // 16 rings steps of under 1 unit
  ASSERT_EQ(m.positions.size(), static_cast<std::size_t>((rings + 1) * 2));
  EXPECT_EQ(m.indices.size(), static_cast<std::size_t>(rings * 6));
  ASSERT_EQ(m.normals.size(), m.positions.size());
  ASSERT_EQ(m.uvs.size(), m.positions.size());
  for (std::size_t i = 0; i < m.positions.size(); ++i) {
    EXPECT_NEAR(glm::length(m.normals[i]), 1, 1e-5f);
    EXPECT_NEAR(m.normals[i].y, 1, 1e-5f);  // upright
    EXPECT_NEAR(m.positions[i].y, 0, 1e-5f);
    float r = glm::length(m.positions[i]);  // the strip spans radii 9..11
    EXPECT_TRUE(std::abs(r - 9) < 0.01f || std::abs(r - 11) < 0.01f) << r;
  }
  EXPECT_NEAR(m.uvs.back().y, s.Length() * 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(m.uvs.front().y, 0.0f);
  // Section x runs to the curve's right: +x while the curve heads along +z.
  EXPECT_NEAR(glm::distance(m.positions[1], glm::vec3(11, 0, 0)), 0, 1e-4f);
  glm::vec3 lo, hi;
  m.Bounds(lo, hi);
  EXPECT_NEAR(lo.x, 0, 1e-3f);
  EXPECT_NEAR(hi.x, 11, 1e-3f);
  EXPECT_NEAR(hi.z, 11, 1e-3f);
  ExpectWindingMatchesNormals(m);
}

// Merging straight stretches keeps a bend's rings as they were, cuts a
// straight to its two ends, and leaves only rings the full mesh has.
TEST(Extrude, MergingStraightStretchesKeepsBendsAndEnds) {
  const auto rings = [](const MeshData& m) { return m.positions.size() / 2; };
  const auto extrude = [](const Spline& s, bool merge) {
    MeshData m;
    eng::Extrude(s, Strip(), {.vTiling = 0.5f, .ringSpacing = 1, .minRings = 4, .mergeStraight = merge}, m);
    return m;
  };
  Spline straight;
  straight.Append(ControlPoint{.position = {0, 0, 0}, .outHandle = {0, 0, 4}});
  straight.Append(ControlPoint{.position = {0, 0, 12}, .inHandle = {0, 0, -4}});
  const MeshData line = extrude(straight, true);
  ASSERT_EQ(rings(line), 2u);
  EXPECT_EQ(line.indices.size(), 6u);
  EXPECT_NEAR(line.positions[2].z, 12, 1e-3f);
  EXPECT_NEAR(line.uvs[2].y, 6, 1e-3f);

  Spline bend;
  MakeQuarter(bend, 10);
  const MeshData bent = extrude(bend, true), bentFull = extrude(bend, false);
  ASSERT_EQ(bent.positions.size(), bentFull.positions.size());
  for (std::size_t i = 0; i < bent.positions.size(); ++i) EXPECT_EQ(bent.positions[i], bentFull.positions[i]) << i;

  // A straight run into the bend: fewer rings, each one of the full mesh's.
  Spline both;
  both.Append(ControlPoint{.position = {30, 0, -20}, .outHandle = {0, 0, 6}});
  both.Append(ControlPoint{.position = {30, 0, 0}, .inHandle = {0, 0, -6}, .outHandle = {0, 0, 5.523f}});
  both.Append(ControlPoint{.position = {20, 0, 10}, .inHandle = {5.523f, 0, 0}});
  const MeshData merged = extrude(both, true), full = extrude(both, false);
  EXPECT_LT(rings(merged), rings(full) - 10);
  EXPECT_GT(rings(merged), 6u);
  EXPECT_EQ(merged.indices.size(), (rings(merged) - 1) * 6);
  for (std::size_t i = 0; i < merged.positions.size(); ++i) {
    bool found = false;
    for (std::size_t j = 0; j < full.positions.size() && !found; ++j)
      found = merged.positions[i] == full.positions[j] && merged.uvs[i] == full.uvs[j];
    EXPECT_TRUE(found) << i;
  }
  EXPECT_EQ(merged.positions.back(), full.positions.back());
  ExpectWindingMatchesNormals(merged);
}

TEST(Extrude, PartialRangeAndSeparateEdges) {
  Spline s;
  s.Append(ControlPoint{.position = {0, 0, 0}, .outHandle = {0, 0, 10}});
  s.Append(ControlPoint{.position = {0, 0, 20}, .inHandle = {0, 0, -10}});
  MeshData m;
  eng::Extrude(s, Rails(), {.to = 0.25f, .ringSpacing = 1, .minRings = 2}, m);
  EXPECT_EQ(m.positions.size(), 6u * 8u);
  EXPECT_EQ(m.indices.size(), 4u * 5u * 6u);
  glm::vec3 lo, hi;
  m.Bounds(lo, hi);
  EXPECT_NEAR(hi.z, 5, 1e-4f);
  EXPECT_NEAR(lo.z, 0, 1e-4f);
  EXPECT_NEAR(lo.x, -1.1f, 1e-5f);
  EXPECT_NEAR(hi.y, 0.3f, 1e-5f);
  ExpectWindingMatchesNormals(m);
}

TEST(Extrude, DegenerateInputsGiveAnEmptyOrFiniteMesh) {
  Spline empty, one, zeroHandles, point, straight;
  one.Append(glm::vec3(1, 0, 0));
  zeroHandles.Append(glm::vec3(0, 0, 0));
  zeroHandles.Append(glm::vec3(10, 0, 5));
  point.Append(glm::vec3(2, 0, 2));
  point.Append(glm::vec3(2, 0, 2));
  straight.Append(glm::vec3(0, 0, 0));
  straight.Append(glm::vec3(0, 0, 16));
  MeshData m;
  for (const Spline* s : {&empty, &one, &point}) {
    eng::Extrude(*s, Strip(), {}, m);
    EXPECT_TRUE(m.Empty());
  }
  eng::Extrude(straight, Strip(), {.to = 0}, m);
  EXPECT_TRUE(m.Empty());
  eng::Extrude(straight, Strip(), {.to = std::nanf("")}, m);
  EXPECT_TRUE(m.Empty());
  eng::Extrude(straight, CrossSection{}, {}, m);
  EXPECT_TRUE(m.Empty());
  eng::Extrude(zeroHandles, Strip(), {.ringSpacing = 0}, m);
  ASSERT_FALSE(m.Empty());
  for (std::size_t i = 0; i < m.positions.size(); ++i) {
    EXPECT_TRUE(std::isfinite(m.positions[i].x + m.positions[i].y + m.positions[i].z));
    EXPECT_NEAR(glm::length(m.normals[i]), 1, 1e-5f);
  }
}

class ExtruderTest : public ::testing::Test {
 protected:
  eng::World world;
  eng::Object& obj = world.Create("rail");
  eng::SplineComponent& spline = obj.Add<eng::SplineComponent>();
  eng::SplineExtruder* extruder = nullptr;

  void SetUp() override {
    spline.GetSpline().Append(ControlPoint{.position = {0, 0, 0}, .outHandle = {0, 0, 5}});
    spline.GetSpline().Append(ControlPoint{.position = {0, 0, 10}, .inHandle = {0, 0, -5}});
    eng::World::Assembly assembly(world);
    extruder = &obj.Add<eng::SplineExtruder>();
    extruder->SetSection(Strip());
  }
  float MeshEnd() const {
    glm::vec3 lo, hi;
    extruder->Mesh().Bounds(lo, hi);
    return hi.z;
  }
};

// A refresh with every point as it was keeps the curve's version and the
// mesh; a point set to the same place counts as no change, one moved by the
// least float step or a new sample spacing does.
TEST_F(ExtruderTest, RefreshWithoutChangeKeepsTheMesh) {
  eng::Spline& s = spline.GetSpline();
  int heard = 0;
  eng::Tracked listener;
  s.SubscribeRefresh(listener, [&] { ++heard; });
  const auto mesh = extruder->MeshVersion();
  const auto curve = s.Version();

  s.Refresh();
  s.EditPoint(1).position = {0, 0, 10};
  s.Refresh();
  EXPECT_EQ(heard, 2);  // told every time
  EXPECT_EQ(s.Version(), curve);
  EXPECT_EQ(extruder->MeshVersion(), mesh);

  s.EditPoint(1).position = {0, 0, std::nextafter(10.0f, 11.0f)};
  s.Refresh();
  EXPECT_NE(s.Version(), curve);
  EXPECT_GT(extruder->MeshVersion(), mesh);

  const auto beforeSpacing = s.Version();
  const std::size_t samples = s.SamplePoints().size();
  s.SetSampleSpacing(0.5f);
  s.Refresh();
  EXPECT_NE(s.Version(), beforeSpacing);
  EXPECT_GT(s.SamplePoints().size(), samples);
}

TEST_F(ExtruderTest, RebuildsOnRefreshOnToAndOnRequest) {
  ASSERT_TRUE(extruder->HasMesh());
  EXPECT_NEAR(MeshEnd(), 10, 1e-4f);
  auto version = extruder->MeshVersion();

  spline.GetSpline().EditPoint(1).position = {0, 0, 20};
  world.RunFrame();
  EXPECT_NEAR(MeshEnd(), 10, 1e-4f);  // not live: waits for Refresh
  spline.GetSpline().Refresh();
  EXPECT_NEAR(MeshEnd(), 20, 1e-4f);  // synchronous
  EXPECT_GT(extruder->MeshVersion(), version);

  extruder->SetTo(0.5f);
  EXPECT_NEAR(MeshEnd(), 10, 1e-3f);
  extruder->SetTo(0);
  EXPECT_FALSE(extruder->HasMesh());
  extruder->SetTo(1);

  extruder->SetGeneratorEnabled(false);
  spline.GetSpline().EditPoint(1).position = {0, 0, 30};
  spline.GetSpline().Refresh();
  EXPECT_NEAR(MeshEnd(), 20, 1e-4f);
  extruder->Rebuild();
  EXPECT_NEAR(MeshEnd(), 30, 1e-4f);
}

TEST_F(ExtruderTest, LiveSplineUpdatesTheMeshEachFrame) {
  spline.GetSpline().SetLiveUpdate(true);
  spline.GetSpline().EditPoint(1).position = {0, 0, 14};
  world.RunFrame();
  EXPECT_NEAR(MeshEnd(), 14, 1e-4f);
}

// A refresh before the frame's tick may leave the mesh to be built later;
// whenever it is read or drawn, it is the mesh of the curve as refreshed,
// not of edits made since, and the renderer has it once the frame is over.
TEST_F(ExtruderTest, AMeshBuiltAfterItsRefreshIsTheRefreshedCurves) {
  auto& renderer = obj.Add<eng::MeshRenderer>();
  extruder->Rebuild();  // hands the mesh to the renderer
  eng::Spline& s = spline.GetSpline();
  auto drawnEnd = [&] {
    glm::vec3 lo, hi;
    renderer.mesh->Data().Bounds(lo, hi);
    return hi.z;
  };
  auto frame = [&] {
    eng::Clock::Get().BeginFrame(1.0 / 60);
    world.RunFrame();
  };
  frame();
  ASSERT_TRUE(renderer.mesh);
  EXPECT_NEAR(drawnEnd(), 10, 1e-4f);

  // Not live: an edit after the refresh waits for the next one.
  eng::Clock::Get().BeginFrame(1.0 / 60);
  s.EditPoint(1).position = {0, 0, 20};
  s.Refresh();
  s.EditPoint(1).position = {0, 0, 30};
  world.RunFrame();
  EXPECT_NEAR(drawnEnd(), 20, 1e-4f);
  EXPECT_NEAR(MeshEnd(), 20, 1e-4f);

  // Live: the queries see the later edit at once, the mesh still does not.
  s.SetLiveUpdate(true);
  frame();
  eng::Clock::Get().BeginFrame(1.0 / 60);
  s.EditPoint(1).position = {0, 0, 14};
  s.Refresh();
  s.EditPoint(1).position = {0, 0, 16};
  s.Refresh();
  s.EditPoint(1).position = {0, 0, 18};
  EXPECT_NEAR(s.PositionAt(1).z, 18, 1e-4f);
  EXPECT_NEAR(MeshEnd(), 16, 1e-4f);
  EXPECT_NEAR(drawnEnd(), 16, 1e-4f);
  s.Refresh();
  s.EditPoint(1).position = {0, 0, 12};
  s.Refresh();
  extruder->SetTo(0.5f);  // settings changed after a refresh apply to its curve
  EXPECT_NEAR(MeshEnd(), 6, 1e-3f);
  s.EditPoint(1).position = {0, 0, 22};
  s.Refresh();
  world.RunFrame();
  EXPECT_NEAR(drawnEnd(), 11, 1e-3f);
  EXPECT_NEAR(MeshEnd(), 11, 1e-3f);

  // After the frame's tick nothing would build an owed mesh before drawing:
  // a refresh then builds at once.
  s.EditPoint(1).position = {0, 0, 26};
  s.Refresh();
  EXPECT_NEAR(drawnEnd(), 13, 1e-3f);
}

TEST_F(ExtruderTest, CopyOutlivesTheGenerator) {
  MeshData copy = extruder->CopyMesh();
  std::size_t count = copy.positions.size();
  EXPECT_GT(count, 0u);
  world.DestroyImmediate(obj);
  EXPECT_EQ(copy.positions.size(), count);
  EXPECT_EQ(copy.indices.size(), copy.positions.size() / 2 * 6 - 6);
}

TEST_F(ExtruderTest, RefreshAfterTheExtruderIsGoneIsSafe) {
  world.DestroyImmediate(*extruder);
  spline.GetSpline().Refresh();
  EXPECT_TRUE(spline.GetSpline().Initialised());
}

}  // namespace
