#pragma once
// A crash effect: pushes the cars of crashed trains nearby (when force is
// set), flares and flickers its light, and removes itself after 4 s.

#include "engine/core/object.h"

namespace plovik {

class TrainExplosion : public eng::Component {
 public:
  bool force = true;
  eng::Ref<eng::Object> explLight;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void Push();
  void AnimateLight();

  float delay = 0;
  float initialScale = -1;
  float changeDelay = 0;
};

}  // namespace plovik
