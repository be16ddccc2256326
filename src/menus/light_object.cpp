/*
 * Switches a lamp and its child objects by the state and countdown of the NightManager. OnCreate
 * registers the lamp and fixes its switch moment; Tick then lights it in dusk, with or without
 * flicker, and puts it out in dawn or at day.
 */
#include "menus/light_object.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/renderable.h"
#include "menus/night_manager.h"

namespace plovik {

namespace {

constexpr int kDay = 0;
constexpr int kDusk = 1;
constexpr int kNight = 2;
constexpr int kDawn = 3;
/// Draws of 0..99 at or above this double a flicker wait.
constexpr int kLongWaitFrom = 67;

float Dt() { return eng::Clock::Get().DeltaTime(); }

}  // namespace

void LightObject::OnCreate() {
  if (!NightManager::n) {
    GetWorld().Destroy(*this);
    return;
  }
  NightManager::n->AddLightCaster(GetObject());
  if (!mr) mr = GetObject().Get<eng::Renderable>();
  SetOn(false);
  lightChildren.clear();
  auto& t = GetTransform();
  for (std::size_t i = 0; i < t.ChildCount(); ++i) {
    eng::Object& child = t.Child(i).Owner();
    child.SetActive(false);
    lightChildren.emplace_back(&child);
  }
  if (switchTime != 0) {
    const float r = eng::Random::Range(-10 * var, 10 * var);
    // Stored negative to compare directly with timeTillChange. With 5 and a var of 1 it lands
    // between -6 and -4, and the lamp switches once the countdown has risen above it.
    switchTime = -(switchTime + r / 10);
  } else {
    switchTime = -static_cast<float>(eng::Random::Range(10, 20));
  }
}

void LightObject::SetOn(bool on) {
  on_ = on;
  if (mr) mr->SetEnabled(on);
}

void LightObject::Tick() {
  if (!NightManager::n) return;
  const bool wasOn = on_;
  switch (NightManager::n->state) {
    case kDay:
      SetOn(false);
      // Cleared by day so that the next dusk flickers for its full time again.
      flickrTime = 0;
      break;
    case kDusk:
      Dusk();
      break;
    case kNight:
      // Catches lamps that dusk left dark, for example in the middle of a flicker.
      if (!on_) SetOn(true);
      break;
    case kDawn:
      // Dawn uses the same moment as dusk, so lamps go out as staggered as they came on.
      if (on_ && !constantOn && switchTime < NightManager::n->timeTillChange) SetOn(false);
      break;
    default:
      break;
  }
  // Children are touched only on a real change, which includes each flicker toggle.
  if (on_ == wasOn) return;
  for (auto& child : lightChildren)
    if (child) child->SetActive(on_);
}

void LightObject::Dusk() {
  if (switchTime >= NightManager::n->timeTillChange) return;
  if (constantOn && !on_) SetOn(true);
  if (flickr)
    Flicker();
  else if (!on_)
    SetOn(true);
}

void LightObject::Flicker() {
  flickrTime += Dt();
  // The flicker always ends with the lamp lit.
  if (flickrTime > kFlickerSeconds) {
    if (!on_) SetOn(true);
    return;
  }
  elapsedft += Dt();
  if (elapsedft < 0) return;
  SetOn(!on_);
  const int k = on_ ? eng::Random::Range(20, 40) : eng::Random::Range(10, 20);
  // A draw of 25 gives a wait of 0.25 s. Lit phases last longer than dark ones, and about a third
  // of the waits are doubled.
  elapsedft = -static_cast<float>(k) / 100;
  if (eng::Random::Range(0, 100) >= kLongWaitFrom) elapsedft *= 2;
}

}  // namespace plovik
