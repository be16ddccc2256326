#pragma once
// The panel of the check before play: unconnected track or platforms.

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace eng {
class CanvasGroup;
}  // namespace eng

namespace plovik {

class BuildErrorPanel : public eng::Component {
 public:
  static eng::Ref<BuildErrorPanel> bep;
  eng::Ref<eng::CanvasGroup> cg;
  eng::Ref<eng::Object> railContainer;
  eng::Ref<eng::Object> platformContainer;
  bool show = false;

  void Show(bool rail, bool platform);
  void Close();
  void ProceedAnyway();
  void ReturnToBuild();

 protected:
  void OnCreate() override;
  void Tick() override;
};

}  // namespace plovik
