#pragma once
// The route guide: arrows over the map from a train or start shed to its stop
// platform, along it and on to the exit shed, with a marker on the platform.

#include "engine/core/object.h"
#include "trains/scheduler.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace plovik {

class CGMenu;
class Loco;
class Platform;
class TGArrow;
class TGMarker;

class TrainGuide : public eng::Component {
 public:
  static eng::Ref<TrainGuide> tg;

  /// Start to platform.
  eng::Ref<TGArrow> goal;
  /// Platform to exit shed, or start to exit shed without a stop.
  eng::Ref<TGArrow> destination;
  /// Along the platform.
  eng::Ref<TGArrow> connection;
  eng::Ref<TGMarker> marker;
  /// By colour number; index 5 is a queued trip's grey.
  std::vector<glm::vec4> colors;
  eng::Ref<Loco> currentLoco;
  /// The trip last shown; stays after the fade, cleared by Hide and ShowTrain.
  std::shared_ptr<Scheduler::Trip> trp;
  eng::Ref<CGMenu> cgm;
  /// Seconds, counted up to kFadeAfter.
  float showTimer = 0;

  void ShowTrain(Loco& l);
  void ShowTrip(const std::shared_ptr<Scheduler::Trip>& t);
  void Hide();

  static constexpr float kFadeAfter = 1.3f;
  static constexpr int kTripColour = 5;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  int GetShortestVar(eng::Object& start, eng::Object& stop1, eng::Object& stop2, eng::Object& end) const;
  eng::Object* GetPlatformPosition(Platform& p, glm::vec3 checkPos, bool other, bool forceOther) const;
  bool ShowStation(const Loco& l) const;
  void HideArrows();
};

}  // namespace plovik
