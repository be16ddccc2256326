#pragma once
// Draws attention to the power-up bar's handle while the level is in trouble:
// a blink, and in play a jump every few seconds.

#include "engine/core/object.h"

namespace plovik {

class TweenScale;
class UIBlink;

class PUHighlighter : public eng::Component {
 public:
  eng::Ref<UIBlink> b;
  eng::Ref<TweenScale> ts;
  /// Seconds to the next jump.
  float jumpTime = 0;
  /// A jump is under way.
  bool jumpInit = false;

  /// Trips queued in one shed that count as trouble.
  static constexpr int kFullShed = 3;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  bool Trouble();
};

}  // namespace plovik
