/*
 * Adds up frames until at least one second has passed, publishes the count and starts again from
 * zero.
 */
#include "toolkit/frame_counter.h"

#include "engine/core/clock.h"

namespace plovik {

void FrameCounter::Tick() {
  ++frameCounter;
  elapsedTime += eng::Clock::Get().DeltaTime();
  if (elapsedTime < 1) return;
  frameOutput = frameCounter;
  frameCounter = 0;
  elapsedTime = 0;
}

}  // namespace plovik
