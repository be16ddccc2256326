#pragma once
// The track-building tool of a level: draws, snaps, prices, validates and
// completes rail segments, lays fixed track and places signals.

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/spline/extruder.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace eng {
class Mesh;
struct Material;
}  // namespace eng

namespace plovik {

class RailPoint;
class RailSegment;
class RPConnector;
class DriveSegment;
class Signal;
class Switch;
class LocoShed;
class Platform;

class BuildManager : public eng::Component {
 public:
  /// Which sheds and platforms a walk from one shed has reached. Nothing in
  /// the game runs such a walk yet.
  struct ConnectionInfo {
    eng::Ref<LocoShed> baseShed;
    std::vector<eng::Ref<LocoShed>> reachableSheds;
    std::vector<eng::Ref<LocoShed>> unreachableSheds;
    std::vector<eng::Ref<Platform>> reachablePlatforms;
    std::vector<eng::Ref<Platform>> unreachablePlatforms;

    /// Starts with every shed and platform of the level unreached.
    explicit ConnectionInfo(LocoShed* shed);
    void SetShedReachable(LocoShed* shed);
    void SetPlatformReachable(Platform* platform);
  };

  /// Where the drawn point lies relative to the finger. Stored as "offsetMode".
  enum class OffsetMode { none, top };

  /// Development switch: the point raster starts from the 5-unit grid.
  bool editorRasterOverride = false;
  static eng::Ref<BuildManager> bm;

  eng::Ref<RailPoint> currentRP;
  eng::Ref<RailSegment> currentSegment;

  eng::Template baseRailSegment;
  eng::Template baseRailPoint;
  eng::Template baseDriveSegment;
  eng::Template baseRRSwitch;
  eng::Template baseSignal;
  eng::Template baseBuffer;
  eng::Template baseLineRenderer;
  eng::Template baseCarShed;  ///< not used
  eng::CrossSection baseRailShape;
  eng::CrossSection baseBottomLineShape;
  eng::CrossSection baseTopLineShape;
  std::shared_ptr<eng::Material> segmentErrorMaterial;
  std::shared_ptr<eng::Material> segmentBaseMaterial;
  std::shared_ptr<eng::Mesh> signalGreenMesh;
  std::shared_ptr<eng::Mesh> signalRedMesh;

  /// Squared capture radius of the last ClosingCircle.
  float snapDist = 0;
  eng::Ref<RPConnector> currentConnector;
  eng::Ref<RailSegment> currentRailSegment;
  /// Base capture radius for rail points (world units); 4 during a layout load.
  float rpSnapDistance = 15;
  bool building = false;
  bool raster = true;  ///< nothing consults it
  eng::Ref<Signal> currentSignal;
  bool signalBuild = false;
  /// Spline parameter (0..1) of the signal being placed.
  float currentSignalTF = 0;
  bool signalSnapped = false;
  bool crossingBuild = false;    ///< never used
  bool crossingSnapped = false;  ///< never used
  bool autoCompleteBuild = false;
  int acsStep = 0;
  glm::vec3 p1{0.0f};
  glm::vec3 p2{0.0f};
  eng::Ref<RailPoint> nrp;
  OffsetMode offsetMode = OffsetMode::top;
  bool automaticBuild = false;
  bool snapping = true;
  /// Seconds since the drawn end last moved noticeably (pencil sound).
  float soundStopDelay = 0;
  int rpID = 0;
  float checkDist = 0;
  float testDist = 0;
  bool forceSignalBuild = false;

  // Selection and housekeeping.
  void ToggleRailPointSelection(RailPoint* rp);
  void DestroyCurrentRP();
  void CleanRailpoints();
  bool IsntInList(const DriveSegment* ds) const;

  // Drawing a segment. Screen points are window pixels; world points lie on
  // the build surface.
  void StartBuild(glm::vec2 screenPos);
  void StartBuild(glm::vec3 worldPos);
  void UpdateBuild(glm::vec2 screenPos);
  void UpdateBuild(glm::vec3 newPoint);
  /// Re-shapes a segment whose control point i follows a moved rail point.
  void UpdateBuild(RailSegment& segment, glm::vec3 point, int i);
  void RestartBuild(glm::vec3 worldPos);

  // Completing a segment.
  void CompleteBuild();
  void CancelBuild();
  /// Before the game mode changes: drops a drawing or signal placement the
  /// finger left unfinished and runs a pending rebuild of replaced track.
  void FinishForModeChange();
  void CreateFinishRailPoint(RailSegment& segment);
  bool DuplicateSegmentExists(const RailSegment& segment, int rpIndex, int conIndex) const;
  void BuildSwitch();
  void SetMaxScaleForSnapper();

  // Scripted building.
  void StartSegmentBuild(glm::vec3 from, glm::vec3 to);
  /// Lays fixed track from a to b, with buffer stops where asked.
  eng::Ref<RailSegment> CreateRailSegment(glm::vec3 a, glm::vec3 b, bool bufferA, bool bufferB);

  // Snapping, raster and proximity tests.
  int ClosingCircle(glm::vec3 p);
  int TangentialSegment(glm::vec3 p) const;
  bool NewPosTooClose(glm::vec3 p) const;
  bool NewTrackTooClose() const;
  /// Clockwise angle seen from above from u to v, degrees in (-360, 360).
  static float CalcDirectionAngle(glm::vec3 u, glm::vec3 v);
  /// Pulls an angle within 10 degrees of a multiple of 90 onto it.
  static float ClampToRaster(float angle);
  glm::vec3 ClampToRaster(glm::vec3 q) const;

  // Signal placement.
  void StartSignalBuild(glm::vec2 screenPos);
  void StartSignalBuild(glm::vec3 worldPos);
  void UpdateSignalBuild(glm::vec2 screenPos);
  void UpdateSignalBuild(glm::vec3 newPoint);
  /// Re-places signal s on segment r after r changed shape.
  void UpdateSignalBuild(Signal& s, RailSegment& r);
  void IdleSignalBuild();
  void SelectSignal(glm::vec2 screenPos, Signal* signal);
  void RemoveSignalBuild();

  // Automatic signals and the build-to-play check.
  void AutoBuildSignals();
  /// Always true: the switch to play is never refused on its account.
  bool CheckAllConnections() const;
  void BuildSignal(Switch& s);
  /// Spots for signals on the tracks of a connector: dist along a single
  /// track, 2.5 x dist along each branch.
  std::vector<glm::vec3> GetSignalBuildPositions(RPConnector* con, float dist) const;
  void CleanAutoBuildSignals();
  bool StaticSegments(const RailSegment& rs) const;
  bool PlatformSegments(const RailSegment& rs) const;
  bool TriangleSegment(const RailSegment& railSegment) const;
  bool SegmentsMatch(int a, int b) const;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void RunQueue();
  void QueueRebuild();
  void HandOverSplitSignals();
  void StopPencilSoundWhenIdle();
  bool TutorialRuns() const;
  bool LayoutLoading() const;

  bool BeginAt(glm::vec3 p);
  bool TryRestartBuild(glm::vec3 worldPos);
  void DetachDrawnSegment(RailSegment& seg);
  void DeselectOthers();
  void SetHandles(RailSegment& segment, float d) const;
  void FirstUpdate(RailSegment& seg, glm::vec3 p);
  bool CloseOntoRailPoint(RailSegment& seg, glm::vec3 p);
  bool JoinTangentially(RailSegment& seg, glm::vec3 p);
  void FreeEnd(RailSegment& seg, glm::vec3 p);
  void EndOnRailPoint(RailSegment& seg, RailPoint& r);
  void MarkJoin(RailSegment& seg, const RailPoint& r) const;

  void CompleteSegment(RailSegment& drawn);
  void Refuse(RailSegment& seg);
  void ReplaceBetweenStatics(RailSegment& seg);
  void FinishTangential(RailSegment& drawn);
  void FinishNormally(RailSegment& drawn);
  void Book(RailSegment& seg);
  void CloseBuild();

  /// The queued rebuild is building one of its pieces.
  bool queueBuild_ = false;
  /// Signals of a split segment, waiting for its two new pieces.
  std::vector<eng::Ref<Signal>> splitSignals_;
};

}  // namespace plovik
