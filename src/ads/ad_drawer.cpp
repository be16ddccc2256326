/*
 * Draws the advert of the attached in-house provider and turns pointer input into Hide and Click
 * calls. The GUI pass reads the provider's showing flag, showTime and current advert afresh; the
 * drawer keeps only the two provider references, and i wins if both are set. Rectangles are x, y,
 * width, height with y down, and Pointer_ converts input to match before the hit tests.
 */
#include "ads/ad_drawer.h"

#include "ads/ap_in_house_b.h"
#include "ads/ap_in_house_i.h"
#include "ads/download_manager.h"
#include "ads/in_house_ad.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"

#include <algorithm>

namespace plovik {

namespace {

bool Inside(glm::vec2 p, glm::vec4 r) { return p.x >= r.x && p.x <= r.x + r.z && p.y >= r.y && p.y <= r.y + r.w; }
bool StrictlyInside(glm::vec2 p, glm::vec4 r) { return p.x > r.x && p.x < r.x + r.z && p.y > r.y && p.y < r.y + r.w; }

}  // namespace

void AdDrawer::SetParentType(AP_InHouse_I& provider) { i = provider; }
void AdDrawer::SetParentType(AP_InHouse_B& provider) { b = provider; }

glm::vec2 AdDrawer::Pointer_(glm::vec2 screen) {
  eng::Input* input = eng::Input::Current();
  if (!input) return {0.0f, 0.0f};
  glm::vec2 p(0.0f);
  if (input->TouchCount() > 0)
    p = input->GetTouch(0).position;
  else if (input->MouseButton())
    p = input->MousePosition();
  else
    return {0.0f, 0.0f};
  // Flips y to match the drawing rectangles: on an 800 pixel high screen, y = 780 becomes 20, near
  // the top. Callers read (0, 0) as no pointer.
  return {p.x, screen.y - p.y};
}

void AdDrawer::OnGuiPass() {
  if (i)
    DrawInterstitial_();
  else if (b)
    DrawBanner_();
}

void AdDrawer::DrawInterstitial_() {
  AP_InHouse_I& p = *i;
  // Nothing is drawn or tappable during the freeze, so the touch that led to the advert cannot
  // close or open it.
  if (!p.showing || p.showTime <= kFreezeSeconds) return;
  InHouseAd* advert = p.Current();
  if (!advert) return;
  const glm::vec2 screen = AdScreenSize();
  const glm::vec2 pointer = Pointer_(screen);

  const eng::TextureId image = advert->GetCurrentIMG();
  glm::vec4 imageRect(0.0f);
  if (image != 0 && DownloadManager::imageSize) {
    const auto [w, h] = DownloadManager::imageSize(image);
    if (w > 0 && h > 0) {
      // The smaller ratio keeps the whole image visible: 600x600 on 1280x800 gives min(2.1, 1.3) =
      // 1.3, so 780x780 at (250, 10).
      const float s =
          std::min((screen.x - 2 * kMargin) / static_cast<float>(w), (screen.y - 2 * kMargin) / static_cast<float>(h));
      const glm::vec2 size(s * static_cast<float>(w), s * static_cast<float>(h));
      imageRect = glm::vec4((screen - size) / 2.0f, size);
      eng::Gui::DrawTexture(imageRect, image);
    }
  }
  const bool closable = !p.rewarded;
  const float w = kCloseSize * screen.x;
  const glm::vec4 closeRect(screen.x - 1.5f * w, 0.5f * w, w, w);
  if (closable) {
    if (p.exitButton) eng::Gui::DrawTexture(closeRect, p.exitButton);
    if (p.exit) eng::Gui::DrawTexture(closeRect, p.exit);
  }
  if (pointer == glm::vec2(0.0f)) return;
  // Tested before the image, since the two rectangles can overlap and closing must win.
  if (closable && Inside(pointer, closeRect)) {
    p.Hide();
    return;
  }
  if (imageRect.z > 0 && Inside(pointer, imageRect)) {
    // Taken before Hide, which ends the showing, so the click goes to the advert that was tapped.
    eng::Ref<InHouseAd> onScreen(advert);
    p.Hide();
    if (onScreen) onScreen->Click();
  }
}

void AdDrawer::DrawBanner_() {
  AP_InHouse_B& p = *b;
  if (!p.showing) return;
  InHouseAd* advert = p.Current();
  if (!advert) return;
  const glm::vec4 rect(p.displayPos, p.width, p.height);
  if (const eng::TextureId image = advert->GetCurrentIMG()) eng::Gui::DrawTexture(rect, image);
  eng::Input* input = eng::Input::Current();
  // Reacting only to the end of a touch gives one Click per tap instead of one per frame held.
  if (!input || input->TouchCount() == 0 || input->GetTouch(0).phase != eng::TouchPhase::Ended) return;
  if (p.showTime <= kFreezeSeconds) return;
  const glm::vec2 pointer = Pointer_(AdScreenSize());
  if (pointer != glm::vec2(0.0f) && StrictlyInside(pointer, rect)) advert->Click();
}

}  // namespace plovik
