/*
 * Computes local and world placement for a tree of transforms and keeps parent and child links in
 * step. Local position, rotation and scale are the stored truth; world setters convert into the
 * parent's space and then go through the local setters. A change of placement marks the whole
 * subtree dirty, and LocalToWorld rebuilds a matrix only when next asked. World rotation and scale
 * are composed up the parent chain instead of being read from that matrix.
 */
#include "engine/core/transform.h"

#include "engine/core/object.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr float kEpsilon = 1e-6f;

float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  // fmod keeps the sign, so -90 becomes 270 here.
  if (d < 0) d += 360.0f;
  // A tiny negative such as -1e-9 rounds to exactly 360 when 360 is added, which must become 0.
  if (d >= 360.0f) d -= 360.0f;
  return d;
}

}  // namespace

glm::vec3 SafeNormalize(glm::vec3 v) {
  const float len = glm::length(v);
  // The result has length 0 or about 1, which is why callers test it against 0.5.
  return len > kEpsilon ? v / len : glm::vec3(0.0f);
}

glm::quat QuatFromEuler(glm::vec3 degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

glm::vec3 EulerFromQuat(glm::quat q) {
  // Inverse of R = Ry * Rx * Rz.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // Column-major: m[col][row]. Row 1 of R is (cx*sz... ) ; R[1][2] = -sin(x).
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y = 0;
  float z = 0;
  // Near x = 90 or -90 both atan2 pairs shrink towards zero and only y and z combined is defined:
  // x 90, y 30, z 10 comes back as x 90, y 20, z 0.
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold z into y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::quat FromToRotation(glm::vec3 from, glm::vec3 to) {
  from = SafeNormalize(from);
  to = SafeNormalize(to);
  if (glm::length(from) < 0.5f || glm::length(to) < 0.5f) return glm::quat(1, 0, 0, 0);
  const float d = glm::dot(from, to);
  if (d > 1.0f - 1e-7f) return glm::quat(1, 0, 0, 0);
  // The cross product vanishes here and s below would be near zero, so an axis is chosen by hand.
  if (d < -1.0f + 1e-6f) {
    // Half turn: about y unless the vectors are vertical.
    glm::vec3 axis(0, 1, 0);
    if (std::abs(from.y) > 0.99f) axis = glm::vec3(1, 0, 0);
    // Removes the part along from, as the axis of a half turn must be perpendicular to it.
    axis = SafeNormalize(axis - from * glm::dot(axis, from));
    return glm::angleAxis(glm::pi<float>(), axis);
  }
  const glm::vec3 axis = glm::cross(from, to);
  // s is twice the cosine of half the angle, so axis / s has the length of its sine. At 90 degrees
  // d is 0, s is 1.414, and w and the axis length are both 0.707.
  const float s = std::sqrt((1 + d) * 2);
  return glm::normalize(glm::quat(s * 0.5f, axis.x / s, axis.y / s, axis.z / s));
}

void Transform::MarkDirty() {
  dirty_ = true;
  ++version_;
  // Goes down even when already dirty, because each descendant's version must rise with every
  // change.
  for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalPosition(glm::vec3 p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(glm::quat q) {
  localRotation_ = glm::normalize(q);
  MarkDirty();
}

void Transform::SetLocalScale(glm::vec3 s) {
  localScale_ = s;
  MarkDirty();
}

glm::vec3 Transform::LocalEulerAngles() const { return EulerFromQuat(localRotation_); }
void Transform::SetLocalEulerAngles(glm::vec3 degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

const glm::mat4& Transform::LocalToWorld() const {
  if (dirty_) {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    world_ = parent_ ? parent_->LocalToWorld() * local : local;
    dirty_ = false;
  }
  return world_;
}

glm::vec3 Transform::Position() const { return glm::vec3(LocalToWorld()[3]); }

void Transform::SetPosition(glm::vec3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

glm::quat Transform::Rotation() const {
  return parent_ ? glm::normalize(parent_->Rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(glm::quat q) { SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * q : q); }

glm::vec3 Transform::EulerAngles() const { return EulerFromQuat(Rotation()); }
void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(QuatFromEuler(degrees)); }

glm::vec3 Transform::LossyScale() const { return parent_ ? parent_->LossyScale() * localScale_ : localScale_; }

glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }

void Transform::SetRight(glm::vec3 v) {
  if (glm::length(v) < kEpsilon) return;
  SetRotation(FromToRotation(glm::vec3(1, 0, 0), v));
}

void Transform::SetForward(glm::vec3 v) {
  if (glm::length(v) < kEpsilon) return;
  SetRotation(FromToRotation(glm::vec3(0, 0, 1), v));
}

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
  const glm::vec3 f = SafeNormalize(target - Position());
  if (glm::length(f) < 0.5f) return;
  glm::vec3 r = glm::cross(worldUp, f);
  if (glm::length(r) < kEpsilon) {
    // Looking straight along worldUp: keep the current heading's right axis.
    r = Right();
    r = SafeNormalize(r - f * glm::dot(r, f));
    if (glm::length(r) < 0.5f) r = glm::vec3(1, 0, 0);
  }
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

void Transform::Rotate(glm::vec3 eulerDegrees) { SetLocalRotation(localRotation_ * QuatFromEuler(eulerDegrees)); }

glm::vec3 Transform::TransformPoint(glm::vec3 p) const { return glm::vec3(LocalToWorld() * glm::vec4(p, 1)); }
glm::vec3 Transform::InverseTransformPoint(glm::vec3 p) const {
  return glm::vec3(glm::inverse(LocalToWorld()) * glm::vec4(p, 1));
}
glm::vec3 Transform::TransformDirection(glm::vec3 d) const { return Rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(glm::vec3 d) const { return glm::inverse(Rotation()) * d; }

// Only the parent's list changes; the child's parent_ is left to the caller.
void Transform::DetachChild(Transform* child) { std::erase(children_, child); }

void Transform::SetParent(Transform* parent, bool keepWorld) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a loop
  // Read before relinking, since these getters go through parent_.
  const glm::vec3 pos = Position();
  const glm::quat rot = Rotation();
  const glm::vec3 scale = LossyScale();
  if (parent_) parent_->DetachChild(this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorld) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(pos) : pos;
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * rot) : rot;
    const glm::vec3 ps = parent_ ? parent_->LossyScale() : glm::vec3(1.0f);
    // Local scale is the ratio: world 6 under a parent of 2 gives 3. A zero parent axis gives 0
    // instead of a division by zero.
    localScale_ = {ps.x != 0 ? scale.x / ps.x : 0, ps.y != 0 ? scale.y / ps.y : 0, ps.z != 0 ? scale.z / ps.z : 0};
  }
  MarkDirty();
  owner_.RefreshActive(parent_ ? parent_->Owner().ActiveInHierarchy() : true);
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  std::erase(s, this);
  // The index counts positions with this one taken out: in A, B, C, moving A to 1 gives B, A, C.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

bool Transform::IsChildOf(const Transform& other) const {
  // Starts at this, so a transform counts as its own child.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

Transform* Transform::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->owner_.Name() != head) continue;
    if (slash == std::string_view::npos) return c;
    // A miss here moves on to the next child of the same name, so a/b is found even when only the
    // second a holds b.
    if (Transform* deeper = c->Find(path.substr(slash + 1))) return deeper;
  }
  return nullptr;
}

}  // namespace eng
