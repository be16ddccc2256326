#include "ads/ap_in_house_b.h"

#include "ads/ad_drawer.h"
#include "ads/ad_manager.h"
#include "ads/in_house_ad.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

#include <algorithm>

namespace plovik {

eng::Ref<AP_InHouse_B> AP_InHouse_B::ih;

namespace {
constexpr int kRedraws = 10;
// Banner artwork is 1490 by 256 pixels.
constexpr float kArtWidth = 1490;
constexpr float kArtHeight = 256;
}  // namespace

glm::vec2 AdScreenSize() {
  const glm::ivec2 s = eng::Camera::ScreenSize();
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
    ad->SetEnabled(false);
  }
  const glm::vec2 screen = AdScreenSize();
  width = std::min(screen.x, screen.y);
  height = width / kArtWidth * kArtHeight;
  Position(VertPos::bottom, HorPos::center);
}

void AP_InHouse_B::OnDestroyed() {
  Unregister_();
  if (ih.Get() == this) ih.Reset();
}

InHouseAd* AP_InHouse_B::Current() {
  if (currentID < 0 || currentID >= static_cast<int>(ads.size())) return nullptr;
  return ads[static_cast<std::size_t>(currentID)].Get();
}

bool AP_InHouse_B::AvaiableForRequest(bool wantInterstitial, bool wantRewarded) {
  return avaiable && factor > 0 && interstitial == wantInterstitial && (!wantRewarded || rewarded || rewardedOption);
}

void AP_InHouse_B::GetNew() {
  if (ads.empty()) return;
  currentID = eng::Random::Range(0, static_cast<int>(ads.size()));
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
  eng::PruneDead(ads);
  if (ads.empty()) return;
  showing = true;
  if (ads.size() >= 2) {
    const int previous = currentID;
    for (int k = 0; k < kRedraws && currentID == previous; ++k) GetNew();
  }
  if (currentID >= static_cast<int>(ads.size())) currentID = 0;
  if (InHouseAd* a = Current()) a->Show();
  showTime = 0;
  log = "Show";
  if (ad) ad->SetEnabled(true);
}

void AP_InHouse_B::Tick() {
  eng::PruneDead(ads);
  if (!showing) return;
  showTime += eng::Clock::Get().SmoothDeltaTime();
  if (showTime > kBannerSeconds) Hide();
}

void AP_InHouse_B::Hide() {
  showing = false;
  if (InHouseAd* a = Current()) a->Hide();
  GetNew();
  log = "Hide";
  if (ad) ad->SetEnabled(false);
}

void AP_InHouse_B::Kill() {
  for (std::size_t k = ads.size(); k-- > 0;)
    if (ads[k]) eng::Destroy(ads[k]->GetObject());
  ads.clear();
  Unregister_();
  eng::Destroy(GetObject());
}

}  // namespace plovik
