/*
 * Registers the canvas roots and fades them through their canvas group. Show and Hide set a flag,
 * and Tick turns it into alpha steps and interaction flags; the button handlers pass their
 * requests on to the managers and do nothing when the manager is absent.
 */
#include "toolkit/igui.h"

#include "construction/build_manager.h"
#include "engine/core/clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "shell/game_manager.h"
#include "shell/loading_screen.h"
#include "shell/major_tom.h"

namespace plovik {

eng::Ref<IGUI> IGUI::igui;
eng::Ref<IGUI> IGUI::dynIgui;

namespace {
constexpr int kTutorialNextScene = 14;
}  // namespace

void IGUI::OnCreate() {
  if (dyn)
    dynIgui = this;
  else
    igui = this;
  cg = GetObject().Get<eng::CanvasGroup>();
  c = GetObject().Get<eng::Canvas>();
  rt = GetObject().Get<eng::RectTransform>();
  // With a loading screen present the root starts transparent and stays hidden, as hide begins
  // true, until Show is called; otherwise it is shown from the start.
  if (LoadingScreen::ls) {
    if (cg) cg->SetAlpha(0);
  } else {
    hide = false;
  }
}

// The loading overlay knows only the main root; the second one goes with it.
void IGUI::Show() {
  hide = false;
  // The main root sets the flag directly, so calling this on the second root affects that one
  // alone.
  if (this == igui.Get() && dynIgui && dynIgui.Get() != this) dynIgui->hide = false;
}

void IGUI::Hide() {
  hide = true;
  if (this == igui.Get() && dynIgui && dynIgui.Get() != this) dynIgui->hide = true;
}

void IGUI::ToggleBuildPlay() {
  if (!GameManager::gm) return;
  switch (GameManager::gm->gameMode) {
    case GameManager::GameMode::build:
      if (BuildManager::bm && BuildManager::bm->CheckAllConnections())
        GameManager::gm->ToggleGameMode(GameManager::GameMode::play);
      break;
    case GameManager::GameMode::play:
      // The prompt to keep playing or return to building joins with the menus.
      break;
    default:
      break;
  }
}

void IGUI::Pause() {
  if (GameManager::gm) GameManager::gm->TogglePause();
}

void IGUI::Tut_LoadNext() {
  if (MajorTom::mt) MajorTom::mt->LoadNewLevel(kTutorialNextScene);
}

void IGUI::Tick() {
  if (!cg) return;
  float step = eng::Clock::Get().UnscaledDeltaTime() * kFadeSpeed;
  if (hide) {
    if (cg->Alpha() > 0) cg->SetAlpha(cg->Alpha() - step);
    // Interaction lasts until the fade-out has ended, and testing interactable makes the switch
    // happen once.
    if (cg->Alpha() <= 0 && cg->interactable) {
      cg->interactable = false;
      cg->blocksRaycasts = false;
    }
    return;
  }
  if (cg->Alpha() >= 1) return;
  cg->SetAlpha(cg->Alpha() + step);
  // Input is accepted from the first step of the fade-in, not at its end.
  if (!cg->interactable) {
    cg->interactable = true;
    cg->blocksRaycasts = true;
  }
}

}  // namespace plovik
