/*
 * Plays an advert's images by elapsed time and opens its link. OnStart registers with a provider
 * above it or destroys the object; Show starts the sequence, and Tick advances and finally hides
 * it. Click takes the address GetURL picks for the platform and passes it to OpenPromoLink, which
 * checks it before the links service gets it.
 */
#include "ads/in_house_ad.h"

#include "ads/app_settings.h"
#include "ads/in_house_provider.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"

#include <algorithm>

namespace plovik {

namespace {

eng::RuntimePlatform Running() {
  if (const auto& sys = eng::Services::Get().system) return sys->Platform();
  return eng::RuntimePlatform::LinuxDesktop;
}

}  // namespace

bool OpenPromoLink(const std::string& url) {
  if (url.empty()) return false;
  // Catalogue links come from the network: one plain address, nothing a
  // program could read as options or a second argument.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  const auto colon = url.find(':');
  if (colon == std::string::npos) return false;
  // Lower-cased because schemes ignore case: "HTTPS" is accepted, while "httpsx" fails, since the
  // whole scheme must match.
  std::string scheme = url.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  static const char* const kSchemes[] = {"http", "https", "market", "itms-apps"};
  if (std::none_of(std::begin(kSchemes), std::end(kSchemes), [&](const char* s) { return scheme == s; })) return false;
  auto& links = eng::Services::Get().links;
  return links && links->Open(url);
}

void InHouseAd::OnStart() {
  const eng::RuntimePlatform running = Running();
  const bool listed = std::find(platforms.begin(), platforms.end(), running) != platforms.end();
  if (listed) {
    if (auto* provider = GetObject().GetInParent<InHouseProvider>()) {
      provider->ads.emplace_back(this);
      registered_ = true;
    }
  }
  // Without a listed platform or a provider above, the whole object goes, not just this component.
  if (!registered_) GetWorld().DestroyImmediate(GetObject());
}

void InHouseAd::Tick() {
  if (!showing) return;
  imgDelay += eng::Clock::Get().UnscaledDeltaTime();
  // This is images per second: 3 images over 15 seconds give 0.2, so at 7 seconds 1.4 truncates to
  // index 1, and around 15 seconds index 3 hides the advert. Without a positive showTime the rate
  // is 0 and the first image stays.
  const float perImage = showTime > 0 ? static_cast<float>(imgs.size()) / showTime : 0.0f;
  currentIMG = static_cast<int>(perImage * imgDelay);
  if (currentIMG >= static_cast<int>(imgs.size())) Hide();
}

void InHouseAd::Show() {
  if (showing) return;
  showing = true;
  currentIMG = 0;
  imgDelay = 0;
}

void InHouseAd::Hide() {
  showing = false;
  currentIMG = 0;
  imgDelay = 0;
}

eng::TextureId InHouseAd::GetCurrentIMG() {
  if (currentIMG < 0 || currentIMG >= static_cast<int>(imgs.size())) return 0;
  return imgs[static_cast<std::size_t>(currentIMG)];
}

void InHouseAd::Click() {
  eng::LogLine("Show In House Ad Requested");
  OpenPromoLink(GetURL());
}

std::string InHouseAd::GetURL() {
  switch (Running()) {
    case eng::RuntimePlatform::Android:
      return linkAndroid;
    case eng::RuntimePlatform::IPhone:
      return linkIOS;
    case eng::RuntimePlatform::LinuxDesktop:
      // The desktop takes the Windows link, and the maker's website without one.
      if (!linkWSA.empty()) return linkWSA;
      break;
  }
  return website.empty() ? AppSetting("links/website") : website;
}

}  // namespace plovik
