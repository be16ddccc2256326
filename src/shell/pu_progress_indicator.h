#pragma once
// The ring showing how much time the running power-up has left; without one
// it fills and empties once to draw attention.

#include "engine/core/object.h"

namespace eng {
class CanvasGroup;
class Image;
}  // namespace eng

namespace plovik {

class PUProgressIndicator : public eng::Component {
 public:
  eng::Ref<eng::Image> img;
  eng::Ref<eng::CanvasGroup> cg;
  bool redirect = false;
  bool slowDown = false;
  bool doubleIncome = false;
  bool throughOnly = false;
  bool pulse = false;
  int pulseCounter = 0;
  float pulseTime = 0;
  /// The attached power-up's full duration.
  float startTime = 0;
  /// Pulse phase.
  bool on = false;
  bool highlight = false;
  /// The highlight is filling.
  bool hlincr = false;

  void AttachToRedirect();
  void AttachToSlowDown();
  void AttachToDoubleIncome();
  void AttachToThroughOnly();
  void Highlight();

  static constexpr float kPulseStep = 0.25f;
  static constexpr int kPulseFlips = 9;
  /// A fill below this starts a pulse.
  static constexpr float kLowFill = 0.2f;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void Visibility(float dt);
  void Pulse(float udt);
  void Fill();
  void HighlightStep(float sdt);
  void WatchTrouble();
  void Attach(bool& flag, float remaining);
  /// Remaining seconds of the attached power-up, or -1 for none.
  float Remaining() const;
};

}  // namespace plovik
