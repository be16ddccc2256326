#include "engine/spline/extruder.h"

#include "engine/render/mesh_renderer.h"

#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

/// Upper bound on rings, so a huge curve cannot exhaust memory.
constexpr int kMaxRings = 20000;

struct Ring {
  glm::vec3 origin;
  glm::vec3 right;
  glm::vec3 up;
  float v;
};

std::vector<glm::uvec2> EdgesOf(const CrossSection& section) {
  if (!section.edges.empty()) return section.edges;
  std::vector<glm::uvec2> chain;
  for (std::uint32_t i = 0; i + 1 < section.vertices.size(); ++i) chain.emplace_back(i, i + 1);
  return chain;
}

int RingSteps(float range, const ExtrudeOptions& o) {
  float spacing = o.ringSpacing > 0 ? o.ringSpacing : range;
  auto steps = static_cast<int>(std::min(std::ceil(range / spacing), float(kMaxRings)));
  return std::clamp(std::max(steps, o.minRings), 1, kMaxRings);
}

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
    if (e.x >= width || e.y >= width || e.x == e.y) continue;
    bool flip = Flipped(section, e);
    for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(steps); ++k) {
      std::uint32_t i0 = k * width + e.x, i1 = k * width + e.y;
      std::uint32_t j0 = i0 + width, j1 = i1 + width;
      if (flip) std::swap(i0, i1), std::swap(j0, j1);
      out.indices.insert(out.indices.end(), {i0, j0, i1, i1, j0, j1});
    }
  }
}

}  // namespace

void Extrude(const Spline& spline, const CrossSection& section, const ExtrudeOptions& options, MeshData& out) {
  out.Clear();
  float to = std::isnan(options.to) ? 0.0f : std::clamp(options.to, 0.0f, 1.0f);
  float range = spline.Length() * to;
  std::vector<glm::uvec2> edges = EdgesOf(section);
  if (!(range > 0) || edges.empty() || !std::isfinite(range)) return;
  int steps = RingSteps(range, options);
  for (int k = 0; k <= steps; ++k) {
    float d = range * static_cast<float>(k) / static_cast<float>(steps);
    float t = spline.TAtDistance(d);
    glm::quat q = spline.OrientationAt(t);
    AddRing({spline.PositionAt(t), q * glm::vec3(1, 0, 0), q * glm::vec3(0, 1, 0), d * options.vTiling}, section, out);
  }
  AddQuads(section, edges, steps, out);
}

// --- component --------------------------------------------------------------------

void SplineExtruder::SetSpline(SplineComponent* spline) {
  spline_ = spline;
  if (Created()) Watch();
}

void SplineExtruder::SetSection(CrossSection section) {
  section_ = std::move(section);
  if (generatorOn_ && Created()) Rebuild();
}

void SplineExtruder::SetTo(float to) {
  to = std::isnan(to) ? 0.0f : std::clamp(to, 0.0f, 1.0f);
  if (to == options_.to) return;
  options_.to = to;
  if (generatorOn_ && Created()) Rebuild();
}

void SplineExtruder::SetOptions(const ExtrudeOptions& options) {
  options_ = options;
  if (generatorOn_ && Created()) Rebuild();
}

void SplineExtruder::SetGeneratorEnabled(bool on) {
  generatorOn_ = on;
  if (on && Created()) Rebuild();
}

void SplineExtruder::Rebuild() {
  Spline* source = Source();
  if (source) {
    Extrude(*source, section_, options_, mesh_);
    builtFrom_ = source->Version();
  } else {
    mesh_.Clear();
  }
  builtSource_ = SourceComponent();
  ++meshVersion_;
  Present();
}

void SplineExtruder::Present() {
  MeshRenderer* renderer = GetObject().Get<MeshRenderer>();
  if (!renderer) return;
  if (!renderer->mesh) renderer->mesh = std::make_shared<eng::Mesh>();
  renderer->mesh->SetData(mesh_);
  if (material_) renderer->SetMaterial(material_);
}

const std::shared_ptr<Material>& SplineExtruder::GetMaterial(int slot) const {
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
  Watch();
  Spline* source = Source();
  if (generatorOn_ && source && source->Version() != builtFrom_) Rebuild();
}

void SplineExtruder::OnDestroyed() {
  if (watched_) watched_->GetSpline().Unsubscribe(*this);
}

bool SplineExtruder::BuiltFromCurrent() const {
  SplineComponent* c = SourceComponent();
  return c && c == builtSource_.Get() && c->GetSpline().Version() == builtFrom_;
}

SplineComponent* SplineExtruder::SourceComponent() const {
  return spline_ ? spline_.Get() : GetObject().Get<SplineComponent>();
}

Spline* SplineExtruder::Source() const {
  SplineComponent* c = SourceComponent();
  return c ? &c->GetSpline() : nullptr;
}

void SplineExtruder::Watch() {
  SplineComponent* c = SourceComponent();
  if (c == watched_.Get()) return;
  if (watched_) watched_->GetSpline().Unsubscribe(*this);
  watched_ = c;
  if (!c) return;
  // A refresh that left the curve as it was leaves the mesh as it was.
  c->GetSpline().SubscribeRefresh(*this, [this] {
    if (generatorOn_ && IsActiveAndEnabled() && !BuiltFromCurrent()) Rebuild();
  });
}

}  // namespace eng
