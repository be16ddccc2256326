/*
 * Plays a timed demonstration in three stages held in currentStep: the stars, the bar filling up,
 * and a closing text. Tick drives it all without player input and ends by deactivating itself.
 */
#include "tutorial/twc_bonus.h"

#include "engine/core/clock.h"
#include "shell/speed_rater.h"
#include "tutorial/t_highlight_button_ui.h"

namespace plovik {

void TWC_Bonus::OnCreate() {}

void TWC_Bonus::Activate() {
  if (active) return;
  active = true;
  PlayAreaOverview();
}

void TWC_Bonus::Tick() {
  if (!active || GamePaused()) return;
  // Unscaled time keeps the stages at the same length whatever the game speed.
  float dt = eng::Clock::Get().UnscaledDeltaTime();
  auto* h = T_HighlightButton_UI::h.Get();
  if (currentStep == -1) {
    showTimer = 0;
    currentStep = 0;
    Explanation(0);
    if (h) h->ShowButton(rating.Get());
  }
  if (currentStep == 0) {
    showTimer += dt;
    if (showTimer > kStarsTime) {
      showTimer = 0;
      currentStep = 1;
      Explanation(1);
      if (h) h->ShowButton(ratingBar.Get());
      // Bar_ returns a reference, so this writes straight into the level's own bar when there is
      // one.
      Bar_() = 0;
    }
  }
  if (currentStep == 1) {
    // At 13 points a second, filling from 0 to 100 takes about 7.7 seconds.
    if (Bar_() < 100) {
      Bar_() += kFillSpeed * dt;
      if (SpeedRater::sr) SpeedRater::sr->ExternalVisUpdate();
    } else {
      currentStep = 2;
      Explanation(2);
      showTimer = 0;
      if (h) h->Stop();
    }
  }
  if (currentStep == 2) {
    showTimer += dt;
    if (showTimer > kEndTime) {
      Explanation(-1);
      complete = true;
      Deactivate();
    }
  }
}

float& TWC_Bonus::Bar_() { return SpeedRater::sr ? SpeedRater::sr->currentBonusPosition : bar_; }

bool TWC_Bonus::Complete() { return complete; }

void TWC_Bonus::Deactivate() {
  active = false;
  eng::Clock::Get().SetTimeScale(1);
}

}  // namespace plovik
