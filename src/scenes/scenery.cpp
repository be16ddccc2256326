#include "scenes/scenery.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/assets.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace scenes {
namespace {

constexpr float kGroundMargin = 2400;  // paper beyond the play area, each side, past the widest zoom
constexpr float kPaperTile = 96;       // world units per paper texture
constexpr float kFieldTile = 48;
constexpr float kRiverWidth = 26;
constexpr float kRiverTile = 52;
constexpr float kSceneryLift = 0.05f;  // scenery is drawn on the play area, under the track
constexpr float kGroundDepth = 0.6f;
constexpr glm::vec4 kOutsideTint{0.90f, 0.88f, 0.82f, 1};
/// How far inside the play area's edge the ground's hole stays, so the play
/// area's paper always covers the hole's rim.
constexpr float kHoleInset = 2;
/// Shrinking the box that must fit inside an outline, a step at a time.
constexpr int kBoxSteps = 20;

// Base sizes (world units) of the scenery pictures at scale 1.
const std::map<std::string, glm::vec2>& BaseSizes() {
  static const std::map<std::string, glm::vec2> sizes = {{"tree", {22, 22}}, {"house", {28, 28}}, {"bush", {12, 12}}};
  return sizes;
}

/// The pictures of one kind drawn from one texture: one mesh, one material.
struct PictureBatch {
  std::string kind;
  std::string art;
  eng::MeshData mesh;
};

/// Batches in the order their first picture comes in the level, so that overlapping
/// pictures stack mostly as listed.
PictureBatch& BatchFor(std::vector<PictureBatch>& batches, const std::string& kind, const std::string& art) {
  for (PictureBatch& b : batches)
    if (b.kind == kind && b.art == art) return b;
  return batches.emplace_back(PictureBatch{kind, art, {}});
}

void AddPicture(std::vector<PictureBatch>& batches, const SceneryData& s, float y) {
  const auto it = BaseSizes().find(s.kind);
  if (it == BaseSizes().end()) return;
  const int variant = std::clamp(s.variant, 1, s.kind == "bush" ? 1 : 3);
  const std::string art = s.kind == "bush" ? "world/tree_1" : "world/" + s.kind + "_" + std::to_string(variant);
  // By kind too: bushes come and go with the zoom, apart from the trees drawn from the same picture.
  PictureBatch& batch = BatchFor(batches, s.kind, art);
  const eng::MeshData quad = GroundQuad(it->second * s.scale * (s.kind == "bush" ? 0.5f : 1.0f));
  const glm::quat rotation = eng::QuatFromEuler({0, s.yaw, 0});
  const glm::vec3 at(s.position.x, y, s.position.y);
  const auto base = static_cast<std::uint32_t>(batch.mesh.positions.size());
  for (std::size_t i = 0; i < quad.positions.size(); ++i) {
    batch.mesh.positions.push_back(at + rotation * quad.positions[i]);
    batch.mesh.normals.push_back(rotation * quad.normals[i]);
    batch.mesh.uvs.push_back(quad.uvs[i]);
  }
  for (std::uint32_t i : quad.indices) batch.mesh.indices.push_back(base + i);
}

}  // namespace

eng::MeshData GroundQuad(glm::vec2 size, float tile) {
  const glm::vec2 h = size * 0.5f;
  const glm::vec2 uv = tile > 0 ? size / tile : glm::vec2(1);
  eng::MeshData m;
  m.positions = {{-h.x, 0, -h.y}, {h.x, 0, -h.y}, {h.x, 0, h.y}, {-h.x, 0, h.y}};
  m.normals.assign(4, {0, 1, 0});
  m.uvs = {{0, 0}, {uv.x, 0}, {uv.x, uv.y}, {0, uv.y}};
  m.indices = {0, 2, 1, 0, 3, 2};
  return m;
}

eng::MeshData GroundQuad(glm::vec2 size, float tile, GroundBox hole) {
  const glm::vec2 h = size * 0.5f;
  hole.lo = glm::max(hole.lo, -h);
  hole.hi = glm::min(hole.hi, h);
  if (hole.Empty()) return GroundQuad(size, tile);
  // A 3 by 3 grid of cells whose middle one is the hole; uv as on the whole quad.
  const glm::vec2 uvEnd = tile > 0 ? size / tile : glm::vec2(1);
  const float xs[4] = {-h.x, hole.lo.x, hole.hi.x, h.x};
  const float zs[4] = {-h.y, hole.lo.y, hole.hi.y, h.y};
  eng::MeshData m;
  for (float z : zs)
    for (float x : xs) {
      m.positions.push_back({x, 0, z});
      m.normals.push_back({0, 1, 0});
      m.uvs.push_back((glm::vec2(x, z) + h) / size * uvEnd);
    }
  for (std::uint32_t j = 0; j < 3; ++j)
    for (std::uint32_t i = 0; i < 3; ++i) {
      if (i == 1 && j == 1) continue;
      const std::uint32_t a = j * 4 + i, b = a + 1, c = a + 5, d = a + 4;  // as GroundQuad's corners 0, 1, 2, 3
      m.indices.insert(m.indices.end(), {a, c, b, a, d, c});
    }
  return m;
}

namespace {

bool InsideOutline(glm::vec2 p, const std::vector<glm::vec2>& outline) {
  bool in = false;
  for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const glm::vec2 a = outline[i], b = outline[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x)) in = !in;
  }
  return in;
}

/// Whether segments ab and cd cross at a point inside both.
bool Cross(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
  const auto side = [](glm::vec2 o, glm::vec2 p, glm::vec2 q) {
    return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
  };
  const float d1 = side(c, d, a), d2 = side(c, d, b), d3 = side(a, b, c), d4 = side(a, b, d);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

/// A box lies inside a simple outline when its corners do, no corner of the
/// outline lies within it and no edge of the outline crosses one of its sides.
bool BoxFits(const GroundBox& box, const std::vector<glm::vec2>& outline) {
  const glm::vec2 corners[4] = {box.lo, {box.hi.x, box.lo.y}, box.hi, {box.lo.x, box.hi.y}};
  for (glm::vec2 c : corners)
    if (!InsideOutline(c, outline)) return false;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    if (glm::all(glm::greaterThan(a, box.lo)) && glm::all(glm::lessThan(a, box.hi))) return false;
    for (int k = 0; k < 4; ++k)
      if (Cross(a, b, corners[k], corners[(k + 1) % 4])) return false;
  }
  return true;
}

}  // namespace

GroundBox OutlineBox(const std::vector<glm::vec2>& outline) {
  if (outline.empty()) return {};
  GroundBox box{outline.front(), outline.front()};
  for (glm::vec2 c : outline) {
    box.lo = glm::min(box.lo, c);
    box.hi = glm::max(box.hi, c);
  }
  return box;
}

GroundBox BoxInside(const std::vector<glm::vec2>& outline, float inset) {
  if (outline.size() < 3) return {};
  const auto [lo, hi] = OutlineBox(outline);
  const glm::vec2 centre = (lo + hi) * 0.5f;
  for (int step = 0; step < kBoxSteps; ++step) {
    const float shrink = 1.0f - static_cast<float>(step) / kBoxSteps;
    const glm::vec2 half = (hi - lo) * 0.5f * shrink - glm::vec2(inset);
    const GroundBox box{centre - half, centre + half};
    if (box.Empty()) break;
    if (BoxFits(box, outline)) return box;
  }
  return {};
}

eng::MeshData GroundPolygon(const std::vector<glm::vec2>& corners, float y, float tile) {
  eng::MeshData m;
  if (corners.size() < 3) return m;
  // Ear clipping, so that concave outlines fill correctly.
  std::vector<std::uint32_t> idx(corners.size());
  for (std::uint32_t i = 0; i < idx.size(); ++i) idx[i] = i;
  float area = 0;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const glm::vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
    area += a.x * b.y - b.x * a.y;
  }
  if (area < 0) std::reverse(idx.begin(), idx.end());  // make the outline counter-clockwise in x-z
  auto cross = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  auto inside = [&](glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
  };
  std::vector<std::uint32_t> tris;
  for (std::size_t guard = 0; idx.size() > 3 && guard < corners.size() * corners.size(); ++guard) {
    bool clipped = false;
    for (std::size_t i = 0; i < idx.size(); ++i) {
      const std::uint32_t ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
      const glm::vec2 a = corners[ia], b = corners[ib], c = corners[ic];
      if (cross(a, b, c) <= 0) continue;
      bool empty = true;
      for (std::uint32_t k : idx)
        if (k != ia && k != ib && k != ic && inside(corners[k], a, b, c)) empty = false;
      if (!empty) continue;
      tris.insert(tris.end(), {ia, ib, ic});
      idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;
  }
  if (idx.size() == 3) tris.insert(tris.end(), {idx[0], idx[1], idx[2]});
  for (glm::vec2 c : corners) {
    m.positions.push_back({c.x, y, c.y});
    m.normals.push_back({0, 1, 0});
    m.uvs.push_back(c / tile);
  }
  // Counter-clockwise in x-z (z up on screen) faces down in y: flip to face up.
  for (std::size_t i = 0; i + 2 < tris.size(); i += 3)
    m.indices.insert(m.indices.end(), {tris[i], tris[i + 2], tris[i + 1]});
  return m;
}

eng::MeshData GroundStrip(const std::vector<glm::vec2>& points, float width, float y, float tile) {
  eng::MeshData m;
  if (points.size() < 2) return m;
  float along = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const glm::vec2 prev = points[i == 0 ? 0 : i - 1];
    const glm::vec2 next = points[std::min(i + 1, points.size() - 1)];
    glm::vec2 dir = next - prev;
    const float len = glm::length(dir);
    dir = len > 1e-5f ? dir / len : glm::vec2(0, 1);
    const glm::vec2 side(dir.y, -dir.x);
    if (i > 0) along += glm::length(points[i] - points[i - 1]);
    for (float s : {-0.5f, 0.5f}) {
      const glm::vec2 p = points[i] + side * (s * width);
      m.positions.push_back({p.x, y, p.y});
      m.normals.push_back({0, 1, 0});
      m.uvs.push_back({s + 0.5f, along / tile});
    }
  }
  for (std::uint32_t i = 0; i + 1 < points.size(); ++i) {
    const std::uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
    m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
  }
  // Keep the strip facing up whichever way it runs.
  if (m.positions.size() >= 3) {
    const glm::vec3 n = glm::cross(m.positions[m.indices[1]] - m.positions[m.indices[0]],
                                   m.positions[m.indices[2]] - m.positions[m.indices[0]]);
    if (n.y < 0)
      for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) std::swap(m.indices[i + 1], m.indices[i + 2]);
  }
  return m;
}

GroundBox CoveredByPlayArea(const LevelData& level) { return BoxInside(level.area, kHoleInset); }

GroundBox GroundExtent(const LevelData& level) {
  const auto [lo, hi] = OutlineBox(level.area);
  return {lo - glm::vec2(kGroundMargin), hi + glm::vec2(kGroundMargin)};
}

float GroundTile() { return kPaperTile; }

void AddGround(eng::World& world, const LevelData& level) {
  const auto [lo, hi] = OutlineBox(level.area);
  const glm::vec2 centre = (lo + hi) * 0.5f;
  auto paper = ArtMaterial("world/paper", eng::BlendMode::Opaque, true);
  paper->color = kOutsideTint;
  // The paper never moves: its pixels are kept and copied each frame.
  paper->still = true;
  // The play area's own paper lies over the middle: drawing the ground there
  // too would fill most of the screen twice.
  GroundBox hole = CoveredByPlayArea(level);
  hole.lo -= centre;
  hole.hi -= centre;
  eng::Object& ground =
      FlatObject(world, "Ground", GroundQuad(hi - lo + glm::vec2(2 * kGroundMargin), kPaperTile, hole), paper);
  ground.GetTransform().SetPosition({centre.x, level.surfaceHeight - kGroundDepth, centre.y});
}

void AddScenery(eng::World& world, const LevelData& level) {
  const float y = level.surfaceHeight + kSceneryLift;
  std::vector<PictureBatch> pictures;
  for (const SceneryData& s : level.scenery) {
    if (s.kind == "field") {
      FlatObject(world, "field", GroundPolygon(s.points, y - 0.02f, kFieldTile),
                 ArtMaterial("world/field", eng::BlendMode::Alpha, true));
    } else if (s.kind == "river") {
      FlatObject(world, "river", GroundStrip(s.points, kRiverWidth * s.scale, y - 0.01f, kRiverTile),
                 ArtMaterial("world/river", eng::BlendMode::Alpha, true));
    } else {
      AddPicture(pictures, s, y);
    }
  }
  for (PictureBatch& batch : pictures)
    FlatObject(world, batch.kind, std::move(batch.mesh), ArtMaterial(batch.art, eng::BlendMode::Alpha, false));
}

std::shared_ptr<eng::Material> ArtMaterial(const std::string& art, eng::BlendMode blend, bool repeat) {
  auto m = std::make_shared<eng::Material>();
  m->texture = eng::LoadTexture(eng::AssetPath("art/" + art + ".png").string());
  if (repeat) eng::SetTextureRepeat(m->texture, true);
  m->blend = blend;
  m->depthWrite = blend == eng::BlendMode::Opaque;
  return m;
}

std::shared_ptr<eng::Material> ColourMaterial(glm::vec4 colour, eng::BlendMode blend) {
  auto m = std::make_shared<eng::Material>();
  m->color = colour;
  m->blend = blend;
  m->depthWrite = blend == eng::BlendMode::Opaque;
  return m;
}

eng::Object& FlatObject(eng::World& world, const std::string& name, eng::MeshData mesh,
                        std::shared_ptr<eng::Material> material, eng::Transform* parent) {
  eng::Object& o = world.Create(name, parent);
  auto& r = o.Add<eng::MeshRenderer>();
  r.mesh = std::make_shared<eng::Mesh>(std::move(mesh));
  r.SetMaterial(std::move(material));
  return o;
}

}  // namespace scenes
