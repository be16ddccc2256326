#include "toolkit/tween_transp.h"

#include "engine/ui/canvas.h"
#include "toolkit/tween_ease.h"

#include <algorithm>

namespace plovik {

namespace {
/// An idle group this faint with input on is switched off entirely.
constexpr float kFaint = 0.1f;
}  // namespace

void TweenTransp::FindGroup() {
  if (!cg) cg = GetObject().Get<eng::CanvasGroup>();
}

// A Play before the first frame is cancelled here; owners play after it.
void TweenTransp::OnStart() {
  FindGroup();
  time = 2;
}

void TweenTransp::Play(float st, float et, float s, bool uscaled, bool blockRCs) {
  FindGroup();
  startT = st;
  endT = et;
  speed = s;
  unscaled = uscaled;
  time = 0;
  playing = true;
  if (cg) {
    cg->interactable = blockRCs;
    cg->blocksRaycasts = blockRCs;
  }
}

void TweenTransp::Stop(bool v) {
  time = 2;
  if (!v) return;
  FindGroup();
  if (cg) cg->SetAlpha(0);
}

void TweenTransp::Tick() {
  if (time >= 1) {
    playing = false;
    if (cg && cg->interactable && cg->Alpha() < kFaint) {
      cg->SetAlpha(0);
      cg->interactable = false;
      cg->blocksRaycasts = false;
    }
    return;
  }
  time += TweenStep(unscaled, speed);
  t = TweenEase(time);
  if (cg) cg->SetAlpha(startT + (endT - startT) * std::clamp(t, 0.0f, 1.0f));
  playing = true;
}

}  // namespace plovik
