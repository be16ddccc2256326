#pragma once
// Draws the showing in-house advert of its provider over everything and turns
// taps into closing it or opening its store link.

#include "engine/core/object.h"

#include <glm/glm.hpp>

namespace plovik {

class AP_InHouse_I;
class AP_InHouse_B;

class AdDrawer : public eng::Component {
 public:
  eng::Ref<AP_InHouse_I> i;
  eng::Ref<AP_InHouse_B> b;

  void SetParentType(AP_InHouse_I& provider);
  void SetParentType(AP_InHouse_B& provider);

  static constexpr float kFreezeSeconds = 0.5f;
  static constexpr float kMargin = 10;
  static constexpr float kCloseSize = 0.06f;

 protected:
  void OnGuiPass() override;

 private:
  void DrawInterstitial_();
  void DrawBanner_();
  /// The first touch, else the held left mouse button, else (0, 0); y up.
  static glm::vec2 Pointer_(glm::vec2 screen);
};

}  // namespace plovik
