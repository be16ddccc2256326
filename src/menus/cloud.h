#pragma once
// A cloud shadow drifting with the level's wind, back to the upwind edge
// once it has left the play area.

#include "engine/core/object.h"

namespace eng {
class MeshRenderer;
}

namespace plovik {

class Cloud : public eng::Component {
 public:
  eng::Ref<eng::MeshRenderer> mr;
  /// Smoothed seconds beyond the downwind edge.
  float newPosDelay = 0;

  static constexpr float kWindFactor = 0.1f;
  static constexpr float kReturnDelay = 5;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  bool PastDownwindEdge() const;
  bool SeenByAnyCamera() const;
  void MoveToEntry();
};

}  // namespace plovik
