#pragma once
// The physics world: colliders, bodies, ray and overlap queries, contacts.
// Step() runs once a frame after the ticks: it moves colliders to their
// objects, advances free bodies in fixed steps and reports contact changes.

#include "engine/core/handle.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class Collider;
class Object;
class Rigidbody;

/// One bit per object layer (0..31).
using LayerMask = std::uint32_t;
constexpr LayerMask kAllLayers = 0xffffffffu;
constexpr LayerMask LayerBit(int layer) { return 1u << (static_cast<unsigned>(layer) & 31u); }

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0, 0, 1};  ///< need not be unit length
};

struct RayHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0;  ///< world units from the ray's origin
  Ref<Collider> collider;
  Ref<Object> object;
};

/// Distance along the ray to the plane (in units of the ray's direction
/// length); false, with distance 0, when the ray runs parallel to it.
bool RayPlane(const Ray& ray, glm::vec3 planePoint, glm::vec3 planeNormal, float& distance);

class Physics {
 public:
  static Physics& Get();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  /// Once a frame, after the ticks. Free bodies advance in steps of
  /// Clock::FixedDeltaTime of scaled time; contacts are checked every call.
  void Step();
  glm::vec3 Gravity() const;
  void SetGravity(glm::vec3 g);
  /// Drops any time not yet stepped (done when a body turns free or kinematic).
  void ClearAccumulator() { accumulator_ = 0; }

  /// Longest ray the queries follow when no limit is given.
  static constexpr float kMaxRayDistance = 1e5f;
  /// Nearest hit on a collider whose object's layer is in mask.
  static bool Raycast(const Ray& ray, RayHit& hit, float maxDistance = kMaxRayDistance, LayerMask mask = kAllLayers);
  /// Every collider the ray crosses, nearest first.
  static std::vector<RayHit> RaycastAll(const Ray& ray, float maxDistance = kMaxRayDistance,
                                        LayerMask mask = kAllLayers);
  /// Colliders touching or inside the sphere.
  static std::vector<Ref<Collider>> OverlapSphere(glm::vec3 centre, float radius, LayerMask mask = kAllLayers);

  struct Impl;
  Impl& GetImpl() { return *impl_; }

 private:
  Physics();
  ~Physics();
  void SyncAll();
  void DetectContacts();

  std::unique_ptr<Impl> impl_;
  float accumulator_ = 0;
};

}  // namespace eng
