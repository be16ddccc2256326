#pragma once
// Puffs steam when the train comes to a halt and when it is sent off.

#include "engine/core/object.h"

#include <vector>

namespace eng {
class ParticleSystem;
}

namespace plovik {

class Loco;

class StopSteamer : public eng::Component {
 public:
  eng::Ref<Loco> l;
  std::vector<eng::Ref<eng::ParticleSystem>> steams;
  float prevSpeed = 0;

  /// A black puff from every steam system.
  void SendOffSteam();

 protected:
  void OnStart() override;
  void Tick() override;
};

}  // namespace plovik
