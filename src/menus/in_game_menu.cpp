/*
 * Fades the play menu in and out with the game's state, ramps the time scale for fast forward and
 * steps through trains and stations. The buttons only set flags or move the camera; Tick fades
 * first and ramps afterwards, so leaving play cancels fast forward before the scale is worked out.
 * The normal and the dynamic copy register under separate static references.
 */
#include "menus/in_game_menu.h"

#include "dispatch/game_cam.h"
#include "engine/core/clock.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "shell/game_manager.h"
#include "shell/major_tom.h"
#include "trains/loco.h"
#include "trains/platform.h"
#include "trains/train_manager.h"

namespace plovik {

eng::Ref<InGameMenu> InGameMenu::igm;
eng::Ref<InGameMenu> InGameMenu::dynIgm;

void InGameMenu::OnCreate() {
  (dyn ? dynIgm : igm) = this;
  if (!rt) rt = GetObject().Get<eng::RectTransform>();
  if (!cg) cg = GetObject().Get<eng::CanvasGroup>();
  // After a start through the loader the menu begins invisible and without input, and FadeIn_
  // brings it up.
  if (cg && MajorTom::mt && MajorTom::mt->loadedByLoader) {
    cg->SetAlpha(0);
    cg->interactable = false;
    cg->blocksRaycasts = false;
  }
}

// Otherwise a menu switched on again would pick up the old fast-forward scale.
void InGameMenu::OnDisabled() { held_ = 0; }

void InGameMenu::OnDestroyed() {
  if (igm == this) igm.Reset();
  if (dynIgm == this) dynIgm.Reset();
}

void InGameMenu::Tick() {
  // Unscaled, so that fades take the same time whether the game is paused or sped up.
  const float dt = eng::Clock::Get().UnscaledDeltaTime();
  GameManager* gm = GameManager::gm.Get();
  if (gm && !gm->lost && !gm->won && gm->gameMode == GameManager::GameMode::play)
    FadeIn_(dt);
  else
    FadeOut_(dt);
  Ramp_();
}

void InGameMenu::FadeIn_(float dt) {
  if (!cg) return;
  if (cg->Alpha() < 1) cg->SetAlpha(cg->Alpha() + kFade * dt);
  // Input is accepted from the first frame of the fade, not only at full opacity.
  if (!cg->interactable || !cg->blocksRaycasts) {
    cg->interactable = true;
    cg->blocksRaycasts = true;
  }
}

void InGameMenu::FadeOut_(float dt) {
  slowDown = false;
  fastForward = false;
  held_ = 0;
  if (!cg) return;
  if (cg->Alpha() > 0) {
    cg->SetAlpha(cg->Alpha() - kFade * dt);
    // At a rate of 2 per second this point comes half a second after full opacity.
    if (cg->Alpha() <= 0) GetObject().SetActive(false);
  } else if (cg->interactable) {
    cg->interactable = false;
    cg->blocksRaycasts = false;
  }
}

void InGameMenu::Ramp_() {
  // The ramp runs only while no dynamic copy is registered.
  if (dynIgm) return;
  eng::Clock& clock = eng::Clock::Get();
  const float now = clock.TimeScale();
  // Paused, slowed down or stopped by the host screen: the ramp gives way.
  if (now < 1) {
    held_ = 0;
    return;
  }
  // The level state puts any scale above 1 back to 1 each frame; carry the
  // ramp across that, or fast forward never gets past one frame's step.
  float s = std::max(now, held_);
  // The scale changes by one per smoothed second, so going from 1 to 2.5 takes about 1.5 of them.
  // The way down is clamped at 1, so the ramp never slows the game.
  if (fastForward && s < kFastScale)
    s += clock.SmoothDeltaTime();
  else if (!fastForward && s > 1)
    s = std::max(1.0f, s - clock.SmoothDeltaTime());
  held_ = s > 1 ? s : 0;
  if (s != now) clock.SetTimeScale(s);
}

void InGameMenu::FastForward() { fastForward = true; }

void InGameMenu::BackToNormal() {
  slowDown = false;
  fastForward = false;
}

void InGameMenu::JumpToNextTrain() {
  TrainManager* tm = TrainManager::tm.Get();
  if (!tm) return;
  // The loco fetched below is used without a null check, so dead entries have to go first.
  eng::PruneDead(tm->locos);
  if (tm->locos.empty()) return;
  // Advancing comes before the use: with three trains the first calls go to 1, 2 and then 0.
  ++currentTrainID;
  // Trains leave, so the index may lie past the end.
  if (currentTrainID >= static_cast<int>(tm->locos.size())) currentTrainID = 0;
  Loco* l = tm->locos[static_cast<std::size_t>(currentTrainID)].Get();
  const eng::MeshRenderer* mr = l->GetObject().GetInChildren<eng::MeshRenderer>();
  const eng::Camera* cam = eng::Camera::Main();
  // The camera stays put when the loco is already in view. A missing renderer or main camera
  // counts as out of view.
  if (GameCam::gc && (!mr || !cam || !mr->IsVisibleFrom(*cam)))
    GameCam::gc->AutoMoveToPosition(l->GetTransform().Position());
  if (!l->selected) l->Interact();
}

void InGameMenu::JumpToNextStation() {
  GameManager* gm = GameManager::gm.Get();
  if (!gm || gm->platforms.empty()) return;
  ++currentPlatformID;
  if (currentPlatformID >= static_cast<int>(gm->platforms.size())) currentPlatformID = 0;
  const Platform* p = gm->platforms[static_cast<std::size_t>(currentPlatformID)].Get();
  // For an entry whose platform is gone the camera stays, but the index has advanced, so the next
  // call moves on.
  if (p && GameCam::gc) GameCam::gc->AutoMoveToPosition(p->GetTransform().Position());
}

void InGameMenu::ShowNextPOI() {
  if (GameCam::gc) GameCam::gc->ShowPOI();
}

void InGameMenu::SlowDown() {
  if (slowDownCooldown >= 1) return;
  slowDown = true;
  slowDownTime = 0;
}

}  // namespace plovik
