#pragma once
// Leave the tutorial at the end of the host's text.

#include "tutorial/t_win_condition.h"

#include <string>
#include <vector>

namespace eng {
class BoxCollider;
class Button;
class Image;

}  // namespace eng

namespace plovik {

class TWC_BackToMenu : public TWinCondition {
 public:
  /// The first entry is shown.
  std::vector<std::string> textIDs;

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
