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

 private:
  eng::Ref<CGMenu> Menu();
};

}  // namespace plovik
