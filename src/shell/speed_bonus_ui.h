#pragma once
// A speed-bonus notice. Nothing shows it.

#include "engine/core/object.h"

namespace eng {
class RectTransform;
}

namespace plovik {

class CGMenu;
class Loco;

class SpeedBonus_UI : public eng::Component {
 public:
  static eng::Ref<SpeedBonus_UI> sb;

  eng::Ref<eng::RectTransform> rt;
  eng::Ref<CGMenu> cgm;
  float showDelay = 0;

  /// Does nothing.
  void ShowBonus(Loco* l);

 protected:
  void OnCreate() override;
  void Tick() override;
};

}  // namespace plovik
