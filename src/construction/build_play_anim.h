#pragma once
// The build/play symbol: full build symbol in build mode, with a short show
// of the play symbol every 15 s; the play symbol in play mode.

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace eng {
class Image;
}  // namespace eng

namespace plovik {

class BuildPlayAnim : public eng::Component {
 public:
  eng::Ref<eng::Image> build;
  eng::Ref<eng::Image> play;
  bool showingOff = false;
  float showOffDelay = 0;

 protected:
  void Tick() override;
};

}  // namespace plovik
