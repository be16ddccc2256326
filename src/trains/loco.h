#pragma once
// The locomotive at the root of one train: it owns the cars, plans the route
// one drive segment at a time on a private spline, follows the switches as
// they are set when the plan reaches them, runs the speed law, and handles
// stops, boarding, turning, leaving the map and crashing.

#include "engine/core/object.h"
#include "engine/spline/spline.h"
#include "trains/scheduler.h"

#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace eng {
class AudioSource;
class MeshRenderer;
}  // namespace eng

namespace plovik {

class ApproachIndicator;
class Coach;
class CoachAxis;
class DriveSegment;
class Platform;
class RailSegment;
class Signal;
class Switch;
class TrainWeaver;

class Loco : public eng::Component {
 public:
  enum class DrivingState { Approaching, Waiting, Boarding, ReadyForDeparture, BufferStop, Default, EBrake };

  /// The locomotive's own car (the Coach on this object).
  eng::Ref<Coach> c;
  bool selected = false;
  /// Set once by SetCrashed; never cleared while the train exists.
  bool crashed = false;
  /// The plan entry under the locomotive's front axis.
  eng::Ref<DriveSegment> currentDriveSegment;
  /// One control point per plan boundary: n entries, n + 1 points.
  std::unique_ptr<eng::Spline> trainSpline;
  /// Cars behind the locomotive, front to back.
  std::vector<eng::Ref<Coach>> coaches;
  eng::Ref<TrainWeaver> parentWeaver;
  /// Colour number: indexes train meshes, switch line colours, marker colour.
  int meshID = -1;
  float waitingCosts = 0;
  bool destroyTrain = false;
  bool uncollidable = false;
  bool tutNoInteraction = false;
  int spawnedPGRs = 0;
  /// World units per second; tripled on the final segment towards a shed.
  float maxSpeed = 25;
  float currentSpeed = 30;
  int noCoaches = 0;
  int coachID = 0;
  /// The stop platform; empty for a through trip and once served.
  eng::Ref<Platform> goalPFT;
  DrivingState drivingState = DrivingState::Default;
  /// Seconds; 2 per car.
  float baseBoardingTime = 15;
  float boardingTime = 0;
  bool stationServed = false;
  int doorID = -99;
  /// The plan: recent, current and coming drive segments in travel order.
  std::vector<eng::Ref<DriveSegment>> driveSegments;
  std::vector<eng::Ref<Switch>> switches;
  /// Index of currentDriveSegment in driveSegments.
  int driveSegmentID = 0;
  bool finalSegment = false;
  bool tunnelExploded = false;

  /// The train's root transform.
  eng::Transform& TF() const { return GetTransform(); }

  /// Sets the train up on a shed's exit segment for the trip of pw.
  void InitLoco(RailSegment& rs, TrainWeaver& pw);
  /// Switch s has been thrown: re-plan if it lies ahead on the route.
  void ConciderSwitches(Switch& s);
  /// A signal turned red: force a full speed check if it stands on the plan.
  void SignalToggleCheck(Signal& signal);
  /// The next switch ahead on the plan, or null. Valid for the call.
  Switch* GetNextSwitch() const;
  void EBrake();
  bool IsVisible();
  /// The player's tap on the train.
  void Interact();
  void InitBoarding();
  void TurnTrain();
  void SendOffAnim();
  /// An empty hook for the panel.
  void CheckSpeedBonus() {}
  void SetCrashed();
  void CreateTunnelExplosion();
  /// One planning pass: extends the plan ahead (at most 10 entries).
  void AddSegments();
  /// The train has reached its shed: hide the locomotive and start leaving.
  void PrepareDestroy();
  /// Drops the first plan entry and spline point (the last car's trimming).
  void TrimFirstEntry();

  /// The trip record; shared with the weaver, so it outlives it.
  const std::shared_ptr<Scheduler::Trip>& Trip() const { return trip_; }

 protected:
  void Tick() override;
  void OnDestroyed() override;

 private:
  // Steps of the per-frame routine.
  void FirstFrameSetUp();
  void AddCoaches();
  void Ride();
  void SpeedLaw();
  void FullSpeedCheck();
  bool StopHere(const DriveSegment& ds) const;
  void CheckStationApproach(const DriveSegment& ds);
  void UpdateWaitingCosts();
  void PlatformHandling();
  void UpdateBoardingDisplay();
  void DriveSound();
  void Planning();
  void RemoveDuplicates();
  void Advance();
  void EnterFinalSegment();
  void RepeatHint();
  void LeavingMovement();
  void OnSplineRefresh();
  void ListenTo(eng::Spline& s);
  void RegisterSwitch(Switch& s);
  void LeaveAllSwitches();
  float SplineParamNear(glm::vec3 p) const;
  void PanelAction();
  void BookAndClear();
  void LeaveStain();
  /// Where every axis sits on the plan before a spline edit, so that the
  /// refresh puts it back on the same stretch of track.
  struct AxisHint {
    eng::Ref<CoachAxis> axis;
    int span = 0;
    float intoSpan = 0;
  };
  void NoteAxes(int removedPoint);
  void ApplyAxisHints();
  std::vector<eng::Ref<CoachAxis>> AllAxes() const;
  void RemovePlanEntry(int index);

  float reShowHintTime = 0;
  int disableCoach = 0;
  float avaiableDist = 0;
  float distToSpeedLimit = 99;
  glm::vec3 stopPosition{0.0f};
  int spawnedCoaches = 0;
  glm::vec3 initPos{0.0f};
  bool initFinalized = false;
  eng::Ref<ApproachIndicator> api;
  float splineUpdateDelay = 0;
  eng::Ref<eng::AudioSource> aS;
  float speedToPitch = 0;
  float maxVolume = 0.2f;
  bool fade = false;
  float reorderDelay = 0;
  float destroyDelay = 0;
  float minObstacleDist = 0;
  bool signalStop = false;
  float checkDist = 0;
  float speedCheck = 0;
  float obstacleSpeed = 0;
  float minSpeed = 0;
  float recheckDelay = 0;
  float lastCheck = 0;
  eng::Ref<eng::MeshRenderer> mr;
  std::shared_ptr<Scheduler::Trip> trip_;
  std::vector<AxisHint> axisHints_;
  bool hintsPending_ = false;
};

}  // namespace plovik
