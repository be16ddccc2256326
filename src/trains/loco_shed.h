#pragma once
// A train entrance at the map's edge: its exit rail points, the queue of
// trips waiting there (at most three by the scheduler's choice), the creation
// of trains on its exit track, the collapse clock and the point-in-shed test.

#include "engine/core/object.h"

#include <glm/glm.hpp>
#include <vector>

namespace eng {
class BoxCollider;
}

namespace plovik {

class ApproachIndicator;
class ApproachPositioner;
class Loco;
class RailPoint;
class TrainAnnouncer2;
class TrainWeaver;

class LocoShed : public eng::Component {
 public:
  /// Exit points in order, each the outer end of one exit segment. At least one.
  std::vector<eng::Ref<RailPoint>> prp;
  /// The shed's dispatch panel, created when the shed starts.
  eng::Ref<TrainAnnouncer2> ta;
  /// The queue, oldest first.
  std::vector<eng::Ref<TrainWeaver>> weavers;
  /// Sheds at which a trip starting here may not end.
  std::vector<eng::Ref<eng::Object>> blockedSheds;
  eng::Ref<ApproachPositioner> ap;
  /// Seconds. Below 0 in a frame of play, the level is lost by collapse.
  float collapseCountdown = 0;
  /// Seconds since a trip last started here.
  float timeSinceLastWeaver = 0;

  void AddWeaver(TrainWeaver& tw);
  /// Creates the train of the queued trip tw. Valid for the call.
  Loco* SpawnLoco(TrainWeaver& tw);
  void HideMenu();
  /// False during automatic building; else a ray down onto the shed's collider.
  bool IsPointInShed(glm::vec3 p) const;
  /// The collider that test casts against (empty until the shed has started).
  eng::BoxCollider* CheckCollider() const;
  bool RailPointInShed(const RailPoint* rp) const;
  void AddIndicator(ApproachIndicator& i);
  void RemoveIndicator(ApproachIndicator& i);

 protected:
  void OnStart() override;
  void Tick() override;

 private:
  void CollapseClock();

  int currentID = 0;
  eng::Ref<eng::BoxCollider> colCheck;
};

}  // namespace plovik
