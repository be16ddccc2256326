#pragma once
// The main menu's panel listing the maker's other games.

#include "engine/core/object.h"

namespace eng {
class CanvasGroup;
}

namespace plovik {

class CGMenu;

class MoreGamesPanel : public eng::Component {
 public:
  static eng::Ref<MoreGamesPanel> mgp;

  eng::Ref<eng::CanvasGroup> cg;
  eng::Ref<CGMenu> cgm;
  bool showing = false;

  void Show();
  void Hide();

 protected:
  void OnCreate() override;
  void Tick() override;
};

}  // namespace plovik
