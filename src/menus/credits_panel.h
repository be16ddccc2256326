#pragma once
// The credits panel of the main menu.

#include "engine/core/object.h"

#include <string>

namespace plovik {

class CGMenu;

class CreditsPanel : public eng::Component {
 public:
  static eng::Ref<CreditsPanel> cp;
  eng::Ref<CGMenu> cgm;
  /// Mirrors whether the panel is interactive.
  bool showing = false;

  void ContactUs();
  void Hide();

 protected:
  void OnCreate() override;
  void Tick() override;
  void OnDestroyed() override;
};

}  // namespace plovik
