#pragma once
// The playfield of a level: the inside test and the build surface.

#include "engine/core/object.h"

#include <glm/glm.hpp>

namespace eng {
class MeshCollider;
class MeshRenderer;
}  // namespace eng

namespace plovik {

class PlayPolygon : public eng::Component {
 public:
  struct Plane {
    glm::vec3 normal{0, 1, 0};
    float distance = 0;  ///< the plane is dot(normal, x) + distance = 0
  };

  static eng::Ref<PlayPolygon> pp;

  eng::Ref<eng::MeshCollider> mc;
  Plane polyPlane;
  glm::vec3 minExt{0.0f};
  glm::vec3 maxExt{0.0f};
  glm::vec3 center{0.0f};
  /// x and z are whole numbers of magnitude 5..14 with random signs; y is 0.
  glm::vec3 windDir{0.0f};

  bool IsPointInPlayArea(glm::vec3 p) const;
  /// Screen point in pixels onto the build plane through maxExt.y.
  glm::vec3 ProjectScreenPointToSurface(glm::vec2 screenPoint) const;
  /// The tiling factor for a bounds diagonal (4..16).
  static float TilingFor(float diagonal);

 protected:
  void OnCreate() override;

 private:
  void ReadBounds();
  void ApplyTiling();
  void DrawWind();
};

}  // namespace plovik
