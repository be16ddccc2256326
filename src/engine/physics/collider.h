#pragma once
// Collision shapes on scene objects. A collider is in the physics world while
// its object is active and it is enabled; it follows the object's world
// position, rotation and scale at every step and query.

#include "engine/core/object.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_data.h"

#include <memory>

namespace eng {

struct ColliderBody;

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  /// A trigger reports contacts but pushes nothing.
  bool IsTrigger() const { return trigger_; }
  void SetTrigger(bool trigger);
  /// While on, this collider meets free bodies only: against still colliders
  /// and kinematic bodies its contacts are neither worked out nor reported
  /// (rays and overlap queries find it as before). For a large surface that
  /// free bodies land on and that nothing moved by hand needs to touch.
  bool FreeBodiesOnly() const { return freeBodiesOnly_; }
  void SetFreeBodiesOnly(bool on);
  /// Ray against this collider alone, ignoring layers.
  bool Raycast(const Ray& ray, RayHit& hit, float maxDistance = Physics::kMaxRayDistance);
  /// Whether Raycast would report a hit, without the hit: for a mesh, a ray
  /// straight up or down is first put to a grid of its triangles, and only
  /// one that passes near an edge or corner goes on to the exact test.
  bool RayMeets(const Ray& ray, float maxDistance = Physics::kMaxRayDistance);
  /// False when no vertical ray (one whose direction has no x and no z)
  /// standing at an x in [minX, maxX] and a z in [minZ, maxZ] can hit this
  /// collider, whatever its height and length: then Raycast would report no
  /// hit for any of them. Brings the collider up to date as Raycast does.
  /// True says nothing: the rays must then be cast.
  bool ColumnMayMeet(float minX, float maxX, float minZ, float maxZ);
  /// True while this collider is in the physics world.
  bool InWorld() const;
  /// Changes whenever the shape that rays meet is built anew (its place is
  /// the object's transform, whose version tells its changes); 0 while the
  /// shape waits to be built, so that nothing is taken as unchanged then.
  std::uint64_t ShapeVersion() const;

  ColliderBody& Body() { return *body_; }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  /// Marks the shape for rebuilding at the next step or query.
  void ShapeChanged();

 private:
  friend struct ColliderShapes;
  /// Builds the shape if need be, moves it to the object and works out its box.
  void BringUpToDate();
  std::unique_ptr<ColliderBody> body_;
  bool trigger_ = false;
  bool freeBodiesOnly_ = false;
};

/// A box of size (full extents) around centre, in the object's local space.
class BoxCollider : public Collider {
 public:
  glm::vec3 Size() const { return size_; }
  void SetSize(glm::vec3 size);
  glm::vec3 Centre() const { return centre_; }
  void SetCentre(glm::vec3 centre);

 private:
  glm::vec3 size_{1.0f};
  glm::vec3 centre_{0.0f};
};

class SphereCollider : public Collider {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  glm::vec3 Centre() const { return centre_; }
  void SetCentre(glm::vec3 centre);

 private:
  float radius_ = 0.5f;
  glm::vec3 centre_{0.0f};
};

/// Triangles in the object's local space; never part of a free body.
class MeshCollider : public Collider {
 public:
  const MeshData& Mesh() const { return mesh_; }
  void SetMesh(MeshData mesh);

 private:
  MeshData mesh_;
};

}  // namespace eng
