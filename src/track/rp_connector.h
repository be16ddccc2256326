#pragma once
// One end of a rail point: the segments attached there and their switch.

#include "engine/core/object.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace eng {
class MeshRenderer;
class Mesh;
}  // namespace eng

namespace plovik {

class RailPoint;
class RailSegment;
class Switch;
class TweenPosGO;

class RPConnector : public eng::Component {
 public:
  /// Segments attached at this end, in order of attachment (the switch's index space).
  std::vector<eng::Ref<RailSegment>> railSegments;
  /// Present exactly while two or more segments are attached.
  eng::Ref<Switch> rrSwitch;
  eng::Ref<RailPoint> prp;
  eng::Ref<eng::MeshRenderer> mr;
  /// Shows the marker mesh (the same renderer as mr unless the scene gives another).
  eng::Ref<eng::MeshRenderer> mf;
  std::shared_ptr<eng::Mesh> g;  ///< marker of a connected end
  std::shared_ptr<eng::Mesh> r;  ///< marker of an open end
  eng::Ref<TweenPosGO> tpg;
  eng::Ref<eng::Object> switchIndicator;

  void SetMaterial();
  void Show();
  void HideInstant();
  void Hide();
  void CleanList();
  RPConnector* GetOtherCon() const;
  void BuildDriveSegments();
  /// Re-aims every attached segment's end along this connector (right is unused).
  void Rotate(glm::vec3 right);
  /// 0 when segment i's control point [0] is strictly nearer this connector, else 1.
  int GetControlPointID(int i) const;

  /// Whether the marker renderer is on (mirrors the renderer once there is one).
  bool MarkerShown() const { return markerOn_; }

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  bool markerOn_ = false;
};

}  // namespace plovik
