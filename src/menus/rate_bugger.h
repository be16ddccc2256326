#pragma once
// The rating strip on a level's win screen.

#include "engine/core/object.h"

#include <string>

namespace eng {
class RectTransform;
}

namespace plovik {

class CGMenu;

class RateBugger : public eng::Component {
 public:
  static eng::Ref<RateBugger> rb;
  eng::Ref<CGMenu> cgm;
  eng::Ref<eng::RectTransform> rt;
  bool showChecked = false;
  bool doShow = false;
  bool shown = false;
  /// Unscaled seconds since the decision.
  float showDelay = 0;
  /// The share page for the game's store entry; empty opens nothing.
  std::string shareLink;

  static constexpr float kWidth = 485;
  static constexpr float kHeight = 75;

  void DoRate(bool positive);
  void ShareOnFB();

 protected:
  void OnCreate() override;
  void Tick() override;
};

}  // namespace plovik
