#pragma once
// Placement of a scene object: local position, rotation and scale under its
// parent. y is up, a level lies in the x-z plane, forward is +z, right is +x,
// and a positive angle about y turns forward towards right (clockwise seen
// from above). Euler angles are degrees applied z, then x, then y.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace eng {

class Object;

class Transform {
 public:
  explicit Transform(Object& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Object& Owner() const { return owner_; }

  // Local placement.
  glm::vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(glm::vec3 p);
  glm::quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(glm::quat q);
  glm::vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(glm::vec3 s);
  /// Degrees, each in [0, 360).
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(glm::vec3 degrees);

  // World placement.
  glm::vec3 Position() const;
  void SetPosition(glm::vec3 p);
  glm::quat Rotation() const;
  void SetRotation(glm::quat q);
  /// Degrees, each in [0, 360).
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(glm::vec3 degrees);
  /// World scale, ignoring any shear from rotated parents.
  glm::vec3 LossyScale() const;

  glm::vec3 Right() const;
  glm::vec3 Up() const;
  glm::vec3 Forward() const;
  /// Shortest rotation taking world x onto v; an exact -x turns about y.
  /// A zero vector leaves the rotation as it is.
  void SetRight(glm::vec3 v);
  /// Shortest rotation taking world z onto v; an exact -z turns about y.
  void SetForward(glm::vec3 v);
  /// Points forward at target with up as close to worldUp as possible.
  void LookAt(glm::vec3 target, glm::vec3 worldUp = {0, 1, 0});
  void Rotate(glm::vec3 eulerDegrees);  ///< in local space

  const glm::mat4& LocalToWorld() const;
  glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
  glm::vec3 TransformPoint(glm::vec3 p) const;
  glm::vec3 InverseTransformPoint(glm::vec3 p) const;
  glm::vec3 TransformDirection(glm::vec3 d) const;
  glm::vec3 InverseTransformDirection(glm::vec3 d) const;

  // Hierarchy.
  Transform* Parent() const { return parent_; }
  /// Re-parents; keeps the world placement unless keepWorld is false.
  void SetParent(Transform* parent, bool keepWorld = true);
  std::size_t ChildCount() const { return children_.size(); }
  Transform& Child(std::size_t i) const { return *children_[i]; }
  const std::vector<Transform*>& Children() const { return children_; }
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(ChildCount()) + 1); }
  bool IsChildOf(const Transform& other) const;
  /// Depth-first search by name below this one; a "/" path walks names.
  Transform* Find(std::string_view path) const;

  /// Bumped whenever this or any ancestor moves; cheap change test for caches.
  std::uint64_t Version() const { return version_; }

 private:
  friend class Object;
  friend class World;
  void MarkDirty();
  void DetachChild(Transform* child);

  Object& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  mutable glm::mat4 world_{1.0f};
  mutable bool dirty_ = true;
  std::uint64_t version_ = 1;
};

/// Quaternion from Euler degrees (z, then x, then y).
glm::quat QuatFromEuler(glm::vec3 degrees);
/// Euler degrees in [0, 360) of a rotation; the inverse of QuatFromEuler.
glm::vec3 EulerFromQuat(glm::quat q);
/// Shortest rotation taking unit vector from onto unit vector to; opposite
/// vectors turn half-way about y (or about x when the vectors are vertical).
glm::quat FromToRotation(glm::vec3 from, glm::vec3 to);
/// Normalises v, giving zero for a (near) zero vector instead of NaN.
glm::vec3 SafeNormalize(glm::vec3 v);

}  // namespace eng
