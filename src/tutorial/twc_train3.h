#pragma once
// Send the waiting trip once the first train stands at its platform.

#include "tutorial/t_win_condition.h"

#include <string>
#include <vector>

namespace eng {
class Button;

}  // namespace eng

namespace plovik {

class Loco;
class Platform;
class TrainAnnouncer2;
class TrainWeaver;

class TWC_Train3 : public TWinCondition {
 public:
  eng::Ref<TrainAnnouncer2> a;
  eng::Ref<TrainWeaver> w;
  eng::Ref<Loco> t;
  /// Optional stop that replaces the trip's own.
  eng::Ref<Platform> p;

  static constexpr float kWinDelay = 1;
  void Activate() override;
  void Deactivate() override;
  bool Complete() override;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void ChooseTrip_();
  /// 0 panel, 1 trip button, 2 send.
  int animID = -1;
  eng::Ref<eng::Object> trainButton;
  eng::Ref<eng::Object> sendButton;
  float winDelay = 0;
};

}  // namespace plovik
