/*
 * Steps currentID through the panels: each frame the current one fades in or, once full, holds for
 * showTime, and then Advance_ picks the next. The start delay runs on scaled time, while fades,
 * holds and the closing wait run on unscaled time and so go on while the game's time stands still.
 */
#include "tutorial/cv_comic.h"

#include "engine/core/clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"

namespace plovik {

void CVComic::HidePanel_(eng::CanvasGroup& g) {
  g.SetAlpha(0);
  g.blocksRaycasts = false;
  g.interactable = false;
}

void CVComic::OnCreate() {
  if (replayButton) replayButton->interactable = false;
  if (!startBlank) return;
  for (auto& g : cgs)
    if (g) HidePanel_(*g);
}

void CVComic::Play() {
  waitForPlay = false;
  if (replayButton) replayButton->interactable = false;
}

void CVComic::Play(bool resume) {
  if (!resume) {
    for (auto& g : cgs)
      if (g) HidePanel_(*g);
    currentID = 0;
  }
  Play();
}

void CVComic::Pause() { waitForPlay = true; }

void CVComic::HideAll() {
  for (auto& g : cgs)
    if (g) HidePanel_(*g);
  waitForPlay = true;
}

void CVComic::Tick() {
  if (waitForPlay) return;
  const eng::Clock& clock = eng::Clock::Get();
  if (elapsedSD < startDelay) {
    elapsedSD += clock.DeltaTime();
    return;
  }
  StepPanels_(clock.UnscaledDeltaTime());
  if (!done || stayWhenDone) return;
  endShowTime -= clock.UnscaledDeltaTime();
  if (endShowTime < 0) GetObject().SetActive(false);
}

void CVComic::StepPanels_(float dt) {
  // A transition time of 0 would divide by zero, so it shows the panel in a single step.
  const float step = transitionTime > 0 ? dt / transitionTime : 1.0f;
  for (int i = 0; i < static_cast<int>(cgs.size()); ++i) {
    eng::CanvasGroup* g = cgs[static_cast<std::size_t>(i)].Get();
    if (!g) continue;
    if (i == currentID) {
      if (g->Alpha() < 1) {
        g->blocksRaycasts = true;
        g->interactable = true;
        g->SetAlpha(g->Alpha() + step);
      } else {
        elapsedST += dt;
        if (elapsedST > showTime) {
          elapsedST = 0;
          // The loop has yet to reach the next index, so the following panel starts its fade in
          // this same pass.
          Advance_();
        }
      }
    } else if (hideOldCGs) {
      g->SetAlpha(g->Alpha() - step);
      if (g->Alpha() == 0) {
        g->interactable = false;
        g->blocksRaycasts = false;
      }
    }
  }
}

void CVComic::Advance_() {
  ++currentID;
  if (currentID < static_cast<int>(cgs.size())) return;
  if (cycle) {
    currentID = 0;
    // Panel 0 is left out because it is the one now due.
    if (startBlank)
      for (std::size_t i = 1; i < cgs.size(); ++i)
        if (cgs[i]) HidePanel_(*cgs[i]);
    return;
  }
  done = true;
  if (!stayWhenDone) return;
  // Stays on the last panel, so Advance_ comes back here after every further showTime; hence the
  // check on the button.
  currentID = static_cast<int>(cgs.size()) - 1;
  if (replayButton && !replayButton->interactable) replayButton->interactable = true;
}

}  // namespace plovik
