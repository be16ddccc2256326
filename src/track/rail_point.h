#pragma once
// A track node with exactly two ends, and its editing (move, turn, buffer, removal).

#include "engine/core/object.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace eng {
class BoxCollider;
class MeshRenderer;
class Mesh;
}  // namespace eng

namespace plovik {

class RPConnector;
class RailSegment;
class RPMover;
class RPRotator;
class Snapper;
class Switch;
class LocoShed;

class RailPoint : public eng::Component {
 public:
  bool startPoint = false;
  bool staticRP = false;
  bool bufferStop = false;
  std::vector<eng::Ref<RPConnector>> connectors;
  eng::Ref<RPConnector> activeConnector;
  eng::Ref<Snapper> snapper;
  eng::Ref<RPRotator> rotator;
  eng::Ref<RPMover> mover;
  std::vector<eng::Ref<Switch>> switches;
  eng::Ref<eng::Object> buffer;
  eng::Ref<LocoShed> parentShed;
  bool isCamPoint = false;
  bool move = false;
  bool rotate = false;
  glm::vec3 startDirection{0.0f};
  glm::vec3 startPosition{0.0f};
  /// Per attached segment (connector [0]'s, then [1]'s): which control point lies here.
  std::vector<int> updateMovementPointID;
  float moveInitLength = 0;
  eng::Ref<eng::BoxCollider> bc;
  eng::Ref<eng::Object> rmLine;
  std::shared_ptr<eng::Mesh> error;
  std::shared_ptr<eng::Mesh> ok;
  eng::Ref<eng::MeshRenderer> center;

  void Select();
  void DeSelect();
  void SetMaterial();
  void Clean();
  /// The nearer connector to p; ties go to [1].
  RPConnector* GetCloseConnector(glm::vec3 p) const;
  void UpdateMoveLength();
  float LengthDelta() const;
  void SetStatic();
  void ToggleBC(bool val);
  void ShowSnapper();
  void HideSnapper();
  void ToggleSegmentsDynamic(bool state);
  bool BufferBuildAvaiable() const;

  void ToggleMovementMode();
  void ToggleRotationMode();
  void InitMovement();
  /// Moves by speed x the smoothed frame time.
  void Move(glm::vec3 speed);
  void UpdateMovement(glm::vec3 pos);
  void FinishMovement();
  void InitRotation();
  /// dir 0: forward = fwd; 1: right = fwd; 2: forward = -fwd; else right = -fwd.
  void Rotate(glm::vec3 fwd, int dir);
  void FinishRotation();
  void BuildBuffer();
  void RemoveRailPoint();

  /// Whether the centre mark shows the ok look.
  bool ShowsOk() const { return showsOk_; }
  /// Every segment attached at either end, connector [0]'s first.
  std::vector<RailSegment*> AttachedSegments() const;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  float SummedLength() const;
  bool AllSegmentsValid();
  void ReparentRiders(bool underPoint, bool withSwitches);
  bool showsOk_ = false;
  bool removed_ = false;
};

}  // namespace plovik
