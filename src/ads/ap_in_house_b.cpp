/*
 * Sizes, places and times the in-house banner. OnCreate derives the size from the screen and then
 * the position from the size; Show restarts the timer and Tick hides the banner when it runs out.
 * AdDrawer reads displayPos, width and height to draw it and to test taps.
 */
#include "ads/ap_in_house_b.h"

#include "ads/ad_drawer.h"
#include "ads/ad_manager.h"
#include "ads/in_house_ad.h"
#include "engine/core/clock.h"
#include "engine/render/camera.h"

#include <algorithm>

namespace plovik {

eng::Ref<AP_InHouse_B> AP_InHouse_B::ih;

namespace {
// Banner artwork is 1490 by 256 pixels.
constexpr float kArtWidth = 1490;
constexpr float kArtHeight = 256;
}  // namespace

glm::vec2 AdScreenSize() {
  const glm::ivec2 s = eng::Camera::ScreenSize();
  // The fallback keeps the sizes derived from it above zero.
  if (s.x <= 0 || s.y <= 0) return {1280.0f, 800.0f};
  return glm::vec2(s);
}

void AP_InHouse_B::OnCreate() {
  ih = this;
  local = true;
  avaiable = true;
  factor = 10;
  rtp = RunningPlatform_();
  Register_();
  ad = GetObject().Get<AdDrawer>();
  if (ad) {
    ad->b = this;
    // Nothing shows yet, so the drawer starts switched off.
    ad->SetEnabled(false);
  }
  const glm::vec2 screen = AdScreenSize();
  // The shorter side fits in both orientations: 1280x800 gives a width of 800 and a height of
  // about 137.
  width = std::min(screen.x, screen.y);
  height = width / kArtWidth * kArtHeight;
  // Needs width and height, so it comes last; on 1280x800 the corner lands at about (240, 663).
  Position(VertPos::bottom, HorPos::center);
}

void AP_InHouse_B::OnDestroyed() {
  InHouseProvider::OnDestroyed();
  if (ih.Get() == this) ih.Reset();
}

void AP_InHouse_B::Position(glm::vec2 pos) { displayPos = pos; }

void AP_InHouse_B::Position(VertPos vp, HorPos hp) {
  const glm::vec2 screen = AdScreenSize();
  switch (vp) {
    case VertPos::top:
      displayPos.y = 0;
      break;
    case VertPos::center:
      displayPos.y = (screen.y - height) / 2;
      break;
    case VertPos::bottom:
      displayPos.y = screen.y - height;
      break;
  }
  switch (hp) {
    case HorPos::left:
      displayPos.x = 0;
      break;
    case HorPos::center:
      displayPos.x = (screen.x - width) / 2;
      break;
    case HorPos::bottom:
      displayPos.x = screen.x - width;
      break;
  }
}

void AP_InHouse_B::Show(bool) {
  // If no advert could be shown, the timer is left alone.
  if (ShowNext_()) showTime = 0;
}

void AP_InHouse_B::Tick() {
  eng::PruneDead(ads);
  if (!showing) return;
  showTime += eng::Clock::Get().SmoothDeltaTime();
  if (showTime > kBannerSeconds) Hide();
}

void AP_InHouse_B::Hide() { HideCurrent_(); }

}  // namespace plovik
