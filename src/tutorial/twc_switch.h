#pragma once
// Throw a switch in front of a tutorial train; done once the train has passed.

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
class Switch;

class TWC_Switch : public TWinCondition {
 public:
  /// Replaced by the nearest pick of the preparation.
  eng::Ref<Switch> s;
  /// True: the preparation turns the switch away from the goal route.
  bool forceAction = false;
  /// Marker of the goal route.
  eng::Ref<eng::Object> goalDir;
  /// Index of the goal route; replaced by the preparation.
  int switchPos = 0;
  /// 1 t1, 2 t2, anything else t3.
  int trainID = 1;
  eng::Ref<Loco> t;
  eng::Ref<eng::Object> switchHighlight;
  /// Smoothed seconds to wait after the train has passed.
  float winDelay = 2;
  /// [0] the hint text.
  std::vector<std::string> textId;

  void TextComplete();

  static constexpr float kPrepareDelay = 2;
  static constexpr float kHintDelay = 3;
  static constexpr float kHintShowTime = 4;
  static constexpr float kHaltDistance = 30;
  /// Seconds at its speed that a train still runs while the game halts.
  static constexpr float kHaltTravel = 1;
  /// The halt begins there, so that the train stops short of the switch.
  float HaltDistance() const;
  static constexpr float kWinDelay = 2;
  static constexpr float kRoutePickLimit = 99999;
  void Activate() override;
  void Deactivate() override;
  bool Complete() override;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void Prepare_();
  void Guide_();
  void Passing_();
  bool didContainTrain = false;
  bool initialToggleDone = false;
  float initialDelay = 0;
  float startDelay = 0;
};

}  // namespace plovik
