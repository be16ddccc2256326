/*
 * Runs one notice at a time while the game mode is play. Tick looks for a reason to start a
 * notice, and once one is up it advances showTimer until the notice expires. A money record is
 * checked before a requested rating, and a rating that is waiting when the record notice expires
 * follows it under the same open menu.
 */
#include "shell/highscore_notifier.h"

#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/graphic.h"
#include "shell/accounting.h"
#include "shell/game_manager.h"
#include "shell/prefs.h"
#include "shell/star_rating.h"
#include "toolkit/cg_menu.h"

namespace plovik {

eng::Ref<HighscoreNotifier> HighscoreNotifier::hsn;

namespace {
constexpr float kFadeSpeed = 2;
// Starting at -2 against a limit of 2 keeps the rating notice up for about four seconds, twice as
// long as the money notice.
constexpr float kRatingStart = -2;
constexpr float kBlinkPeriod = 0.5f;

void SetActive(const eng::Ref<eng::Object>& o, bool on) {
  if (o) o->SetActive(on);
}

void SetShown(const std::vector<eng::Ref<eng::Image>>& v, int i, bool on) {
  if (i >= 0 && i < static_cast<int>(v.size()) && v[i]) v[i]->SetEnabled(on);
}

int StarCount() { return StarRating::sr ? StarRating::sr->starRating : 0; }
}  // namespace

void HighscoreNotifier::OnCreate() {
  hsn = this;
  prevMoney = Prefs::Store().GetInt(GetWorld().ActiveSceneName(), -1);
  SetActive(highscore, false);
  SetActive(rating, false);
}

eng::Ref<CGMenu> HighscoreNotifier::Menu() { return GetObject().Get<CGMenu>(); }

void HighscoreNotifier::NewStarRating() { toggleNewStarRating = true; }

void HighscoreNotifier::StartRatingNotice() {
  showTimer = kRatingStart;
  animationShowing = true;
  toggleNewStarRating = false;
  showNewStarRating = true;
  SetActive(rating, true);
  const int count = StarCount();
  const int n = static_cast<int>(std::max(stars.size(), highlights.size()));
  // The loop leaves the newest star dark for BlinkNewest to toggle. With a count of 3, icons 0 and
  // 1 are lit and icon 2 blinks.
  for (int i = 0; i < n; ++i) {
    SetShown(stars, i, i < count - 1);
    SetShown(highlights, i, i < count - 1);
  }
}

void HighscoreNotifier::Close() {
  animationShowing = false;
  toggleNewStarRating = false;
  showNewStarRating = false;
  SetActive(highscore, false);
  SetActive(rating, false);
  if (auto m = Menu()) m->Hide();
}

void HighscoreNotifier::BlinkNewest(float dt) {
  const int count = StarCount();
  if (!showNewStarRating || count < 1) return;
  blinkTimer += dt;
  if (blinkTimer <= kBlinkPeriod) return;
  blinkTimer = 0;
  const int i = count - 1;
  if (i >= static_cast<int>(stars.size()) || !stars[i]) return;
  // The icon's own state drives the toggle and its highlight copies it, so the two stay in step.
  const bool on = !stars[i]->Enabled();
  stars[i]->SetEnabled(on);
  SetShown(highlights, i, on);
}

void HighscoreNotifier::Tick() {
  const GameManager* gm = GameManager::gm.Get();
  if (!gm || gm->gameMode != GameManager::GameMode::play) return;
  if (!animationShowing) {
    const float money = Accounting::acc ? Accounting::acc->currentMoney : 0;
    // A stored record below 1 never triggers the notice, so a first run with -1 stays quiet. The
    // communicated flag stops it from returning every time the notice closes while money is still
    // above the record.
    if (prevMoney >= 1 && money > static_cast<float>(prevMoney) && !newHighscoreCommunicated) {
      showTimer = 0;
      animationShowing = true;
      if (StarRating::sr) StarRating::sr->SaveRating();
      SetActive(highscore, true);
      if (auto m = Menu()) m->Show(kFadeSpeed);
      newHighscoreCommunicated = true;
    } else if (toggleNewStarRating) {
      StartRatingNotice();
      if (auto m = Menu()) m->Show(kFadeSpeed);
    }
    return;
  }
  const float dt = eng::Clock::Get().DeltaTime();
  showTimer += dt;
  BlinkNewest(dt);
  if (showTimer <= kNoticeSeconds) return;
  // An active highscore object tells that the notice which just expired was the money one. After a
  // rating notice it is inactive, so control falls through to Close.
  if (highscore && highscore->ActiveSelf() && (toggleNewStarRating || showNewStarRating)) {
    SetActive(highscore, false);
    StartRatingNotice();
  } else {
    Close();
  }
}

}  // namespace plovik
