#pragma once
// Send the first tutorial trip, a stopping trip from the tutorial shed.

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

class TWC_Train1 : public TWinCondition {
 public:
  /// The panel of the trip's shed, set at activation.
  eng::Ref<TrainAnnouncer2> a;
  eng::Ref<TrainWeaver> w;
  eng::Ref<Loco> t;
  /// Optional stop that replaces the trip's own.
  eng::Ref<Platform> p;
  /// [0] collapsed panel, [1] trip list, [2] trip chosen.
  std::vector<std::string> textId;
  /// Icon shown with text [1].
  eng::Sprite s;
  void Activate() override;
  void Deactivate() override;
  bool Complete() override;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void TextComplete();
  eng::Ref<eng::Object> trainButton;
  eng::Ref<eng::Object> sendButton;
  /// 0 panel, 2 trip button, 5 send.
  int animID = -1;
};

}  // namespace plovik
