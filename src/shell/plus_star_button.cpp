#include "shell/plus_star_button.h"

#include "ads/ad_manager.h"
#include "shell/game_manager.h"
#include "shell/star_rating.h"
#include "toolkit/cg_menu.h"
#include "tutorial/gentleman_announcer.h"
#include "tutorial/tutorial_manager.h"

namespace plovik {

eng::Ref<PlusStarButton> PlusStarButton::psb;

void PlusStarButton::OnCreate() { psb = this; }

eng::Ref<CGMenu> PlusStarButton::Menu() { return GetObject().Get<CGMenu>(); }

void PlusStarButton::Show() {
  if (alreadyShowN) return;
  if (TutorialManager::tm) return;
  // With no network ad ready nothing can be watched, so the offer is not made.
  const bool rewardedAdAvailable = AdManager::am && AdManager::am->RewardedInterstitialAvaiable(false);
  if (!rewardedAdAvailable) return;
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
  if (GameManager::gm) GameManager::gm->blockLost = true;
  if (auto m = Menu()) m->Hide();
}

}  // namespace plovik
