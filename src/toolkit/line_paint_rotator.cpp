/*
 * Tick counts game time and, each time delayTime is exceeded, turns the rest direction by a new
 * random angle about the vertical axis. Each turn starts from org, so the angles do not add up.
 */
#include "toolkit/line_paint_rotator.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"

#include <glm/gtc/quaternion.hpp>

namespace plovik {

namespace {
constexpr float kMaxTurnDegrees = 5;
}  // namespace

void LinePaintRotator::OnStart() {
  org = GetTransform().Forward();
  // Drawn once, 0.33 to 1 second, and kept for later turns.
  delayTime = eng::Random::Range(33.0f, 100.0f) / 100;
  started_ = true;
}

void LinePaintRotator::OnEnabled() {
  if (started_) org = GetTransform().Forward();
}

void LinePaintRotator::Tick() {
  elapsedTime += eng::Clock::Get().DeltaTime();
  if (elapsedTime <= delayTime) return;
  elapsedTime = 0;
  float angle = glm::radians(eng::Random::Range(-kMaxTurnDegrees, kMaxTurnDegrees));
  GetTransform().SetForward(glm::angleAxis(angle, glm::vec3(0, 1, 0)) * org);
}

}  // namespace plovik
