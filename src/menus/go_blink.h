#pragma once
// A marker that blinks while promoted games exist.

#include "engine/core/object.h"

namespace eng {
class MeshRenderer;
}

namespace plovik {

class GOBlink : public eng::Component {
 public:
  /// Seconds lit and dark.
  float onTime = 1;
  float offTime = 0.75f;
  float elapsedTime = 0;
  eng::Ref<eng::MeshRenderer> mr;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  static bool HasPromoGames_();
};

}  // namespace plovik
