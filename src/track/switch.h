#pragma once
// The route selector on a connector that carries two or more segments.

#include "engine/core/object.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace eng {
class BoxCollider;
class MeshRenderer;
struct Material;
}  // namespace eng

namespace plovik {

class DriveSegment;
class Loco;
class RPConnector;
class SwitchBottomLine;
class SwitchLine;

class Switch : public eng::Component {
 public:
  eng::Ref<RPConnector> pCon;
  eng::Ref<SwitchLine> tl;
  eng::Ref<SwitchBottomLine> bl;
  std::shared_ptr<eng::Material> baseMat;
  std::shared_ptr<eng::Material> dirPrev;
  eng::Ref<eng::Object> dirSelector;
  eng::Ref<eng::MeshRenderer> dSR;
  eng::Ref<eng::BoxCollider> bc;
  /// Index into pCon's railSegments of the route taken.
  int currentSegmentID = 0;
  /// Display slot -> route index; empty until mapped in play.
  std::vector<int> showMapping;
  int showSegmentID = 0;
  /// Train colour on show; -1 = none.
  int matID = -1;
  std::vector<eng::Ref<Loco>> nextTrains;
  float trainDistDelay = 0;
  bool prevDistResult = false;
  float colorDelay = 0;
  float goalDist = 30;

  void Toggle();
  void Toggle(glm::vec3 pos);
  void SetActivity(bool active);
  void HideSelector();
  void SetInteractable(bool on);
  void AddTrain(Loco* l);
  void RemoveTrain(Loco* l);

  void BuildSwitchDirections();
  void MapCurrentToShow();
  int SortAngle(glm::vec3 a, glm::vec3 b) const;
  void CheckSwitchCrash();
  void AnalyseTrainCrash(Loco& l);
  void SetCrashed(Loco& l, int id);
  void SetColor();
  bool TrainDistToSwitch();
  void SortTrains();
  int SortByDist(Loco* l1, Loco* l2) const;
  /// Whether ds is a half of the selected route's segment.
  bool TrainSegmentIsSwitchSegment(const DriveSegment* ds) const;

  /// Whether the direction selector renderer is on.
  bool SelectorShown() const { return selectorOn_; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void Tick() override;
  void OnDestroyed() override;

 private:
  void Setup();
  bool setUp_ = false;
  bool selectorOn_ = false;
};

}  // namespace plovik
