/*
 * Steps an opacity towards 0 or 1 in the drawing pass and draws the cover with it, starting a
 * reveal at creation and after each scene load. At the default speed a step is 0.5 * 0.03 = 0.015,
 * so a full change takes about 67 passes.
 */
#include "toolkit/fade.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"

namespace plovik {

void Fade::OnCreate() {
  fadeIn = true;
  fadeOut = false;
  GetWorld().SubscribeSceneLoaded(*this, [this](int) {
    fadeSpeed = 0.5f;
    fadeIn = true;
    fadeOut = fadedOut = fadedIn = false;
  });
}

void Fade::FadeOut() {
  fadeOut = true;
  fadeIn = fadedIn = fadedOut = false;
}

void Fade::FadeIn() {
  fadeIn = true;
  fadeOut = fadedIn = fadedOut = false;
}

void Fade::OnGuiPass() {
  // Once revealed, nothing is drawn or stepped until FadeOut, FadeIn or a scene load clears
  // fadedIn.
  if (fadedIn) return;
  float step = fadeSpeed * kPassStep;
  if (fadeIn) {
    if (fadeVal > 0) fadeVal -= step;
    if (fadeVal <= 0) {
      fadeVal = 0;
      fadeIn = false;
      fadedIn = true;
    }
    fadedOut = false;
  } else {
    if (fadeVal < 1) fadeVal += step;
    if (fadeVal >= 1) {
      fadeVal = 1;
      fadeOut = false;
      fadedOut = true;
    }
  }
  glm::vec2 screen = eng::Camera::ScreenSize();
  eng::Gui::DrawTexture({0, 0, screen.x, screen.y}, tex, {1, 1, 1, fadeVal});
}

}  // namespace plovik
