#pragma once
// A series of host texts, with pictures, about the rail-point menu.

#include "engine/ui/graphic.h"
#include "tutorial/t_win_condition.h"

#include <string>
#include <vector>

namespace eng {
class BoxCollider;
class Button;
class Image;

}  // namespace eng

namespace plovik {

class TWC_RPMenu : public TWinCondition {
 public:
  std::vector<std::string> textIDs;
  /// Picture for each text by index; entry 0 unused.
  std::vector<eng::Sprite> sprites;

  void TextComplete();
  void Activate() override;
  void Deactivate() override;
  bool Complete() override;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  int currentTextID = 0;
};

}  // namespace plovik
