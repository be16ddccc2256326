#include "toolkit/ui_blink.h"

#include "engine/ui/canvas.h"
#include "toolkit/tween_transp.h"

namespace plovik {

namespace {
/// Above this alpha a blink falls, else it rises.
constexpr float kHigh = 0.9f;
}  // namespace

void UIBlink::FindTween() {
  if (!tp) tp = GetObject().GetInChildren<TweenTransp>(true);
}

void UIBlink::OnStart() { FindTween(); }

void UIBlink::Stop(bool hide) {
  playing = false;
  if (!hide) return;
  FindTween();
  if (tp) tp->Stop(true);
}

void UIBlink::Tick() {
  if (!playing || !tp || tp->playing) return;
  eng::CanvasGroup* group = tp->cg ? tp->cg.Get() : tp->GetObject().Get<eng::CanvasGroup>();
  if (!group) return;
  float a = group->Alpha();
  // Rising always takes a second, whatever the speed.
  if (a > kHigh)
    tp->Play(a, min, 1 / speed, true, blockRCs);
  else
    tp->Play(a, max, 1, true, blockRCs);
}

}  // namespace plovik
