#pragma once
// Makes a CGMenu on the same object fade up and down between two alphas.

#include "engine/core/object.h"

namespace plovik {

class CGMenu;

class CGMenuPulse : public eng::Component {
 public:
  eng::Ref<CGMenu> m;
  bool pulse = false;
  float minAlpha = 0.3f;
  float maxAlpha = 0.7f;
  float minSpeed = 0.5f;
  float maxSpeed = 1;

  void Pulse();
  /// With hide the menu also fades out.
  void Stop(bool hide);

 protected:
  void OnStart() override;
  void Tick() override;
};

}  // namespace plovik
