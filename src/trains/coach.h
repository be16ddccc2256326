#pragma once
// One car of a train (the locomotive's body is one too). Its two axes run on
// the train's spline; each car moves the car behind it; the last car trims the
// plan behind the train. Its trigger detects a touch with another train.

#include "engine/core/object.h"

#include <glm/glm.hpp>
#include <vector>

namespace eng {
class BoxCollider;
class MeshRenderer;
class Rigidbody;
class Spline;
}  // namespace eng

namespace plovik {

class CoachAxis;
class Door;
class Loco;

class Coach : public eng::Component {
 public:
  eng::Ref<CoachAxis> frontAxis;
  eng::Ref<CoachAxis> rearAxis;
  /// Coupling points, children of the car.
  eng::Ref<eng::Object> frontCon;
  eng::Ref<eng::Object> rearCon;
  std::vector<eng::Ref<Door>> doors;
  eng::Ref<Loco> loco;
  /// The car in front (none for the locomotive's car).
  eng::Ref<Coach> draggingCoach;
  /// The car behind (none for the last car).
  eng::Ref<Coach> draggedCoach;
  bool posInit = false;
  /// The body renderer.
  eng::Ref<eng::MeshRenderer> mr;
  eng::Ref<eng::Rigidbody> rb;
  /// The renderer that holds the body mesh (the body's mesh filter).
  eng::Ref<eng::MeshRenderer> mf;
  /// A trigger while driving; its z size is the car's length.
  eng::Ref<eng::BoxCollider> bc;

  eng::Transform& TF() const { return GetTransform(); }

  void Initialize();
  void SetLocoMesh();
  /// Moves this car and the cars behind it by d x the scaled frame time.
  void Move(float d);
  void Snap();
  /// Each axis's parameter = the train-spline parameter nearest to it.
  void ReCalcFTs();
  bool IsVisible();
  /// Side of the door nearest the stop platform; also stored in loco.doorID.
  int GetDoorSideId();
  void OpenDoors() {}
  void CloseDoors() {}

 protected:
  void OnCreate() override;
  void Tick() override;
  void OnContactBegin(eng::Object& other) override;

 private:
  void FirstPlacement();
  void TrimPlan();
  bool KeepAxleGap(const eng::Spline& s);
  void CrashedCar();
  void CrashContact(Coach& other);
  void WreckContact(eng::Object& other);
  int ShedAt(glm::vec3 p);
  void SpawnTunnelExplosion(int shed);

  float removeSegmentsDelay = 0;
  glm::vec3 offset{0.0f};
  bool allRDisabled = false;
  float firstForwardDelay = 0;
  int shedID = -1;
};

}  // namespace plovik
