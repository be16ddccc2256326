#pragma once
// The floating panel of the selected signal, with its remove button.

#include "track/floating_panel.h"

namespace plovik {

class SignalPanel : public FloatingPanel {
 public:
  static eng::Ref<SignalPanel> sp;

  void Show(eng::Object& g);
  void Cancel();

 protected:
  void OnCreate() override;
  void Tick() override;
};

}  // namespace plovik
