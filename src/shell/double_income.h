#pragma once
// The double-income offer of play: when it is due, for how long it shows and
// whether the boost is marked as applied.

#include "engine/core/object.h"

namespace plovik {

class CGMenu;
class TweenScale;

class DoubleIncome : public eng::Component {
 public:
  static eng::Ref<DoubleIncome> di;

  /// A tutorial runs: never any offer.
  bool isTutorial = false;
  /// The offer panel.
  eng::Ref<CGMenu> cgm;
  /// 0 hidden, 1 offer shown, 2 applied.
  int currentState = 1;
  /// Play seconds without double income since play started.
  float playTime = 0;
  /// Offers made since play was entered, plus one.
  int timesShown = 1;
  float showTime = 0;
  /// The player closed the offer: none again in this level.
  bool activelyHidden = false;
  bool delayedHighlight = false;
  float highlightDelay = 0;
  float checkDelay = 0;

  void ActivateBoost();
  void Hide();
  void SetState(int n);
  /// Whether a new offer is due now.
  bool ShowButton();

  /// Play seconds between offers (the n-th after n times this).
  static constexpr float kOfferInterval = 120;
  static constexpr float kCheckInterval = 10;
  static constexpr float kShowSeconds = 7.5f;

 protected:
  void OnCreate() override;
  void Tick() override;
};

}  // namespace plovik
