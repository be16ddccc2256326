#include "construction/save_reminder.h"

#include "ads/ig_interstitial.h"
#include "engine/ui/canvas.h"
#include "menus/ui_vis_mgr.h"
#include "shell/game_manager.h"
#include "tutorial/tutorial_manager.h"

namespace plovik {

eng::Ref<SaveReminder> SaveReminder::sr;

namespace {
std::uint64_t lastStamp = 1;
}

std::uint64_t SaveReminder::Now() { return ++lastStamp; }

void SaveReminder::OnCreate() {
  sr = this;
  lastBuild = 0;
  lastSave = Now();
}

bool SaveReminder::IsShowing() const { return cg && cg->interactable; }

void SaveReminder::GoPlay() {
  // A tutorial leads the player into play itself: no question on the way.
  if (lastSave > lastBuild || TutorialManager::tm) {
    if (container) container->SetActive(false);
    StartPlay();
    return;
  }
  if (cg) {
    cg->SetAlpha(1);
    cg->interactable = true;
    cg->blocksRaycasts = true;
  }
  if (container) container->SetActive(true);
}

void SaveReminder::Save() {
  if (UIVisMgr::uiv) UIVisMgr::uiv->ShowLoadSave();
  Hide();
}

void SaveReminder::Play() {
  Hide();
  StartPlay();
}

// Through the pre-play window, which ends in play mode when opened from build
// mode. A level without the window switches at once, as the window does from
// play mode to idle.
void SaveReminder::StartPlay() {
  if (IGInterstitial::i) {
    IGInterstitial::i->TogglePlayMode();
    return;
  }
  GameManager* gm = GameManager::gm.Get();
  if (!gm) return;
  gm->ToggleGameMode(gm->gameMode == GameManager::GameMode::play ? GameManager::GameMode::idle
                                                                 : GameManager::GameMode::play);
}

void SaveReminder::Cancel() { Hide(); }

void SaveReminder::Hide() {
  if (cg) {
    cg->SetAlpha(0);
    cg->interactable = false;
    cg->blocksRaycasts = false;
  }
  if (container) container->SetActive(false);
}

}  // namespace plovik
