#pragma once
// A body for the collider on the same object. Kinematic bodies go where their
// object is put and only report contacts; free (dynamic) bodies are moved by
// the physics steps and written back to their object.

#include "engine/core/object.h"

#include <glm/glm.hpp>

namespace eng {

class Collider;

class Rigidbody : public Component {
 public:
  float Mass() const { return mass_; }
  /// Kilograms; values below a small minimum are raised to it.
  void SetMass(float mass);
  bool IsKinematic() const { return kinematic_; }
  /// Switching either way clears the physics step accumulator.
  void SetKinematic(bool kinematic);
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool on);

  /// Units per second; zero for kinematic bodies.
  glm::vec3 Velocity() const;
  void SetVelocity(glm::vec3 v);
  /// Radians per second.
  glm::vec3 AngularVelocity() const;
  void SetAngularVelocity(glm::vec3 w);

  /// Force applied through the next physics step (free bodies only).
  void AddForce(glm::vec3 force);
  void AddTorque(glm::vec3 torque);
  /// Push away from centre, falling off linearly to nothing at radius. The
  /// direction is taken from a point upwards units below centre.
  void AddExplosionForce(float force, glm::vec3 centre, float radius, float upwards = 0);
  /// Moves the body and its object at once.
  void MovePosition(glm::vec3 position);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  Collider* GetCollider() const;
  void Reattach() const;

  float mass_ = 1;
  bool kinematic_ = false;
  bool useGravity_ = true;
};

}  // namespace eng
