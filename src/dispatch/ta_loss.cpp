/*
 * Plays the penalty label as a small timed sequence. OnCreate registers it with a parent panel, if
 * there is one, and writes the amount; Show starts a display, and Tick shrinks the label, holds
 * it, fades it and then counts the pause before the next one. showing separates the display from
 * the pause.
 */
#include "dispatch/ta_loss.h"

#include "dispatch/train_announcer2.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/storage/culture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "shell/accounting.h"
#include "shell/prefs.h"

#include <algorithm>
#include "tutorial/tutorial_manager.h"

namespace plovik {

namespace {

bool TutorialRuns() { return static_cast<bool>(TutorialManager::tm); }

constexpr float kShrink = 1.5f;
constexpr float kHold = 0.5f;
constexpr float kGap = 2;
constexpr float kRetire = 2.5f;
constexpr float kMaxTilt = 25;

}  // namespace

void TALoss::OnCreate() {
  eng::Object* parent = GetObject().Parent();
  if (parent) {
    if (TrainAnnouncer2* panel = parent->Get<TrainAnnouncer2>()) {
      panel->loss = this;
      ta = true;
    }
  }
  rt = GetObject().Get<eng::RectTransform>();
  t = GetObject().Get<eng::Text>();
  if (t) {
    const float penalty = Accounting::acc ? static_cast<float>(Accounting::acc->penalty) : 0.0f;
    t->text = eng::FormatNumber(penalty, DeviceCulture(), "0,0") + "$";
    t->fontSize = kFontSize;
  }
  SetHidden();
}

void TALoss::SetHidden() {
  if (ta) {
    GetObject().SetActive(false);
  } else if (t) {
    t->SetEnabled(false);
  }
}

void TALoss::Show() {
  if (TutorialRuns()) {
    GetObject().SetActive(false);
    return;
  }
  // A call during a display or within 2 s after its end is dropped, not queued.
  if (showing || reShowDelay <= kGap) return;
  if (t) t->SetEnabled(true);
  showing = true;
  GetTransform().SetLocalRotation(eng::QuatFromEuler({0, 0, eng::Random::Range(-kMaxTilt, kMaxTilt)}));
  GetTransform().SetLocalScale(glm::vec3(startSize));
  if (t) t->color = glm::vec4(glm::vec3(tColor), 0);
  showDelay = 0;
}

void TALoss::Tick() {
  const float dt = eng::Clock::Get().DeltaTime();
  if (!showing) {
    if (reShowDelay < kRetire) {
      reShowDelay += dt;
      // The count stops once it reaches 2.5 s, so hiding happens once per pause.
      if (reShowDelay >= kRetire) SetHidden();
    }
    return;
  }
  reShowDelay = 0;
  const glm::vec3 scale = GetTransform().LocalScale();
  // Shrinking is proportional to the current scale: going from 1 to 0.5 at 1.5 per second takes
  // about 0.46 s.
  if (scale.x > goalSize) {
    GetTransform().SetLocalScale(scale * (1 - kShrink * dt));
    if (t) t->color = glm::vec4(glm::vec3(tColor), std::clamp(tColor.w + dt, 0.0f, 1.0f));
    return;
  }
  showDelay += dt;
  // Full until 0.5 s, then alpha falls by 2 per second: 0.5 at 0.75 s and 0 at 1 s, when the
  // display ends.
  if (showDelay > kHold && t) t->color = glm::vec4(1, 0, 0, 1 - 2 * (showDelay - kHold));
  if (showDelay > 2 * kHold) showing = false;
}

}  // namespace plovik
