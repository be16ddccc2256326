#pragma once
// Drives a locomotive's steam plume from the train's speed.

#include "engine/core/object.h"

namespace eng {
class ParticleSystem;
}

namespace plovik {

class Loco;

class Steamer : public eng::Component {
 public:
  enum class SteamState { stopped, acc, dec, std };

  SteamState steamState = SteamState::stopped;

 protected:
  void OnStart() override;
  void Tick() override;

 private:
  eng::Ref<Loco> l;
  /// The plume (its emission and main settings live on it).
  eng::Ref<eng::ParticleSystem> ps;
  float goalEmission = 0;
  float lastSpeed = 0;
  float usualEmissionRate = 0;
};

}  // namespace plovik
