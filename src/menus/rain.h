#pragma once
// Rain showers in play mode; the drops follow the camera's zoom.

#include "engine/core/object.h"
#include "engine/render/particle_system.h"

namespace plovik {

class Rain : public eng::Component {
 public:
  eng::Ref<eng::ParticleSystem> ps;
  /// Emission rate, drops a second.
  float pc = 2;
  /// Start lifetime (seconds) and start speed of the drops.
  eng::FloatRange lifetime;
  eng::FloatRange speed;
  /// A shower is ending; emission stops after the last delay.
  bool awaitingOff = false;
  /// Scaled seconds until the next change between dry and rain.
  float nextPhaseTime = 0;
  float rainIntensity = 0;
  float goalIntensity = 0;
  /// Blend factor a second towards goalIntensity.
  float changeSpeed = 0;
  float intensityChangeDelay = 0;

  static constexpr float kCameraDrop = 20;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void NextPhase();
  void HoldNearEnd();
  void MoveIntensity(float dt);
  void FitToZoom();
  void SetRate(float rate);
};

}  // namespace plovik
