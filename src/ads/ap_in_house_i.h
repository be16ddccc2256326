#pragma once
// Full-screen in-house adverts of the maker's other games, drawn by the game
// itself. Serves plain and rewarded requests.

#include "ads/ad_provider.h"
#include "engine/render/draw2d.h"

#include <vector>

namespace plovik {

class InHouseAd;
class AdDrawer;

class AP_InHouse_I : public AdProvider {
 public:
  static eng::Ref<AP_InHouse_I> ih;

  std::vector<eng::Ref<InHouseAd>> ads;
  eng::Ref<AdDrawer> ad;
  int currentID = 0;
  /// Unscaled seconds the current advert has been shown.
  float showTime = 0;
  eng::TextureId exit = 0;
  eng::TextureId exitButton = 0;

  void Show(bool rewarded) override;
  void Hide() override;
  void Kill() override;
  void Position(glm::vec2) override {}
  void Position(VertPos, HorPos) override {}
  void GetNew() override;
  bool AvaiableForRequest(bool interstitial, bool rewarded) override;
  /// The advert on screen or next to show, or null.
  InHouseAd* Current();

  static constexpr float kRewardSeconds = 14;

 protected:
  void OnCreate() override;
  void Tick() override;
  void OnDestroyed() override;
};

}  // namespace plovik
