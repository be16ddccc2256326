#pragma once
// The panel of the selected train. Without the panel form a tap acts on the
// train at once; with it the panel follows the train and shows its state, a
// boarding bar and the controls to act.

#include "engine/core/object.h"

#include <vector>

namespace eng {
class CanvasGroup;
class Image;
}  // namespace eng

namespace plovik {

class FollowObject;
class InfoPanel;
class Loco;

class TrainPanel : public eng::Component {
 public:
  /// The selected train; empty when none.
  eng::Ref<Loco> l;
  eng::Ref<eng::Image> fillBar;
  eng::Ref<eng::Object> boardingLine;
  eng::Ref<eng::Object> interactionButton;
  eng::Ref<eng::Object> turnButton;
  eng::Ref<eng::Object> hourglassBoarding;
  eng::Ref<eng::Object> arrowBoardingG;
  eng::Ref<eng::Object> arrowBoardingR;
  eng::Ref<InfoPanel> goalPanel;
  eng::Ref<InfoPanel> stationPanel;
  static eng::Ref<TrainPanel> tp;
  /// State views: 0 to the stop, 1 ready or braked, 2 waiting or boarding,
  /// 3 no stop to serve, 4 at a buffer stop.
  std::vector<eng::Ref<eng::CanvasGroup>> stateCGs;
  /// Set when a train is turned; blocks hiding and taps for 0.25 s.
  bool trainJustTurned = false;
  bool usePanel = false;
  bool useIndicators = false;

  void SetUpLoco(Loco& loco);
  void Interact();
  void TurnTrain();
  void NextCrossing();
  void Hide();

  static constexpr float kTurnBlock = 0.25f;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void Show();
  void UpdateButtons();
  void FollowTrain(Loco& loco);
  void FadeStateViews(float dt);
  static void SetActive(const eng::Ref<eng::Object>& o, bool on);

  eng::Ref<FollowObject> fo;
  eng::Ref<eng::CanvasGroup> cg;
  float fillBarDelay = 0;
  int currentStateID = 0;
  float ttpDelay = 0;
};

}  // namespace plovik
