#pragma once
// A red or green signal standing on one rail segment.

#include "engine/core/object.h"

#include <vector>

namespace eng {
class BoxCollider;
class MeshRenderer;
}  // namespace eng

namespace plovik {

class LightObject;
class RailSegment;

class Signal : public eng::Component {
 public:
  /// true = red (trains stop). Templates should start true.
  bool red = true;
  eng::Ref<RailSegment> rs;
  /// The signal's own object; trains stop before its position.
  eng::Ref<eng::Object> TF;
  eng::Ref<eng::BoxCollider> bc;
  /// Renderers that show the red or green state mesh.
  std::vector<eng::Ref<eng::MeshRenderer>> childFilter;
  eng::Ref<eng::Object> g;
  eng::Ref<eng::Object> r;
  eng::Ref<LightObject> lo;

  void Toggle();
  void ToggleBC(bool val);
  void Deselect();

  /// Whether the state meshes show red.
  bool ShowsRedMesh() const { return redMesh_; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void Tick() override;
  void OnDestroyed() override;

 private:
  void SetStateMeshes(bool redLook);
  bool redMesh_ = true;
};

}  // namespace plovik
