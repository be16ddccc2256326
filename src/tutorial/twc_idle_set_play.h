#pragma once
// Enter play mode after the host's text.

#include "tutorial/t_win_condition.h"

#include <string>
#include <vector>

namespace eng {
class BoxCollider;
class Button;
class Image;

}  // namespace eng

namespace plovik {

class TWC_IdleSetPlay : public TWinCondition {
 public:
  /// Carries the play button.
  eng::Ref<eng::Object> playButton;

  void TextComplete();
  void Activate() override;
  void Deactivate() override;
  bool Complete() override;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
};

}  // namespace plovik
