#pragma once
// Set a signal in front of a tutorial train; red also waits for the train to slow.

#include "tutorial/t_win_condition.h"

#include <string>
#include <vector>

namespace eng {
class BoxCollider;
class Button;
class Image;

}  // namespace eng

namespace plovik {

class Loco;
class Signal;

class TWC_SignalToggle : public TWinCondition {
 public:
  /// Replaced at activation by the nearest pick, when there is one.
  eng::Ref<Signal> s;
  eng::Ref<Loco> t;
  /// Reference point of the pick and of the train's distance.
  eng::Ref<eng::Object> signalHighlight;
  /// 1 t1, 2 t2, anything else t3.
  int trainID = 0;
  /// The wanted red state.
  bool desiredState = false;
  /// [0] at activation, [1] once the signal is set.
  std::vector<std::string> textId;

  void TextComplete();

  /// Distance from the marker within which the game is brought to a halt.
  static constexpr float kHaltDistance = 100;
  static constexpr float kHintDelay = 1;
  static constexpr float kFinalDelay = 0.75f;
  /// A red step also waits until the train is slower than this.
  static constexpr float kSlowSpeed = 4;
  void Activate() override;
  void Deactivate() override;
  bool Complete() override;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void NotSet_();
  void Set_();
  float finalDelay = 0;
  float showAnimDelay = 0;
  bool gone_ = false;
};

}  // namespace plovik
