#pragma once
// Sweeps a 2D cross-section along a spline into a mesh. The section stands
// upright on the curve: x runs across (to the curve's right), y up.

#include "engine/core/object.h"
#include "engine/render/mesh_data.h"
#include "engine/spline/spline.h"
#include "engine/spline/spline_component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

struct Material;

struct SectionVertex {
  glm::vec2 position{0.0f};  ///< x across, y up
  glm::vec2 normal{0, 1};
  float u = 0;
};

struct CrossSection {
  std::vector<SectionVertex> vertices;
  /// Pairs of vertex indices swept into quads; empty joins consecutive vertices.
  std::vector<glm::uvec2> edges;
};

struct ExtrudeOptions {
  /// Drawn fraction of the spline's length, from the start.
  float to = 1;
  /// Texture v per world unit along the curve.
  float vTiling = 1;
  /// Longest step between rings, in world units.
  float ringSpacing = 1;
  /// Fewest ring steps over a non-empty range.
  int minRings = 4;
  /// Leaves out the rings of a straight stretch between its two ends (where
  /// every ring lies on the line between them, turned the same way): the same
  /// surface with fewer triangles. Rings on a bend all stay.
  bool mergeStraight = false;
};

/// Fills out (cleared first). Empty for a curve of zero length or to = 0.
void Extrude(const Spline& spline, const CrossSection& section, const ExtrudeOptions& options, MeshData& out);

class SplineExtruder : public Component {
 public:
  /// The spline to follow; empty means the first SplineComponent on this object.
  void SetSpline(SplineComponent* spline);
  void SetSection(CrossSection section);
  const CrossSection& Section() const { return section_; }
  float To() const { return options_.to; }
  /// Clamped to 0..1; a change rebuilds the mesh.
  void SetTo(float to);
  void SetOptions(const ExtrudeOptions& options);
  const ExtrudeOptions& Options() const { return options_; }

  /// While off, nothing rebuilds the mesh (the last one stays).
  bool GeneratorEnabled() const { return generatorOn_; }
  void SetGeneratorEnabled(bool on);
  /// Rebuilds now.
  void Rebuild();

  // Reading the mesh builds one a refresh left owing first.
  bool HasMesh() const { return !Settled().mesh_.Empty(); }
  const MeshData& Mesh() const { return Settled().mesh_; }
  /// An independent copy, for keeping after the generator is gone.
  MeshData CopyMesh() const { return Settled().mesh_; }
  /// Bumped at every rebuild, so a renderer knows to upload again.
  std::uint64_t MeshVersion() const { return Settled().meshVersion_; }

  /// Only slot 0 is used.
  const std::shared_ptr<Material>& GetMaterial(int slot = 0) const;
  void SetMaterial(std::shared_ptr<Material> material, int slot = 0);

 protected:
  void OnCreate() override;
  void Tick() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  SplineComponent* SourceComponent() const;
  Spline* Source() const;
  /// True while the mesh is the one the current source's curve gives.
  bool BuiltFromCurrent() const;
  /// Hands the mesh and material to a MeshRenderer on the same object.
  void Present();
  void Watch();
  /// A refresh while this frame's tick is still to come leaves the mesh
  /// owing: the curve is kept as it stood, and the mesh is built from it at
  /// the first read, change of settings or the tick, whichever is first. A
  /// curve refreshed again before then (a drag moves it twice a frame) is
  /// swept once, and the same mesh results.
  void Owe(SplineComponent& source);
  void Settle();
  const SplineExtruder& Settled() const {
    if (owed_) const_cast<SplineExtruder*>(this)->Settle();
    return *this;
  }
  /// True while the mesh (or the one owed) is the one the current source's curve gives.
  bool UpToDate() const;

  Ref<SplineComponent> spline_;
  Ref<SplineComponent> watched_;
  CrossSection section_;
  ExtrudeOptions options_;
  bool generatorOn_ = true;
  MeshData mesh_;
  std::uint64_t meshVersion_ = 0;
  std::uint64_t builtFrom_ = 0;
  Ref<SplineComponent> builtSource_;
  std::shared_ptr<Material> material_;
  bool owed_ = false;
  Spline owedCurve_;
  std::uint64_t owedFrom_ = 0;
  Ref<SplineComponent> owedSource_;
  /// The frame of the last tick, or of becoming live (when the tick may
  /// already have passed): no mesh is left owing in that frame.
  std::int64_t tickedFrame_ = -1;
};

}  // namespace eng
