#pragma once
// Wakes pooled passengers every 0.3 s: people who gather for a train, step
// out of a boarding one, or flee a wreck. Decoration only.

#include "engine/core/object.h"
#include "engine/core/world.h"

#include <memory>
#include <vector>

namespace eng {
class Mesh;
}

namespace plovik {

class Loco;
class Passenger;

class PgrManager : public eng::Component {
 public:
  static eng::Ref<PgrManager> pgrm;

  eng::Template basePassenger;
  /// Figure meshes by train colour number.
  std::vector<std::shared_ptr<eng::Mesh>> pgrColors;

  void CreatePassanger(Loco& l, bool boarding);
  void KillAllPassengers();
  void MovePgrToSleep(Passenger& p);
  /// Awake passengers (for tests and statistics).
  std::size_t ActiveCount() const { return activePassengers.size(); }

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  std::vector<eng::Ref<Passenger>> activePassengers;
  std::vector<eng::Ref<Passenger>> passivePassengers;
  float tempDelay = 0;
};

}  // namespace plovik
