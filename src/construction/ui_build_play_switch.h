#pragma once
// The panel of the build/play switch: hidden and untouchable in pause.

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace eng {
class CanvasGroup;
}  // namespace eng

namespace plovik {

class UIBuildPlaySwitch : public eng::Component {
 public:
  static eng::Ref<UIBuildPlaySwitch> bpSwitch;
  eng::Ref<eng::CanvasGroup> cg;

 protected:
  void OnCreate() override;
  void Tick() override;
};

}  // namespace plovik
