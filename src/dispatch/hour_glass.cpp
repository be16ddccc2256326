/*
 * Turns an icon by half a turn, waits turnDelay and turns again while the panel shows. A panel
 * faded to 0 in mid-turn puts the icon upright, ready to turn at once.
 */
#include "dispatch/hour_glass.h"

#include "engine/core/clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace plovik {

namespace {

constexpr float kHalfTurn = 180;
constexpr float kSlowest = 45;

}  // namespace

void HourGlass::OnCreate() {
  if (!hourGlass) hourGlass = GetObject().Get<eng::RectTransform>();
}

void HourGlass::Tick() {
  if (!hourGlass) return;
  eng::Transform& tf = hourGlass->GetTransform();
  const bool live = !pcg || pcg->Alpha() > 0;
  if (!live) {
    // Between turns nothing needs resetting, so the icon keeps its side and its delay.
    if (turnedAngle == 0) return;
    tf.SetLocalRotation(glm::quat(1, 0, 0, 0));
    turnedAngle = 0;
    delayTime = 0;
    turn = true;
    return;
  }
  if (turn) {
    Turn(eng::Clock::Get().DeltaTime());
    return;
  }
  delayTime += eng::Clock::Get().SmoothDeltaTime();
  if (delayTime > turnDelay) turn = true;
}

void HourGlass::Turn(float dt) {
  eng::Transform& tf = hourGlass->GetTransform();
  // Degrees left serve as speed: 180 per second at first, never below 45, so the turn slows yet
  // ends.
  const float step = std::clamp(kHalfTurn - turnedAngle, kSlowest, kHalfTurn) * dt * turnSpeed;
  tf.SetLocalRotation(tf.LocalRotation() * eng::QuatFromEuler({0, 0, step}));
  turnedAngle += step;
  if (turnedAngle < kHalfTurn) return;
  turn = false;
  turnedAngle = 0;
  delayTime = 0;
  const float angle = tf.LocalEulerAngles().z;
  // Snapping stops overshoot from adding up: 183 becomes 180, and 3 becomes 0.
  tf.SetLocalRotation(angle > 90 ? eng::QuatFromEuler({0, 0, kHalfTurn}) : glm::quat(1, 0, 0, 0));
}

}  // namespace plovik
