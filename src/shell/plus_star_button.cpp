#include "shell/plus_star_button.h"

#include "ads/ad_manager.h"
#include "ads/ad_provider.h"
#include "tutorial/tutorial_manager.h"

#include "shell/game_manager.h"
#include "shell/star_rating.h"
#include "toolkit/cg_menu.h"
#include "tutorial/gentleman_announcer.h"

namespace plovik {

eng::Ref<PlusStarButton> PlusStarButton::psb;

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
  if (GameManager::gm && adStarted) GameManager::gm->blockLost = true;
  if (auto m = Menu()) m->Hide();
}

}  // namespace plovik
