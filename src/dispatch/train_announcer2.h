#pragma once
// The dispatch panel of one shed: shows its queued trips on three buttons,
// opens, lets the player pick a trip (showing where it goes) and sends it.
// Its look is played by the animator of its template.

#include "engine/core/object.h"

#include <glm/glm.hpp>

#include <vector>

namespace eng {
class Animator;
class CanvasGroup;
class RectTransform;
}  // namespace eng

namespace plovik {

class FollowObject;
class LocoShed;
class TALoss;
class TAButton;
class TrainWeaver;

class TrainAnnouncer2 : public eng::Component {
 public:
  enum class PanelState { None, Base, List, Send, Priority };

  eng::Ref<eng::RectTransform> rt;
  /// Exactly three; each button adds itself when created.
  std::vector<eng::Ref<TAButton>> taButtons;
  /// The money-loss label; it assigns itself when created.
  eng::Ref<TALoss> loss;
  eng::Ref<LocoShed> parentS;
  PanelState panelState = PanelState::None;

  /// Called by the shed right after instantiating the panel.
  void Init(LocoShed& s);
  /// 0 None, 1 Base, 2 List, 3 Send; first collapses every other panel with trips.
  void SetPanelState(int id);
  void SelectWeaver(TrainWeaver* tw);
  /// Queue index; negative selects the first priority trip.
  void SelectWeaver(int id);
  /// Sends the selected trip.
  void SendOff();
  void SendOff(TrainWeaver& trainWeaver);
  /// Empties the three buttons and forgets the queue length.
  void Clean();

  /// "panelState" value of an edge form when the panel's sides pass these.
  static constexpr float kRightEdge = 1100;
  static constexpr float kLeftEdge = 275;

 protected:
  void OnCreate() override;
  void OnEnabled() override;
  void Tick() override;

 private:
  void SetPanelState(PanelState ps);
  bool ShouldUpdate();
  void SetBaseState();
  void SetNewTrain();
  void SetFollow();
  void AddTrainToButton();
  int GetPriorityWeaver();
  void ShowGoals();
  void HideGoals();
  void SetUpAvoidance();

  bool HasButton(const TrainWeaver& tw) const;
  void GiveButtonsToStrays();
  TrainWeaver* Selected() const;

  eng::Ref<FollowObject> fo;
  eng::Ref<eng::CanvasGroup> cg;
  eng::Ref<eng::Animator> animator;
  int currentWeaver = 0;
  glm::vec2 prevDeltaSize{0.0f};
  int prevWeaverCount = 0;
  int prevButtonID = -1;
};

}  // namespace plovik
