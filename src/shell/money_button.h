#pragma once
// The animated button of the double-income offer beside the money display.

#include "engine/core/object.h"

namespace plovik {

class CGMenu;
class CVComic;

class MoneyButton : public eng::Component {
 public:
  eng::Ref<CGMenu> cgm;
  eng::Ref<CVComic> cvc;

 protected:
  void Tick() override;
};

}  // namespace plovik
