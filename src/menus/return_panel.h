#pragma once
// The question shown when the build/play button is pressed in play: keep
// playing, or return.

#include "engine/core/object.h"

namespace eng {
class CanvasGroup;
}

namespace plovik {

class ReturnPanel : public eng::Component {
 public:
  static eng::Ref<ReturnPanel> rp;
  eng::Ref<eng::CanvasGroup> cg;
  bool show = false;

  void Show();
  void KeepPlaying();
  void ReturnToBuild();

 protected:
  void OnCreate() override;
  void Tick() override;
};

}  // namespace plovik
