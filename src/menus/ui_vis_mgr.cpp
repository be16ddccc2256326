/*
 * Polls the game mode on each tick and activates the matching groups; nothing here deactivates
 * one. The Show methods activate a panel's object first and then ask its singleton, if there is
 * one, to open it.
 */
#include "menus/ui_vis_mgr.h"

#include "construction/layout_manager.h"
#include "shell/achievements.h"
#include "shell/game_manager.h"

namespace plovik {

eng::Ref<UIVisMgr> UIVisMgr::uiv;

void UIVisMgr::OnCreate() { uiv = this; }

void UIVisMgr::Activate_(const eng::Ref<eng::Object>& o) {
  if (o && !o->ActiveSelf()) o->SetActive(true);
}

void UIVisMgr::Tick() {
  GameManager* gm = GameManager::gm.Get();
  if (!gm) return;
  using GM = GameManager::GameMode;
  // A won or lost level can still be in play mode; without this test the play groups would be
  // switched on again after fading out.
  if (!gm->lost && !gm->won && gm->gameMode == GM::play) {
    Activate_(play);
    Activate_(dynPlay);
  }
  if (gm->gameMode == GM::build) {
    Activate_(build);
    Activate_(dynBuild);
  }
  if (gm->gameMode == GM::pause) Activate_(pause);
  if (gm->gameMode == GM::idle) Activate_(idle);
}

void UIVisMgr::ShowAcvOverview() {
  Activate_(acvOverview);
  if (AcvOverview::ao) AcvOverview::ao->Show();
}

void UIVisMgr::ShowLoadSave() {
  Activate_(loadSave);
  if (LayoutManager::lm) LayoutManager::lm->ShowMenu();
}

void UIVisMgr::ShowInterstitialLock() { Activate_(interstitialLock); }

}  // namespace plovik
