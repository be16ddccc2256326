#pragma once
// The traffic-flow rating bar of a level: moving and boarding trains push it
// up, standing trains and waiting trips push it down. At either end a star
// and its money are won or lost, a coloured label shows the amount and the
// bar starts again from the middle.

#include "engine/core/object.h"

#include <vector>

namespace eng {
class Animator;
class Image;
class Text;
}  // namespace eng

namespace plovik {

class TweenTransp;

class SpeedRater : public eng::Component {
 public:
  static eng::Ref<SpeedRater> sr;

  /// Positive half of the bar; fill = position / bonusEdge.
  eng::Ref<eng::Image> posFill;
  /// Negative half of the bar; fill = |position| / bonusEdge.
  eng::Ref<eng::Image> negFill;
  /// Money won or lost with a star.
  int bonusMoney = 10000;
  /// The bar runs from -bonusEdge to +bonusEdge.
  float bonusEdge = 100;
  /// Rise per second for each flowing trip.
  float bonusMultiplyerPos = 1;
  /// Fall per second for each blocked trip.
  float bonusMultiplyerNeg = 1;
  /// The bar's position; also written by the revive and the tutorial.
  float currentBonusPosition = 0;
  bool blink = false;
  float blinkDelay = 0;
  /// The money label shown at a star change.
  eng::Ref<eng::Text> message;
  /// The label's fade.
  eng::Ref<TweenTransp> tp;
  /// Seconds the label has been fully shown.
  float messageShowDelay = 5;
  float prevValue = 0;
  /// A star-icon animation is pending.
  bool animStars = false;
  float animStartDelay = 0;
  /// +1 after a gain, -1 after a loss.
  int animDir = 0;
  /// The small star icons of the bar, index 0 to 2.
  std::vector<eng::Ref<eng::Animator>> starAnims;
  int prevRating = 0;
  /// Ramp of the flow law after a reset, 0 to just above 1.
  float startMultiplyer = 0;
  /// Extra seconds of the ramp; takes the active scene's number while negative.
  float addLevelDelay = -10;

  void ResetRating();
  void RemoveStar();
  /// Redraws both fills from the position, for callers that move it themselves.
  void ExternalVisUpdate();
  /// The flow of this frame, before clamping.
  float CalcDir(float dt) const;

  /// Largest move of the bar in one frame.
  static constexpr float kMaxStep = 4;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void Freeze();
  bool BlockBlink();
  void Draw(float dt);
  /// True when the bar is pinned at an end and the frame ends.
  bool Edge();
  void HoldLabel();
  void AnimateStars(float dt);
  /// The frame after a revive or a star removal adds no flow.
  bool skipFlow_ = false;
};

}  // namespace plovik
