#pragma once
// A marker that glides to a point of the switch's selected route.

#include "engine/core/object.h"

#include <glm/glm.hpp>

#include <vector>

namespace plovik {

class Switch;
class TweenFWDGO;
class TweenPosGO;

class SwitchIndicator : public eng::Component {
 public:
  bool tfBased = false;
  /// -1 when the template gives none.
  float fixedTF = -1;
  eng::Ref<Switch> pSwitch;
  int currentID = 0;
  std::vector<glm::vec3> indicPositions;
  std::vector<glm::vec3> forwardPositions;
  eng::Ref<TweenPosGO> tpg;
  eng::Ref<TweenFWDGO> tfg;

  void GenerateFWDList();

 protected:
  void OnStart() override;
  void Tick() override;
};

}  // namespace plovik
