#pragma once
// The main menu's host panel: the daily gift of one revive on a new day, or
// now and then the question whether the player likes the game.

#include "engine/core/object.h"

#include <vector>

namespace eng {
class CanvasGroup;
class Image;
}  // namespace eng

namespace plovik {

class CGMenu;
class TheGent;

class PowerUpMMUI : public eng::Component {
 public:
  /// The daily-gift content.
  eng::Ref<eng::Object> daily;
  /// The rate-prompt content.
  eng::Ref<eng::Object> rate;
  eng::Ref<eng::CanvasGroup> cg;
  std::vector<eng::Ref<eng::Image>> puImgs;
  /// Sunburst layers.
  eng::Ref<eng::Image> bg1;
  eng::Ref<eng::Image> bg2;
  int currentPUID = 0;
  bool show = false;
  /// This visit's decision is taken.
  bool initialShow = false;
  float showDelay = 0;
  /// The gift is on show and can be collected.
  bool showStatic = false;
  /// The host has been asked to appear.
  bool startAnim = false;
  eng::Ref<CGMenu> textCG;
  bool doShowRating = false;
  /// The host of the panel; the first one in the scene when not set.
  eng::Ref<TheGent> gent;

  void Close();
  void Rate(bool positive);
  void Cancel();

  static constexpr float kShowDelay = 1;
  /// Degrees per second.
  static constexpr float kBg1Turn = 9;
  static constexpr float kBg2Turn = -6;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  TheGent* Gent();
  void TickGift(float sdt);
  void DecideRating();
  void TickRatePrompt(float sdt);
  void FadeIn(float sdt);
  void FadeOut(float sdt);
  void TurnSunbursts(float sdt);
};

}  // namespace plovik
