#pragma once
// The level's train registry: trips, trains and dispatch panels; the templates
// trains, coaches, markers, effects and stains are made from; train colours;
// the pool of goal markers; the common top speed; the selected train.

#include "engine/core/object.h"
#include "engine/core/world.h"

#include <memory>
#include <vector>

namespace eng {
class Mesh;
struct Material;
}  // namespace eng

namespace plovik {

class ApproachIndicator;
class Coach;
class Loco;
class LocoShed;
class TrainAnnouncer2;
class TrainWeaver;

class TrainManager : public eng::Component {
 public:
  static eng::Ref<TrainManager> tm;

  eng::Template baseWeaver;
  eng::Template baseAnnouncer;
  eng::Template baseExpl;
  eng::Template sExpl;
  eng::Template tunnelExpl;
  eng::Template baseStain;
  /// At most three stay on the ground.
  std::vector<eng::Ref<eng::Object>> stains;
  /// By colour number; the number of colours is coachMeshes.size().
  std::vector<std::shared_ptr<eng::Mesh>> coachMeshes;
  std::vector<std::shared_ptr<eng::Mesh>> locoMeshes;
  /// The plain coach body shown while boarding.
  std::shared_ptr<eng::Mesh> bwMesh;
  std::vector<std::shared_ptr<eng::Material>> singleColorMats;
  std::vector<std::shared_ptr<eng::Material>> switchLineMats;
  std::vector<eng::Ref<TrainAnnouncer2>> announcers;
  std::shared_ptr<eng::Material> invisibleMat;
  std::vector<eng::Ref<TrainWeaver>> trainWeavers;
  /// The selected train, or empty.
  eng::Ref<Loco> currentLoco;
  std::vector<eng::Ref<Loco>> locos;
  std::vector<eng::Template> coachSrc;
  /// World units, by coach type.
  std::vector<float> coachSizes;
  /// Only the first is used.
  std::vector<eng::Template> locoSrc;
  /// One goal-marker template per colour number.
  std::vector<eng::Template> baseIndicators;
  std::vector<eng::Ref<ApproachIndicator>> pooledIndicators;
  /// True while any shed holds exactly three queued trips.
  bool collapsing = false;
  /// World units per second; clamped to 15..27.5 at creation.
  float maxSpeed = 25;
  std::vector<eng::Ref<Loco>> sleepingLocos;
  std::vector<eng::Ref<Coach>> sleepingCoaches;

  /// A train object placed at the shed's first exit point. Valid for the call.
  Loco* GetLocoFromPool(LocoShed& s);
  /// A coach placed coachCount car lengths behind TF. Valid for the call.
  Coach* GetCoachFromPool(int coachID, int coachCount, eng::Transform& TF);
  /// The next colour number, in turn.
  int GetMeshID();
  /// A goal marker of the colour of meshID (pooled or new). Valid for the call.
  ApproachIndicator* GetIndicator(int meshID);

 protected:
  void OnCreate() override;
  void OnDestroyed() override;
  void Tick() override;

 private:
  void ScrollSwitchLines();

  float switchLineOffset = 0;
  int lastMatID = 3;
};

}  // namespace plovik
