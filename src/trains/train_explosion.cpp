/*
 * A single timer, delay, drives both the light and the object's end. The push happens once, at
 * creation, and only if force is set by then; the light reads force again while it flares.
 */
#include "trains/train_explosion.h"

#include "engine//core/clock.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "trains/coach.h"
#include "trains/loco.h"

namespace plovik {

namespace {
constexpr float kLife = 4;
constexpr float kRadius = 100;
constexpr int kTrainLayer = 11;
constexpr float kFlareEnd = 0.25f;
constexpr float kFlickerEnd = 1;
constexpr float kFadeEnd = 1.5f;
constexpr float kFlareRate = 18;
}  // namespace

void TrainExplosion::OnCreate() {
  if (force) Push();
}

void TrainExplosion::Push() {
  const glm::vec3 centre = GetTransform().Position();
  for (const auto& col : eng::Physics::OverlapSphere(centre, kRadius)) {
    if (!col) continue;
    eng::Object& o = col->GetObject();
    auto* rb = o.Get<eng::Rigidbody>();
    auto* car = o.Get<Coach>();
    // Running trains in range are left alone: the coach must belong to a train already marked as
    // crashed.
    if (!rb || o.Layer() != kTrainLayer || !car || !car->loco || !car->loco->crashed) continue;
    // A kinematic body ignores forces, so it is handed to the physics before the push.
    if (rb->IsKinematic()) {
      rb->SetKinematic(false);
      rb->SetUseGravity(true);
    }
    rb->AddExplosionForce(eng::Random::Range(5000.0f, 8000.0f), centre, kRadius, eng::Random::Range(800.0f, 1200.0f));
  }
}

void TrainExplosion::Tick() {
  delay += eng::Clock::Get().SmoothDeltaTime();
  if (delay > kLife) {
    eng::Destroy(GetObject());
    return;
  }
  AnimateLight();
}

void TrainExplosion::AnimateLight() {
  if (!explLight) return;
  eng::Transform& light = explLight->GetTransform();
  if (delay < kFlareEnd) {
    // Grows from 0 in step with the timer: at 0.2 s the scale is 3.6, or 7.2 with force set.
    light.SetLocalScale(glm::vec3(1.0f) * delay * kFlareRate * (force ? 2.0f : 1.0f));
  } else if (delay < kFlickerEnd) {
    // The last flare size becomes the base, taken once; the negative start value marks it as not
    // yet taken.
    if (initialScale < 0) initialScale = light.LocalScale().x;
    changeDelay += eng::Clock::Get().DeltaTime();
    if (changeDelay > 0) {
      changeDelay = -eng::Random::Range(50.0f, 200.0f) / 1000.0f;
      const float r = eng::Random::Range(-initialScale, initialScale);
      // Growth is scaled by 0.1 and shrinking by 0.05, so a base of 4 flickers between 3.8 and
      // 4.4.
      const float f = r > 0 ? 0.1f : 0.05f;
      light.SetLocalScale(glm::vec3(1.0f) * (r * f + initialScale));
    }
  } else if (delay < kFadeEnd) {
    light.SetLocalScale(light.LocalScale() * (1 - 9 * eng::Clock::Get().SmoothDeltaTime()));
  } else {
    explLight->SetActive(false);
  }
}

}  // namespace plovik
