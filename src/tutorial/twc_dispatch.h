#pragma once
// Serve a recorded tutorial train's stop and let it drive on.

#include "tutorial/t_win_condition.h"

#include <string>
#include <vector>

namespace eng {
class Button;

}  // namespace eng

namespace plovik {

class Loco;

class TWC_Dispatch : public TWinCondition {
 public:
  /// 1 t1, 2 t2, anything else t3.
  int trainID = 0;
  /// Made usable 1.5 s after activation.
  eng::Ref<eng::Button> trainButton;
  /// [2] waiting at the platform, [3] any other state, [4] ready to depart.
  std::vector<std::string> textId;

  /// Unscaled seconds after activation before anything happens.
  static constexpr float kStartDelay = 1.5f;
  static constexpr float kZoom = 150;
  static constexpr float kPlatformBack = 33;
  void Activate() override;
  void Deactivate() override;
  bool Complete() override;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void TextComplete();
  void Guide_(Loco& loco);
  eng::Ref<Loco> t;
  bool moneyAnimSend = false;
  float startDelay = 0;
  /// 1 waiting, 2 ready to depart, 3 other states.
  int animState = -1;
  /// The train's Loco::DrivingState in the previous frame, as its number
  /// (Default).
  int prevState = 5;
};

}  // namespace plovik
