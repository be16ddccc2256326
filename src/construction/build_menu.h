#pragma once
// The build-mode toolbar: layout menu, clearing and the finger-offset toggle.
// Fades in with build mode and out with every other mode.

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"

namespace eng {
class CanvasGroup;
}  // namespace eng

namespace plovik {

class BuildMenu : public eng::Component {
 public:
  static eng::Ref<BuildMenu> bm;
  static eng::Ref<BuildMenu> dynBm;

  bool dyn = false;
  eng::Ref<eng::CanvasGroup> cg;
  eng::Ref<eng::Image> buildIMG;
  eng::Ref<eng::Image> signalIMG;
  eng::Ref<eng::Image> baseSignalIMG;
  eng::Ref<eng::Image> autoSignalIMG;
  eng::Ref<eng::Image> offsetImage;
  eng::Sprite on;
  eng::Sprite off;
  float animTime = 0;

  void ToggleSaveButton();
  void ToggleOffsetMode();
  void RemoveAllData();

 protected:
  void OnCreate() override;
  void Tick() override;
};

}  // namespace plovik
