#pragma once
// Full-screen in-house adverts of the maker's other games, drawn by the game
// itself. Serves plain and rewarded requests.

#include "ads/in_house_provider.h"
#include "engine/render/draw2d.h"

namespace plovik {

class AP_InHouse_I : public InHouseProvider {
 public:
  static eng::Ref<AP_InHouse_I> ih;

  /// Unscaled seconds the current advert has been shown.
  float showTime = 0;
  eng::TextureId exit = 0;
  eng::TextureId exitButton = 0;

  void Show(bool rewarded) override;
  void Hide() override;
  void Position(glm::vec2) override {}
  void Position(VertPos, HorPos) override {}

  static constexpr float kRewardSeconds = 14;

 protected:
  void OnCreate() override;
  void Tick() override;
  void OnDestroyed() override;
};

}  // namespace plovik
