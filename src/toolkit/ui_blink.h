#pragma once
// Blinks a canvas group through a TweenTransp: falls quickly, rises in 1 s.

#include "engine/core/object.h"

namespace plovik {

class TweenTransp;

class UIBlink : public eng::Component {
 public:
  /// Own object's, else the first among the children.
  eng::Ref<TweenTransp> tp;
  float min = 0.5f;
  float max = 1;
  float speed = 1;
  /// Blinking runs from creation; set again to restart.
  bool playing = true;
  /// The group takes input while blinking.
  bool blockRCs = true;

  /// With hide the group goes to alpha 0.
  void Stop(bool hide);

 protected:
  void OnStart() override;
  void Tick() override;

 private:
  void FindTween();
};

}  // namespace plovik
