/*
 * Keeps one highlight image over a chosen button and fills it from 0 to 1 in a loop. ShowButton
 * stores the target and starts the wipe, and Tick then advances it in unscaled time, so it runs on
 * while the game is paused. It shares the screen with the finger hint: starting either one stops
 * the other.
 */
#include "tutorial/t_highlight_button_ui.h"

#include "engine/core/clock.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "toolkit/follow_object.h"
#include "tutorial/t_move_ui.h"
#include "tutorial/t_ui.h"

#include <algorithm>

namespace plovik {

eng::Ref<T_HighlightButton_UI> T_HighlightButton_UI::h;

void T_HighlightButton_UI::OnCreate() {
  h = this;
  if (highlight) {
    hT = highlight->GetObject().Get<eng::RectTransform>();
    highlight->GetObject().SetActive(false);
  }
}

void T_HighlightButton_UI::OnDestroyed() {
  // Another instance may have taken h since, and its reference must survive.
  if (h == this) h = nullptr;
}

void T_HighlightButton_UI::ShowButton(eng::Object* b) {
  hGO = b;
  bT = b ? b->Get<eng::RectTransform>() : nullptr;
  if (highlight) {
    hT = highlight->GetObject().Get<eng::RectTransform>();
    // A follow target left over would compete with Tick for the image's position.
    if (auto* f = highlight->GetObject().Get<FollowObject>()) f->attach = nullptr;
  }
  Play();
}

void T_HighlightButton_UI::Play() {
  if (!hGO) return;
  Play(1);
}

void T_HighlightButton_UI::Play(float scale) {
  playing = true;
  hDelay = 0;
  if (highlight) {
    highlight->SetFillAmount(0);
    highlight->GetTransform().SetLocalScale(glm::vec3(scale));
  }
  // T_Move_UI::Stop does not call back here, so the two cannot stop each other in a loop.
  if (T_Move_UI::m && T_Move_UI::m->playing) T_Move_UI::m->Stop();
}

void T_HighlightButton_UI::Pause() { playing = false; }

void T_HighlightButton_UI::Stop() {
  if (highlight) highlight->GetObject().SetActive(false);
  playing = false;
  // Without a target the plain Play does nothing until ShowButton is called again.
  hGO = nullptr;
}

void T_HighlightButton_UI::Tick() {
  if (!playing || !highlight) return;
  eng::Object& ho = highlight->GetObject();
  if (T_UI::Interrupted()) {
    ho.SetActive(false);
    return;
  }
  if (!ho.ActiveSelf()) ho.SetActive(true);
  float dt = eng::Clock::Get().UnscaledDeltaTime();
  if (highlight->FillAmount() < 1) {
    // At 2 per second a wipe lasts half a second, then the full image rests for kRest.
    highlight->SetFillAmount(std::min(1.0f, highlight->FillAmount() + kFillSpeed * dt));
  } else {
    hDelay += dt;
    if (hDelay > kRest) {
      hDelay = 0;
      highlight->SetFillAmount(0);
    }
  }
  if (hGO) ho.GetTransform().SetPosition(hGO->GetTransform().Position());
}

}  // namespace plovik
