/*
 * Rotates through a list of in-house adverts, with currentID as the index of the present one.
 * ShowNext_ moves to a different advert where it can and enables the drawer; HideCurrent_ hides it
 * and already draws the index for the next turn.
 */
#include "ads/in_house_provider.h"

#include "ads/ad_drawer.h"
#include "ads/in_house_ad.h"
#include "engine/core/random.h"
#include "engine/core/world.h"

namespace plovik {

namespace {
constexpr int kRedraws = 10;
}

void InHouseProvider::OnDestroyed() { Unregister_(); }

InHouseAd* InHouseProvider::Current() {
  if (currentID < 0 || currentID >= static_cast<int>(ads.size())) return nullptr;
  return ads[static_cast<std::size_t>(currentID)].Get();
}

bool InHouseProvider::AvaiableForRequest(bool wantInterstitial, bool wantRewarded) {
  return avaiable && factor > 0 && interstitial == wantInterstitial && (!wantRewarded || rewarded || rewardedOption);
}

void InHouseProvider::GetNew() {
  if (ads.empty()) return;
  currentID = eng::Random::Range(0, static_cast<int>(ads.size()));
}

bool InHouseProvider::ShowNext_() {
  eng::PruneDead(ads);
  if (ads.empty()) return false;
  showing = true;
  if (ads.size() >= 2) {
    const int previous = currentID;
    // A draw can return the old index again, so it is repeated up to ten times; after ten equal
    // draws the same advert comes back.
    for (int k = 0; k < kRedraws && currentID == previous; ++k) GetNew();
  }
  // Pruning may have shortened the list: with index 3 and one advert left no redraw happens, so
  // the index falls back to 0.
  if (currentID >= static_cast<int>(ads.size())) currentID = 0;
  if (InHouseAd* a = Current()) a->Show();
  log = "Show";
  if (ad) ad->SetEnabled(true);
  return true;
}

void InHouseProvider::HideCurrent_() {
  showing = false;
  if (InHouseAd* a = Current()) a->Hide();
  GetNew();
  log = "Hide";
  if (ad) ad->SetEnabled(false);
}

void InHouseProvider::Kill() {
  for (std::size_t k = ads.size(); k-- > 0;)
    if (ads[k]) eng::Destroy(ads[k]->GetObject());
  ads.clear();
  Unregister_();
  eng::Destroy(GetObject());
}

}  // namespace plovik
