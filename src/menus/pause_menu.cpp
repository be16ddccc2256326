/*
 * Follows GameManager's mode: Tick opens the menu when the game is paused, and slides and fades it
 * out afterwards. The button handlers do not close it themselves but toggle the pause, which Tick
 * then notices. The object starts inactive and deactivates itself after the fade, so it relies on
 * other code to activate it.
 */
#include "menus/pause_menu.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "shell/game_manager.h"
#include "shell/major_tom.h"
#include "toolkit/tween_pos.h"

#include <glm/gtc/quaternion.hpp>

namespace plovik {
namespace {

struct CardPath {
  glm::vec2 from, to;
};
// Matched to tweenPos by index; Open_ ignores cards beyond the fourth.
constexpr CardPath kCards[4] = {
    {{-163, 350}, {163, 399}}, {{1500, 196}, {647, 204}}, {{659, 1026}, {625, 727}}, {{672, -208}, {632, 168}}};

}  // namespace

void PauseMenu::OnCreate() {
  if (menu) {
    railTween = menu->Get<TweenPos>();
    railTrans = menu->Get<eng::RectTransform>();
  }
  if (!cg) cg = GetObject().Get<eng::CanvasGroup>();
  if (cg) {
    cg->SetAlpha(0);
    cg->interactable = false;
    cg->blocksRaycasts = false;
  }
  GetObject().SetActive(false);
}

void PauseMenu::Tick() {
  // Unscaled time lets the fade run even when a pause has stopped the game clock.
  const float dt = eng::Clock::Get().UnscaledDeltaTime();
  GameManager* gm = GameManager::gm.Get();
  if (gm && gm->gameMode == GameManager::GameMode::pause) {
    if (!showing) Open_();
    if (cg && cg->Alpha() < 1) cg->SetAlpha(cg->Alpha() + kFade * dt);
    return;
  }
  if (showing) Close_();
  FadeOut_(dt);
}

void PauseMenu::Open_() {
  for (auto& o : children)
    if (o) o->SetActive(true);
  for (std::size_t i = 0; i < tweenPos.size() && i < 4; ++i)
    if (tweenPos[i]) {
      // Between 0.75 and 1.25, drawn per card so that they do not move in step.
      const float s = static_cast<float>(eng::Random::Range(75, 126)) / 100.0f;
      tweenPos[i]->Play(kCards[i].from, kCards[i].to, s, true);
    }
  if (railTrans) {
    // Offset by the rail's own height, from where it slides to zero.
    const glm::vec2 start(0.0f, -railTrans->Size().y);
    railTrans->SetAnchoredPosition(start);
    const float tilt = eng::Random::Range(-4.0f, 4.0f);
    railTrans->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(tilt), glm::vec3(0, 0, 1)));
    if (railTween) railTween->Play(start, glm::vec2(0.0f), 1.0f, true);
  }
  if (cg) {
    cg->interactable = true;
    cg->blocksRaycasts = true;
  }
  showing = true;
}

void PauseMenu::Close_() {
  if (railTween && railTrans) {
    const float screenH = static_cast<float>(eng::Camera::ScreenSize().y);
    // Starts from the current position, so closing during the opening slide causes no jump.
    railTween->Play(railTrans->AnchoredPosition(), glm::vec2(0.0f, 2.0f * screenH), 1.0f, true);
  }
  showing = false;
}

void PauseMenu::FadeOut_(float dt) {
  if (!cg) return;
  if (cg->Alpha() > 0) cg->SetAlpha(cg->Alpha() - kFade * dt);
  // The interactable flag stays set until the fade ends and marks that the clean-up is still due;
  // afterwards further calls stop here.
  if (cg->Alpha() > 0 || !cg->interactable) return;
  cg->interactable = false;
  cg->blocksRaycasts = false;
  for (auto& o : children)
    if (o) o->SetActive(false);
  GetObject().SetActive(false);
}

void PauseMenu::Resume() {
  if (GameManager::gm) GameManager::gm->TogglePause();
}

void PauseMenu::Restart() {
  // Leaves pause before loading. TogglePause flips the mode, so this expects a paused game.
  Resume();
  if (MajorTom::mt) MajorTom::mt->LoadNewLevel(MajorTom::mt->currentSceneID);
}

void PauseMenu::Exit() {
  Resume();
  if (MajorTom::mt) MajorTom::mt->LoadNewLevel(MajorTom::mt->mainMenu);
}

}  // namespace plovik
