#pragma once
// The older dispatch panel of a shed: the queue position by position, one
// container per state, and its own waiting gauges, priority clock and
// collapse countdown. A level chooses it in place of the three-button panel.

#include "engine/core/object.h"

#include <glm/glm.hpp>

#include <vector>

namespace eng {
class Animator;
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace eng

namespace plovik {

class FollowObject;
class LocoShed;
class TrainWeaver;

class TrainAnnouncer : public eng::Component {
 public:
  enum class PanelState { None, Base, List, Send, Priority };

  eng::Ref<FollowObject> fo;
  eng::Ref<LocoShed> parentS;
  eng::Ref<eng::RectTransform> rt;
  /// The blocked-exit warning's rectangle.
  eng::Ref<eng::RectTransform> colRt;
  int currentWeaver = -1;
  /// One per state view: 0 base, 1 list, 2 send, 3 priority; states may share
  /// a view. The first text below container 0 counts the queue.
  std::vector<eng::Ref<eng::Object>> menuContainer;
  /// One per queue position.
  std::vector<eng::Ref<eng::Button>> trainButtons;
  std::vector<eng::Ref<eng::Image>> throughButtons;
  std::vector<eng::Ref<eng::Image>> stopButtons;
  std::vector<eng::Ref<eng::Image>> waitFillIMGs;
  eng::Ref<eng::Image> priorityClock;
  eng::Ref<eng::Text> trainCounter;
  float prioBlinkDelay = 0;
  bool blinkActive = false;
  /// Per position: the button's own image and its first text.
  std::vector<eng::Ref<eng::Image>> tbBg;
  std::vector<eng::Ref<eng::Text>> tbText;
  /// Per position: -1 at creation, 0 name shown, 2 loss shown.
  std::vector<int> textState;
  PanelState panelState = PanelState::None;
  eng::Ref<eng::CanvasGroup> cg;
  eng::Ref<eng::Animator> anim;
  int prevWeaverCount = 0;
  /// The blocked-exit warning.
  eng::Ref<eng::CanvasGroup> colWarn;
  glm::vec2 prevDeltaSize{0.0f};
  float colDelay = 0;
  bool shedBlocked = false;

  /// Called by the scene with the shed whose queue the panel shows.
  void Init(LocoShed& s);
  /// -1 None, 0 Base, 1 List, 2 Send; other ids do nothing.
  void SetPanelState(int id);
  /// Queue index; negative selects the first priority trip (0 without one).
  void SetSelectedWeaver(int id);
  /// Sends the selected trip.
  void SendOff();

  /// Seconds between blocked-exit checks; the first falls at random within it.
  static constexpr float kBlockedCheck = 0.25f;
  /// A train this near the shed's exit point may block it.
  static constexpr float kBlockedRange = 140;
  /// Anchored y dividing the warning above the panel from the one below.
  static constexpr float kWarnFlip = 500;
  static constexpr float kBlinkStep = 0.5f;
  static constexpr float kPriorityBlinkFrom = 10;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void SetPanelState(PanelState ps);
  void ActivateContainer(int k);
  void UpdateButtons();
  void UpdateButton(int i, TrainWeaver* tw, float penaltyTime);
  void UpdateCollapse();
  void UpdatePriorityClock();
  void CheckBlocked();
  void ShowBlocked();
  bool ExitBlocked() const;
  void ShowGoals();
  void HideGoals();
  TrainWeaver* Weaver(int i) const;
  int FirstPriority() const;
};

}  // namespace plovik
