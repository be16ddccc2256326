/*
 * Flies a money image from an object to a goal and pays a bonus on arrival. Play places the image
 * and starts the steps; Tick grows it, sends it off while shrinking it back, then pays and hides
 * it, all in unscaled time.
 */
#include "tutorial/t_show_money_ui.h"

#include "dispatch/game_cam.h"
#include "engine/core/clock.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "shell/accounting.h"
#include "toolkit/tween_pos.h"

namespace plovik {

eng::Ref<T_ShowMoney_UI> T_ShowMoney_UI::sm;

void T_ShowMoney_UI::OnCreate() {
  sm = this;
  if (d) {
    tp = d->GetObject().Get<TweenPos>();
    d->GetObject().SetActive(false);
  }
}

void T_ShowMoney_UI::OnDestroyed() {
  if (sm == this) sm = nullptr;
}

void T_ShowMoney_UI::Play(eng::Object* start) {
  if (!d || !start) return;
  startPos = glm::vec2(start->GetTransform().Position());
  // With a game camera the start counts as a place in the world and is projected to the screen.
  if (GameCam::gc && GameCam::gc->c)
    startPos = glm::vec2(GameCam::gc->c->WorldToScreenPoint(start->GetTransform().Position()));
  d->GetTransform().SetPosition({startPos, d->GetTransform().Position().z});
  currentStep = 0;
  d->GetObject().SetActive(true);
  playing = true;
}

void T_ShowMoney_UI::Tick() {
  if (!playing || !d) return;
  float dt = eng::Clock::Get().UnscaledDeltaTime();
  eng::Transform& t = d->GetTransform();
  if (currentStep == 0) {
    t.SetLocalScale(t.LocalScale() * (1 + dt));
    if (t.LocalScale().x > kGrowTo) currentStep = 1;
  } else if (currentStep == 1) {
    if (t.LocalScale().x > 1) t.SetLocalScale(t.LocalScale() * (1 - dt));
    if (tp && tp->playing) return;
    glm::vec2 here = glm::vec2(t.Position());
    glm::vec2 there = goal ? glm::vec2(goal->GetTransform().Position()) : here;
    // Measured again after each flight, so a goal that has moved gets another one. Without a goal
    // the distance is 0.
    if (glm::distance(here, there) > kArrived && tp)
      tp->Play(here, there, kFlyTime, true, true);
    else
      currentStep = 2;
  } else if (currentStep == 2) {
    if (Accounting::acc) Accounting::acc->AddBonus(kBonus);
    d->GetObject().SetActive(false);
    // Ends the run, so each completed one pays once.
    playing = false;
    currentStep = 3;
  }
}

}  // namespace plovik
