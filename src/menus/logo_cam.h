#pragma once
// The logo scene's camera: times the logo sound, drifts slowly and hands over
// to the language chooser once.

#include "engine/core/object.h"

namespace eng {
class AudioSource;
}

namespace plovik {

class logoCam : public eng::Component {
 public:
  eng::Ref<eng::AudioSource> qimSound;
  /// Smoothed seconds waited for the sound.
  float logoSoundDelay = 0;
  bool lsPlayed = false;
  /// Smoothed seconds since the scene started.
  float startDelay = 0;
  bool loadInit = false;

  static constexpr float kSoundDelay = 0.5f;
  static constexpr float kHandOverDelay = 3;
  /// World units per second along the camera's right axis.
  static constexpr float kDrift = 0.01f;

 protected:
  void OnCreate() override;
  void Tick() override;
};

}  // namespace plovik
