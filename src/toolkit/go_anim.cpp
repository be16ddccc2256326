/*
 * Steps through the object's children: OnStart hides and lists them, and Tick shows the one at
 * currentID until showTime is over, when Advance picks the next. The start delay runs on scaled
 * time, the steps and the closing countdown on unscaled time.
 */
#include "toolkit/go_anim.h"

#include "engine/core/clock.h"

namespace plovik {

void GOAnim::OnStart() {
  steps.clear();
  for (std::size_t i = 0; i < GetObject().ChildCount(); ++i) {
    eng::Object& step = GetObject().Child(i);
    step.SetActive(false);
    steps.emplace_back(step);
  }
}

void GOAnim::Play() { waitForPlay = false; }

void GOAnim::Play(bool resume) {
  if (!resume) {
    for (auto& s : steps)
      if (s) s->SetActive(false);
    currentID = 0;
  }
  waitForPlay = false;
}

void GOAnim::Advance() {
  elapsedST = 0;
  ++currentID;
  int count = static_cast<int>(steps.size());
  if (currentID < count) return;
  if (cycle) {
    currentID = 0;
    // Step 0 is left out of the hiding because it is current again at once.
    if (startBlank)
      for (int k = 1; k < count; ++k)
        if (steps[k]) steps[k]->SetActive(false);
    return;
  }
  done = true;
  // Otherwise currentID equals the step count, so no step is current, hideOldsteps hides the last
  // one too, and Tick counts endShowTime down before switching the object off.
  if (stayWhenDone) currentID = count - 1;
}

void GOAnim::Tick() {
  if (waitForPlay) return;
  const eng::Clock& clock = eng::Clock::Get();
  if (elapsedSD < startDelay) {
    elapsedSD += clock.DeltaTime();
    return;
  }
  // Index loop: an advance shows the next step in the same pass.
  for (int i = 0; i < static_cast<int>(steps.size()); ++i) {
    eng::Object* step = steps[i].Get();
    if (!step) continue;
    if (i == currentID) {
      if (!step->ActiveSelf()) {
        step->SetActive(true);
      } else {
        elapsedST += clock.UnscaledDeltaTime();
        if (elapsedST > showTime) Advance();
      }
    } else if (hideOldsteps && step->ActiveSelf()) {
      step->SetActive(false);
    }
  }
  if (done && !stayWhenDone) {
    endShowTime -= clock.UnscaledDeltaTime();
    if (endShowTime < 0) GetObject().SetActive(false);
  }
}

}  // namespace plovik
