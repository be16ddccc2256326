#pragma once
// A pooled passenger figure: waits for its train, walks to its doors, steps
// out of it, or flees a wreck.

#include "engine/core/object.h"

#include <glm/glm.hpp>

namespace eng {
class MeshRenderer;
}

namespace plovik {

class Loco;
class Platform;

class Passenger : public eng::Component {
 public:
  /// Starts a walk for train l: waiting for it (boarding) or out of / away from it.
  void Wake(Loco& l, bool boarding);
  void SetSleeping();
  bool Sleeping() const { return sleeping; }

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void Decide();
  void Walk();
  void StartWalk(glm::vec3 from, glm::vec3 to);
  void FaceTowards(glm::vec3 p);
  glm::vec3 WalkwayEnd(Platform& p);
  glm::vec3 WaitingPlace();
  glm::vec3 CrashPlace(Loco& l);
  glm::vec3 NearestDoor(Loco& l);
  glm::vec3 ExitDoor(Loco& l);
  bool VisibleOnScreen();

  glm::vec3 startPos{0.0f};
  glm::vec3 goalPos{0.0f};
  float dist = 0;
  float sqrDist = 0;
  float walkedDistance = 0;
  float currentSpeedMulti = 0;
  float roamingTimer = 0;
  bool sleeping = true;
  bool psychotic = false;
  bool waitForTrain = false;
  bool chillaxing = false;
  eng::Ref<eng::MeshRenderer> mr;
  eng::Ref<eng::MeshRenderer> mf;
  eng::Ref<Loco> goalL;
  eng::Ref<Platform> pf;
  glm::vec3 newForward{0, 0, 1};
  float checkDelay = 0;
};

}  // namespace plovik
