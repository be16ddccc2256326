/*
 * Fades the toolbar's canvas group with the game mode and passes its button presses on to the
 * game. Creation registers the component under one of two static references, picked by dyn, and
 * finds the group that Tick fades from then on. The offset toggle changes the mode in BuildManager
 * and stores the same choice, which creation reads back to pick the sprite.
 */
#include "construction/build_menu.h"

#include "construction/build_manager.h"
#include "engine/core/clock.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/canvas.h"
#include "menus/ui_vis_mgr.h"
#include "shell/game_manager.h"
#include "shell/major_tom.h"
#include "shell/prefs.h"

namespace plovik {

eng::Ref<BuildMenu> BuildMenu::bm;
eng::Ref<BuildMenu> BuildMenu::dynBm;

void BuildMenu::OnCreate() {
  if (dyn)
    dynBm = this;
  else
    bm = this;
  if (!cg) cg = GetObject().Get<eng::CanvasGroup>();
  if (autoSignalIMG) autoSignalIMG->color = glm::vec4(0.0f);
  // The toggle shows the stored choice from the start.
  if (offsetImage) offsetImage->sprite = Prefs::Store().GetInt("offsetMode", 0) == 1 ? on : off;
  // In a level that came through the loader the toolbar starts invisible and without input, so
  // build mode fades it in from 0.
  if (cg && MajorTom::mt && MajorTom::mt->loadedByLoader) {
    cg->SetAlpha(0);
    cg->interactable = false;
    cg->blocksRaycasts = false;
  }
}

void BuildMenu::Tick() {
  if (!cg || !GameManager::gm) return;
  // At 2 per second a full fade lasts half a second, in real time even when game time is slowed or
  // stopped.
  float step = 2 * eng::Clock::Get().UnscaledDeltaTime();
  if (GameManager::gm->gameMode == GameManager::GameMode::build) {
    if (cg->Alpha() < 1) cg->SetAlpha(cg->Alpha() + step);
    if (!cg->interactable) {
      cg->interactable = true;
      cg->blocksRaycasts = true;
    }
    return;
  }
  if (cg->Alpha() > 0) {
    cg->SetAlpha(cg->Alpha() - step);
    if (cg->Alpha() <= 0) GetObject().SetActive(false);
  } else if (cg->interactable) {
    cg->interactable = false;
    cg->blocksRaycasts = false;
  }
}

void BuildMenu::ToggleSaveButton() {
  if (UIVisMgr::uiv) UIVisMgr::uiv->ShowLoadSave();
}

void BuildMenu::ToggleOffsetMode() {
  BuildManager* tool = BuildManager::bm.Get();
  if (!tool) return;
  if (tool->offsetMode == BuildManager::OffsetMode::none) {
    tool->offsetMode = BuildManager::OffsetMode::top;
    if (offsetImage) offsetImage->sprite = on;
    Prefs::Store().SetInt("offsetMode", 1);
  } else {
    tool->offsetMode = BuildManager::OffsetMode::none;
    if (offsetImage) offsetImage->sprite = off;
    Prefs::Store().SetInt("offsetMode", 0);
  }
}

void BuildMenu::RemoveAllData() {
  if (GameManager::gm) GameManager::gm->DestroyUserElements();
}

}  // namespace plovik
