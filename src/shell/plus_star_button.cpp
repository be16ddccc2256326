#include "shell/plus_star_button.h"

#include "ads/ad_manager.h"
#include "ads/ad_provider.h"
#include "engine/core/clock.h"
#include "tutorial/tutorial_manager.h"

#include "shell/game_manager.h"
#include "shell/star_rating.h"
#include "toolkit/cg_menu.h"
#include "tutorial/gentleman_announcer.h"

namespace plovik {

eng::Ref<PlusStarButton> PlusStarButton::psb;

namespace {
/// A reward reaches the level in the frames after its advert closes (the
/// provider books it in its own tick); the block waits this long for it.
constexpr float kRewardGrace = 1;
}  // namespace

void PlusStarButton::OnCreate() { psb = this; }

eng::Ref<CGMenu> PlusStarButton::Menu() { return GetObject().Get<CGMenu>(); }

void PlusStarButton::Show() {
  if (alreadyShowN) return;
  if (TutorialManager::tm) return;
  if (!AdManager::am || !AdManager::am->RewardedInterstitialAvaiable(false)) return;
  alreadyShowN = true;
  if (auto m = Menu()) m->Show();
}

void PlusStarButton::AddStar() {
  if (AdManager::am) AdManager::am->ShowInterstitial(true);
  if (StarRating::sr) {
    StarRating::sr->AddRating(1);
    StarRating::sr->SaveRating();
  }
  if (GentlemanAnnouncer::ge) GentlemanAnnouncer::ge->ReshowStars();
  // The advert's reward is spent on this star: it must revive nothing. With
  // no advert started there is no reward to block.
  const bool adStarted = AdManager::am && AdManager::am->currentProvider;
  if (GameManager::gm && adStarted) {
    GameManager::gm->blockLost = true;
    watching_ = true;
    sinceShown_ = 0;
  }
  if (auto m = Menu()) m->Hide();
}

void PlusStarButton::Tick() {
  if (watching_) WatchAdvert();
}

void PlusStarButton::WatchAdvert() {
  GameManager* gm = GameManager::gm.Get();
  if (!gm || !gm->blockLost) {
    watching_ = false;  // the reward came and was spent on the star
    return;
  }
  const AdProvider* shown = AdManager::am ? AdManager::am->currentProvider.Get() : nullptr;
  if (shown && shown->isShowing()) {
    sinceShown_ = 0;
    return;
  }
  sinceShown_ += eng::Clock::Get().UnscaledDeltaTime();
  if (sinceShown_ < kRewardGrace) return;
  // Skipped, failed or closed early: no reward will come, so the next revive
  // advert in this level must revive.
  gm->blockLost = false;
  watching_ = false;
}

}  // namespace plovik
