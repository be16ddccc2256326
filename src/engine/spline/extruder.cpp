/*
 * Sweeps a flat cross-section along a spline into a triangle mesh and keeps that mesh in step with
 * the curve. Extrude samples the curve into rings, may drop those on straight stretches, then
 * writes vertices ring by ring and joins neighbouring rings with quads. The component builds at
 * once or, when the curve refreshes before this frame's Tick, keeps a copy of the curve and builds
 * from it later. Setters that change what the mesh is built from settle that owed build first.
 */
#include "engine/spline/extruder.h"

#include "engine/render/mesh_renderer.h"

#include "engine/core/clock.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

/// Upper bound on rings, so a huge curve cannot exhaust memory.
constexpr int kMaxRings = 20000;
/// How far (world units) a left-out ring may lie from the line between the
/// rings kept either side of it, and how little its axes may turn.
constexpr float kStraightTolerance = 1e-3f;
constexpr float kSameTurn = 1 - 1e-6f;
/// Longest run of rings merged into one step; bounds the work on a long straight.
constexpr int kLongestMerge = 64;

// The section's x runs along right and its y along up; v is the distance along the curve times the
// tiling.
struct Ring {
  glm::vec3 origin;
  glm::vec3 right;
  glm::vec3 up;
  float v;
  float along = 0;  ///< distance from the curve's start
};

// Without explicit edges the vertices form an open chain: four give 0-1, 1-2 and 2-3. Fewer than
// two give no edges, and Extrude then leaves the mesh empty.
std::vector<glm::uvec2> EdgesOf(const CrossSection& section) {
  if (!section.edges.empty()) return section.edges;
  std::vector<glm::uvec2> chain;
  for (std::uint32_t i = 0; i + 1 < section.vertices.size(); ++i) chain.emplace_back(i, i + 1);
  return chain;
}

// Counts steps, one fewer than the rings: range 10 at spacing 0.3 gives 34 steps and 35 rings. The
// cap is applied while still a float, so a huge quotient cannot overflow the int.
int RingSteps(float range, const ExtrudeOptions& o) {
  float spacing = o.ringSpacing > 0 ? o.ringSpacing : range;
  auto steps = static_cast<int>(std::min(std::ceil(range / spacing), float(kMaxRings)));
  return std::clamp(std::max(steps, o.minRings), 1, kMaxRings);
}

// Appends exactly one vertex per section vertex, so vertex i of ring k sits at k * width + i,
// which AddQuads relies on.
void AddRing(const Ring& ring, const CrossSection& section, MeshData& out) {
  for (const SectionVertex& sv : section.vertices) {
    out.positions.push_back(ring.origin + ring.right * sv.position.x + ring.up * sv.position.y);
    out.normals.push_back(SafeNormalize(ring.right * sv.normal.x + ring.up * sv.normal.y));
    out.uvs.emplace_back(sv.u, ring.v);
  }
}

/// True when a quad swept from a to b must be wound the other way to face
/// the side its vertex normals point to.
bool Flipped(const CrossSection& section, glm::uvec2 edge) {
  const SectionVertex& a = section.vertices[edge.x];
  const SectionVertex& b = section.vertices[edge.y];
  glm::vec2 along = b.position - a.position;
  glm::vec2 face(-along.y, along.x);
  return glm::dot(face, a.normal + b.normal) < 0;
}

void AddQuads(const CrossSection& section, const std::vector<glm::uvec2>& edges, int steps, MeshData& out) {
  auto width = static_cast<std::uint32_t>(section.vertices.size());
  for (glm::uvec2 e : edges) {
    // An index past the section would reach into the next ring's vertices or beyond the mesh.
    if (e.x >= width || e.y >= width || e.x == e.y) continue;
    bool flip = Flipped(section, e);
    for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(steps); ++k) {
      // With width 4, edge 1-2 and k = 2 this gives i0 = 9, i1 = 10, j0 = 13, j1 = 14. Swapping
      // both pairs reverses the winding of both triangles.
      std::uint32_t i0 = k * width + e.x, i1 = k * width + e.y;
      std::uint32_t j0 = i0 + width, j1 = i1 + width;
      if (flip) std::swap(i0, i1), std::swap(j0, j1);
      out.indices.insert(out.indices.end(), {i0, j0, i1, i1, j0, j1});
    }
  }
}

// Tests m against the point at its own share of the distance, not just the nearest point on the
// line: distances 0, 1 and 4 give s = 0.25. Texture coordinates therefore still interpolate
// correctly once m is dropped.
bool OnLine(const Ring& a, const Ring& m, const Ring& b) {
  const float s = (m.along - a.along) / (b.along - a.along);
  return glm::length(m.origin - glm::mix(a.origin, b.origin, s)) <= kStraightTolerance &&
         glm::dot(m.right, a.right) >= kSameTurn && glm::dot(m.up, a.up) >= kSameTurn &&
         glm::dot(b.right, a.right) >= kSameTurn && glm::dot(b.up, a.up) >= kSameTurn;
}

/// The rings left after every straight stretch is cut to its two ends.
std::vector<Ring> MergeStraight(const std::vector<Ring>& rings) {
  if (rings.size() < 3) return rings;
  std::vector<Ring> kept{rings.front()};
  std::size_t anchor = 0;
  while (anchor + 1 < rings.size()) {
    // The farthest ring reachable from the anchor with every ring between on the line.
    std::size_t reach = anchor + 1;
    // Every ring between is tested again for each j, because moving the far end moves the line.
    // That is at most 2016 tests per anchor.
    for (std::size_t j = anchor + 2; j < rings.size() && j <= anchor + kLongestMerge; ++j) {
      bool straight = true;
      for (std::size_t m = anchor + 1; m < j && straight; ++m) straight = OnLine(rings[anchor], rings[m], rings[j]);
      if (!straight) break;
      reach = j;
    }
    // The next ring is taken even when nothing merges, so the loop advances and the last ring is
    // kept. Rings 0 to 129 on one straight leave 0, 64, 128 and 129.
    kept.push_back(rings[reach]);
    anchor = reach;
  }
  return kept;
}

}  // namespace

void Extrude(const Spline& spline, const CrossSection& section, const ExtrudeOptions& options, MeshData& out) {
  out.Clear();
  float to = std::isnan(options.to) ? 0.0f : std::clamp(options.to, 0.0f, 1.0f);
  float range = spline.Length() * to;
  std::vector<glm::uvec2> edges = EdgesOf(section);
  // Written as a negation so that a NaN range also stops here, with the mesh already cleared.
  if (!(range > 0) || edges.empty() || !std::isfinite(range)) return;
  const int steps = RingSteps(range, options);
  std::vector<Ring> rings;
  rings.reserve(static_cast<std::size_t>(steps) + 1);
  for (int k = 0; k <= steps; ++k) {
    // Computed from k rather than summed, so rounding does not build up along the curve.
    float d = range * static_cast<float>(k) / static_cast<float>(steps);
    float t = spline.TAtDistance(d);
    glm::quat q = spline.OrientationAt(t);
    rings.push_back({spline.PositionAt(t), q * glm::vec3(1, 0, 0), q * glm::vec3(0, 1, 0), d * options.vTiling, d});
  }
  if (options.mergeStraight) rings = MergeStraight(rings);
  for (const Ring& ring : rings) AddRing(ring, section, out);
  // Merging may have removed rings, so the step count comes from those left.
  AddQuads(section, edges, static_cast<int>(rings.size()) - 1, out);
}

// --- component --------------------------------------------------------------------

void SplineExtruder::SetSpline(SplineComponent* spline) {
  Settle();
  spline_ = spline;
  if (Created()) Watch();
}

void SplineExtruder::SetSection(CrossSection section) {
  Settle();
  section_ = std::move(section);
  if (generatorOn_ && Created()) Rebuild();
}

void SplineExtruder::SetTo(float to) {
  // Clamped before the comparison, so 1.5 while already at 1 is no change and costs no rebuild.
  to = std::isnan(to) ? 0.0f : std::clamp(to, 0.0f, 1.0f);
  if (to == options_.to) return;
  Settle();
  options_.to = to;
  if (generatorOn_ && Created()) Rebuild();
}

void SplineExtruder::SetOptions(const ExtrudeOptions& options) {
  Settle();
  options_ = options;
  if (generatorOn_ && Created()) Rebuild();
}

void SplineExtruder::SetGeneratorEnabled(bool on) {
  // Switching off keeps the last mesh, brought up to what was owed.
  Settle();
  generatorOn_ = on;
  if (on && Created()) Rebuild();
}

void SplineExtruder::Rebuild() {
  owed_ = false;  // what it owed is replaced unseen
  Spline* source = Source();
  if (source) {
    Extrude(*source, section_, options_, mesh_);
    builtFrom_ = source->Version();
  } else {
    // With no spline the renderer is given an empty mesh instead of keeping the old shape.
    mesh_.Clear();
  }
  builtSource_ = SourceComponent();
  ++meshVersion_;
  Present();
}

// Copies the curve, since the source may change again before Settle. A second call overwrites the
// first, so several refreshes before a Tick cost one extrusion.
void SplineExtruder::Owe(SplineComponent& source) {
  owedCurve_.CopyCurveFrom(source.GetSpline());
  owedFrom_ = source.GetSpline().Version();
  owedSource_ = &source;
  owed_ = true;
}

// Uses the current section and options, so it must run before either changes. It records the
// copied curve's version, which lets Tick notice that the source has since moved on.
void SplineExtruder::Settle() {
  if (!owed_) return;
  owed_ = false;
  Extrude(owedCurve_, section_, options_, mesh_);
  builtFrom_ = owedFrom_;
  builtSource_ = owedSource_;
  ++meshVersion_;
  Present();
}

// Without a MeshRenderer the mesh is still built but not shown. An unset material leaves the
// renderer's own in place.
void SplineExtruder::Present() {
  MeshRenderer* renderer = GetObject().Get<MeshRenderer>();
  if (!renderer) return;
  if (!renderer->mesh) renderer->mesh = std::make_shared<eng::Mesh>();
  renderer->mesh->SetData(mesh_);
  if (material_) renderer->SetMaterial(material_);
}

const std::shared_ptr<Material>& SplineExtruder::GetMaterial(int slot) const {
  // The function returns a reference, so the empty result needs an object that outlives the call.
  static const std::shared_ptr<Material> kNone;
  return slot == 0 ? material_ : kNone;
}

void SplineExtruder::SetMaterial(std::shared_ptr<Material> material, int slot) {
  if (slot != 0) return;
  material_ = std::move(material);
  if (Created()) Present();
}

void SplineExtruder::OnCreate() {
  Watch();
  if (generatorOn_) Rebuild();
}

void SplineExtruder::Tick() {
  // Set first, so a refresh later in this frame builds at once instead of waiting for the next
  // Tick.
  tickedFrame_ = Clock::Get().FrameCount();
  Settle();
  Watch();
  Spline* source = Source();
  // Catches curve changes that did not arrive through a refresh, or came after the owed copy.
  if (generatorOn_ && source && source->Version() != builtFrom_) Rebuild();
}

void SplineExtruder::OnEnabled() { tickedFrame_ = Clock::Get().FrameCount(); }

// The refresh callback ignores an inactive component, so owed work is finished now.
void SplineExtruder::OnDisabled() { Settle(); }

void SplineExtruder::OnDestroyed() {
  // A world being unloaded skips the owed build; the subscription is still removed because its
  // callback captures this.
  if (!GetWorld().IsUnloading()) Settle();
  if (watched_) watched_->GetSpline().Unsubscribe(*this);
}

// While a build is owed, the curve is compared with the owed copy, not with the older mesh. No
// source counts as out of date.
bool SplineExtruder::UpToDate() const {
  if (!owed_) return BuiltFromCurrent();
  SplineComponent* c = SourceComponent();
  return c && c == owedSource_.Get() && c->GetSpline().Version() == owedFrom_;
}

bool SplineExtruder::BuiltFromCurrent() const {
  SplineComponent* c = SourceComponent();
  return c && c == builtSource_.Get() && c->GetSpline().Version() == builtFrom_;
}

// An assigned spline wins over one on the same object.
SplineComponent* SplineExtruder::SourceComponent() const {
  return spline_ ? spline_.Get() : GetObject().Get<SplineComponent>();
}

Spline* SplineExtruder::Source() const {
  SplineComponent* c = SourceComponent();
  return c ? &c->GetSpline() : nullptr;
}

void SplineExtruder::Watch() {
  SplineComponent* c = SourceComponent();
  // Makes repeated calls cheap, so Tick can call this to pick up a changed source.
  if (c == watched_.Get()) return;
  if (watched_) watched_->GetSpline().Unsubscribe(*this);
  watched_ = c;
  if (!c) return;
  // A refresh that left the curve as it was leaves the mesh as it was.
  c->GetSpline().SubscribeRefresh(*this, [this] {
    if (!generatorOn_ || !IsActiveAndEnabled() || UpToDate()) return;
    SplineComponent* source = SourceComponent();
    // Before this frame's Tick the build can wait for it; after it, or before the component has
    // started, the mesh is built immediately.
    if (source && Started() && tickedFrame_ != Clock::Get().FrameCount())
      Owe(*source);
    else
      Rebuild();
  });
}

}  // namespace eng
