#pragma once
// One piece of track between two connectors: a two-point spline, its rail mesh,
// its two drive segments, its signals and its price.

#include "engine/core/object.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {
class MeshRenderer;
class Mesh;
class SplineComponent;
class SplineExtruder;
}  // namespace eng

namespace plovik {

class DriveSegment;
class LocoShed;
class Platform;
class PlatformTrack;
class RPConnector;
class Signal;

class RailSegment : public eng::Component {
 public:
  eng::Ref<eng::SplineComponent> meshSpline;
  std::vector<eng::Ref<eng::SplineComponent>> directionSplines;
  /// [0] runs from control point [1] to [0], [1] from [0] to [1].
  std::vector<eng::Ref<DriveSegment>> driveSegments;
  /// The generator stage that outputs the rail mesh.
  eng::Ref<eng::SplineExtruder> cm;
  /// The volume stage; its material slot 0 shows legality and selection.
  eng::Ref<eng::SplineExtruder> vm;
  std::vector<eng::Ref<Signal>> signals;
  eng::Ref<RPConnector> startCon;
  eng::Ref<RPConnector> goalCon;
  eng::Ref<PlatformTrack> pft;
  bool setIllegal = false;
  int value = 0;
  bool betweenStatics = false;
  bool tangential = false;
  bool completeBuild = false;
  int buildStep = 0;
  eng::Ref<eng::Object> staticMesh;
  eng::Ref<eng::MeshRenderer> sMR;
  /// The baked mesh shown by staticMesh.
  std::shared_ptr<eng::Mesh> sMF;
  /// Its To (0..1) is the drawn fraction of the rail.
  eng::Ref<eng::SplineExtruder> bse;
  bool filling = false;

  void CompleteBuild();
  void BuildDirectionSplines();
  void UpdateConnections();
  void UpdateSignals();
  void MakeStatic(bool yes);
  void RemoveSegment();
  void ApplyRemove(RPConnector* c);
  RPConnector* OtherConnector(const RPConnector* current) const;
  void Select();
  void Deselect();
  void SetFinalMaterial();
  void StartFill();
  void CancelAnimation();
  eng::SplineComponent* GetCorrectDirectionSpline(glm::vec3 pos) const;
  /// Runs every completion stage not yet run, at once (before a mode change).
  void RunOutstandingStages();

  // Legality.
  bool IsValid();
  bool IsIllegal() const;
  bool CheckAngles() const;
  /// Heading change from direction p1 to p2 in degrees (-360..360; 0..360 when positive).
  static float CalcDirectionAngle(glm::vec3 p1, glm::vec3 p2, bool positive);

  /// Of the two halves, the one whose start lies nearest to con.
  DriveSegment* GetOutgoingSegment(const RPConnector* con) const;

  /// Whether the rail currently shows the error look.
  bool ShowsError() const { return showsError_; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void Tick() override;
  void OnDestroyed() override;

 private:
  void RunStage(int step);
  void AdvanceFill();
  void SetVolumeMaterial(bool error);
  /// Hands a rebuilt rail mesh to the generator's renderer.
  void SyncRailMesh();
  std::uint64_t shownMeshVersion_ = 0;
  void Unhook(RPConnector* c);
  bool PointInStationOrShed(glm::vec3 p) const;
  /// Whether a sample point of the drawn curve lies outside the play area or
  /// on a platform or shed. Rays under every point, so the answer is kept
  /// with what it was worked out from and given again while none of it changed.
  bool SamplesOffLimits() const;
  /// The same test, worked out now (outside automatic building).
  bool CheckSamples(const std::vector<glm::vec3>& samples) const;
  /// Its scratch lists: the platforms and sheds near enough to be asked.
  mutable std::vector<const Platform*> nearPlatforms_;
  mutable std::vector<const LocoShed*> nearSheds_;
  struct CheckedCollider {
    eng::TrackedId id;  // empty for a missing collider
    std::uint64_t transformVersion = 0, shapeVersion = 0;
    int layer = 0;
    bool operator==(const CheckedCollider&) const = default;
  };
  struct SamplesVerdict {
    eng::TrackedId spline;
    std::uint64_t splineVersion = 0;
    std::vector<CheckedCollider> colliders;  // play area, platforms, sheds
    bool offLimits = false;
    bool known = false;
  };
  /// The colliders the samples are tested against, as they stand; false when
  /// one of them has no shape built yet (then nothing is kept).
  static bool CurrentColliders(std::vector<CheckedCollider>& out);
  mutable SamplesVerdict samplesVerdict_;
  static void WidenForTutorial(float chord, float& lo, float& hi);
  bool registered_ = false;
  bool showsError_ = false;
  bool removing_ = false;
};

}  // namespace plovik
