#pragma once
// The raised route line of a switch: a band from above the rail point to a
// point 25 units out along the selected route.

#include "engine/core/object.h"
#include "engine/render/mesh_data.h"

#include <glm/glm.hpp>

#include <vector>

namespace eng {
class MeshRenderer;
class SplineComponent;
class SplineExtruder;
struct Material;
}  // namespace eng

namespace plovik {

class Switch;

class SwitchLine : public eng::Component {
 public:
  eng::Ref<Switch> pSwitch;
  /// Route shown; -1 after construction, -99 in build mode, negated to force a re-apply.
  int currentID = -1;
  std::vector<glm::vec3> indicPositions;
  std::vector<glm::vec3> forwardPositions;
  eng::Ref<eng::SplineComponent> cs;
  eng::Ref<eng::SplineExtruder> cm;
  eng::Ref<eng::MeshRenderer> vis;
  std::vector<eng::MeshData> meshes;
  eng::Ref<eng::MeshRenderer> mr;
  bool buildDone = true;
  int currentStep = 0;
  int positionID = 0;

  virtual void GenerateLines();
  /// The colour of the switch's train (matID).
  virtual void UpdateMaterial();
  void UpdateMaterial(std::shared_ptr<eng::Material> baseMat);
  void BuildMeshes();
  void ChangeID();

  bool RendererOn() const { return rendererOn_; }
  /// Index into meshes of the mesh on show; -1 for none.
  int ShownMesh() const { return shownMesh_; }

 protected:
  void OnCreate() override;
  void Tick() override;
  void OnDestroyed() override;

  virtual bool Ground() const { return false; }
  void GatherElements();
  void SetRenderer(bool on);
  void ShowMesh(int index);
  void ComputeRoutes();
  bool rendererOn_ = false;
  int shownMesh_ = -1;
};

}  // namespace plovik
