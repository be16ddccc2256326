#pragma once
// Send the second tutorial trip, a through trip from the other shed.

#include "engine/ui/graphic.h"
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

class TWC_Train2 : public TWinCondition {
 public:
  eng::Ref<TrainAnnouncer2> a;
  eng::Ref<TrainWeaver> w;
  eng::Ref<Loco> t;
  /// Icon shown with text [1].
  eng::Sprite s;
  /// [0] collapsed panel, [1] trip list.
  std::vector<std::string> textId;

  /// Smoothed seconds after the train exists before the step is done.
  static constexpr float kWinDelay = 1;
  void Activate() override;
  void Deactivate() override;
  bool Complete() override;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void TextCompleted();
  void PanelStep_();
  /// 0 panel, 1 trip button, 2 send.
  int animID = -1;
  float winDelay = 0;
  eng::Ref<eng::Object> trainButton;
  eng::Ref<eng::Object> sendButton;
};

}  // namespace plovik
