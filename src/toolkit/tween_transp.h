#pragma once
// Fades the canvas group on its own object between two alphas.

#include "engine/core/object.h"

namespace eng {
class CanvasGroup;
}

namespace plovik {

class TweenTransp : public eng::Component {
 public:
  float startT = 0;
  float endT = 0;
  float time = 2;
  float speed = 1;
  float t = 0;
  bool unscaled = false;
  bool playing = false;
  eng::Ref<eng::CanvasGroup> cg;

  /// The group's input is set to blockRCs at once.
  void Play(float st, float et, float s, bool uscaled, bool blockRCs);
  /// With v, alpha 0 at once.
  void Stop(bool v);

 protected:
  void OnStart() override;
  void Tick() override;

 private:
  void FindGroup();
};

}  // namespace plovik
