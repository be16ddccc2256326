#pragma once
// One of a dispatch panel's three trip buttons: the trip it holds and how it
// shows (through or stop icon, waiting gauge, penalty warning, countdown).

#include "engine/core/object.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace plovik {

class TrainAnnouncer2;
class TrainWeaver;

class TAButton : public eng::Component {
 public:
  enum class ButtonState { empty, through, stop, penalty };

  /// The panel, two levels above.
  eng::Ref<TrainAnnouncer2> pta;
  /// Empty while the button is free.
  eng::Ref<TrainWeaver> tw;
  bool avaiable = true;
  eng::Ref<eng::Image> through;
  eng::Ref<eng::Image> stop;
  /// The waiting gauge; its object carries the TAFillIndicator.
  eng::Ref<eng::Image> fill;
  eng::Ref<eng::Image> penalty;
  eng::Ref<eng::Text> countdown;

  /// The click: opens the panel or picks the trip.
  void SetTrain();
  void SetWeaver(TrainWeaver& tw);
  void RemoveWeaver(TrainWeaver* tw);
  void SetButtonState(ButtonState state);
  void Clean();

  ButtonState GetButtonState() const { return buttonState; }

  /// Seconds before a waiting penalty during which the warning shows.
  static constexpr float kPenaltyWarning = 1.5f;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void PriorityDisplay(TrainWeaver& w);
  void PenaltyDisplay(TrainWeaver& w);
  void DuplicateRule();
  void ShowIcon(bool on);
  static void SetShown(const eng::Ref<eng::Image>& img, bool on);

  int blinkStep = 0;
  int prevTime = 0;
  ButtonState buttonState = ButtonState::empty;
};

}  // namespace plovik
