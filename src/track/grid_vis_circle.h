#pragma once
// The dashed ring that builds up around a shown snap marker.

#include "engine/core/object.h"
#include "engine/core/world.h"

#include <vector>

namespace plovik {

class Snapper;

class GridVisCircle : public eng::Component {
 public:
  eng::Template baseLine;
  std::vector<eng::Ref<eng::Object>> lines;
  float elapsedTime = 0;
  float delayTime = 0;
  int currentID = 0;
  eng::Ref<Snapper> s;

 protected:
  void OnStart() override;
  void Tick() override;

 private:
  void CreateRing();
};

}  // namespace plovik
