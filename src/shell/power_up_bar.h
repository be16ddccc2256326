#pragma once
// The fold-out power-up bar of the build or the play interface: its buttons,
// the selected one pulsing, and an attention highlight now and then. The bar
// itself starts no power-up.

#include "engine/core/object.h"
#include "engine/ui/graphic.h"

#include <string>
#include <vector>

namespace eng {
class Animator;
class Button;
class RectTransform;
class Text;
}  // namespace eng

namespace plovik {

class PUProgressIndicator;

class PowerUpBar : public eng::Component {
 public:
  enum class GamePhase { build, play };

  /// Every bar alive, in creation order.
  static std::vector<eng::Ref<PowerUpBar>> pubs;

  GamePhase gamePhase = GamePhase::build;
  /// The fold-out content.
  eng::Ref<eng::Object> content;
  eng::Ref<eng::Text> descr;
  /// Index = power-up id.
  std::vector<eng::Ref<eng::Button>> buttons;
  std::vector<eng::Ref<eng::RectTransform>> bTrans;
  std::vector<eng::Ref<eng::Text>> bText;
  eng::Sprite select;
  eng::Sprite unselect;
  /// Bool "showing", trigger "highlight".
  eng::Ref<eng::Animator> a;
  bool showing = false;
  /// Seconds to the next attention highlight.
  float highlightDelay = 0;
  float scaleDirection = 1;
  /// The selected button; -1 for none.
  int currentPuId = -1;
  float contentHideDelay = 0;
  eng::Ref<PUProgressIndicator> i;

  void ToggleVis();
  void TogglePowerUp(int id);
  /// Closes the bar if it is open.
  void Hide();
  /// The first bar of that phase, or null.
  static PowerUpBar* GetBar(GamePhase requestedPhase);
  PUProgressIndicator* GetProgressIndicator();
  std::string GetPuText(int id) const;
  void ActivatePowerUp(int /*id*/) {}
  void SetCount() {}
  /// A slow-down, redirect, through-only or double income is running.
  static bool AnyPowerUpRunning();

  /// Below this balance in build mode the first button is preselected.
  static constexpr float kLowFunds = 50000;

 protected:
  void OnCreate() override;
  void Tick() override;
  void OnDestroyed() override;

 private:
  void TickClosed(float dt);
  void TickOpen(float dt);
  /// The play bar's buttons cannot start a second power-up while one runs.
  void LockButtons();
  bool indicatorLooked_ = false;
};

}  // namespace plovik
