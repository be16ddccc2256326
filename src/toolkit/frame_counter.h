#pragma once
// Counts frames per second of game time.

#include "engine/core/object.h"

namespace plovik {

class FrameCounter : public eng::Component {
 public:
  float elapsedTime = 0;
  int frameCounter = 0;
  /// Frames of the last full second.
  int frameOutput = 0;

 protected:
  void Tick() override;
};

}  // namespace plovik
