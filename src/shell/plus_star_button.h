#pragma once
// The extra-star offer on a level's end screen: one more star for watching a
// rewarded advert.

#include "engine/core/object.h"

namespace plovik {

class CGMenu;

class PlusStarButton : public eng::Component {
 public:
  static eng::Ref<PlusStarButton> psb;

  /// The offer was shown in this level.
  bool alreadyShowN = false;

  void Show();
  void AddStar();

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  eng::Ref<CGMenu> Menu();
  /// Clears the level's block once the advert is over without its reward.
  void WatchAdvert();

  /// An advert for the star was started and its reward may still come.
  bool watching_ = false;
  /// Unscaled seconds since that advert was last seen on screen (or asked for).
  float sinceShown_ = 0;
};

}  // namespace plovik
