/*
 * Enabled cameras register in a static list, from which the drawing order and the main camera are
 * worked out on each call. Conversions between screen and world rest on PixelRect, which gives the
 * projection its aspect and screen points their origin and scale. Matrices are not kept but
 * rebuilt from the transform and the public fields, so a change to these shows in the next call.
 */
#include "engine/render/camera.h"

#include "engine/render/texture.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>

namespace eng {

namespace {

/// Turns the camera's look along +z into GL's look along -z.
const glm::mat4 kFlipZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));

// Each plane is (normal, offset) with the normal pointing into the view: the clip rule -w <= x <=
// w gives row 3 + row 0 and row 3 - row 0. Transposing lets the rows be read as columns. Normals
// are not unit length, so only the sign of a distance means anything.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& m) {
  const glm::mat4 t = glm::transpose(m);
  return {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
}

}  // namespace

void Camera::OnEnabled() { live_.emplace_back(this); }

void Camera::OnDisabled() {
  std::erase_if(live_, [this](const Ref<Camera>& c) { return !c || c.Get() == this; });
}

std::vector<Camera*> Camera::AllInDepthOrder() {
  PruneDead(live_);
  std::vector<Camera*> out;
  for (const Ref<Camera>& c : live_) out.push_back(c.Get());
  // A stable sort, so cameras of equal depth keep their order in live_.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

Camera* Camera::Main() {
  for (Camera* c : AllInDepthOrder())
    if (!c->target) return c;
  return nullptr;
}

glm::ivec2 Camera::ScreenSize() { return screenSize_; }
void Camera::SetScreenSize(glm::ivec2 size) { screenSize_ = glm::max(size, glm::ivec2(1)); }

glm::ivec4 Camera::PixelRect() const {
  const glm::vec2 full(target ? target->Size() : screenSize_);
  const glm::ivec2 origin(glm::round(glm::vec2(viewport.x, viewport.y) * full));
  const glm::ivec2 size(glm::round(glm::vec2(viewport.z, viewport.w) * full));
  // At least one pixel each way, so Aspect and ScreenToNdc never divide by zero. On a 1280 by 800
  // screen the viewport (0.5, 0, 0.5, 1) gives (640, 0, 640, 800).
  return {origin, glm::max(size, glm::ivec2(1))};
}

float Camera::Aspect() const {
  const glm::ivec4 r = PixelRect();
  return static_cast<float>(r.z) / static_cast<float>(r.w);
}

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = GetTransform();
  const glm::mat4 placement = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
  return kFlipZ * glm::inverse(placement);
}

glm::mat4 Camera::ProjectionMatrix() const {
  if (!orthographic) return glm::perspective(glm::radians(fieldOfView), Aspect(), nearClip, farClip);
  const float h = orthographicSize;
  // A size of 5 at an aspect of 1.6 shows 16 by 10 world units.
  const float w = h * Aspect();
  return glm::ortho(-w, w, -h, h, nearClip, farClip);
}

glm::vec2 Camera::ScreenToNdc(glm::vec2 screen) const {
  const glm::ivec4 r = PixelRect();
  return (screen - glm::vec2(r.x, r.y)) / glm::vec2(r.z, r.w) * 2.0f - 1.0f;
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
  const glm::mat4 inv = glm::inverse(ViewProjection());
  const glm::vec2 ndc = ScreenToNdc(screen);
  glm::vec4 nearPoint = inv * glm::vec4(ndc, -1.0f, 1.0f);
  glm::vec4 farPoint = inv * glm::vec4(ndc, 1.0f, 1.0f);
  // Perspective leaves w different from 1, so each point is divided before the two are subtracted.
  const glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w;
  const glm::vec3 b = glm::vec3(farPoint) / farPoint.w;
  return {a, glm::normalize(b - a)};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  const glm::vec4 clip = ViewProjection() * glm::vec4(world, 1.0f);
  const glm::ivec4 r = PixelRect();
  // Behind a perspective camera w is negative and x, y come out mirrored; callers can tell by the
  // negative z.
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  const glm::vec2 pixel = glm::vec2(r.x, r.y) + (ndc * 0.5f + 0.5f) * glm::vec2(r.z, r.w);
  const float distance = glm::dot(world - GetTransform().Position(), GetTransform().Forward());
  return {pixel, distance};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
  const Ray ray = ScreenPointToRay(glm::vec2(screen));
  const glm::vec3 forward = GetTransform().Forward();
  const float along = glm::dot(ray.origin - GetTransform().Position(), forward);
  const float cosine = glm::dot(ray.direction, forward);
  // screen.z is measured along forward, not along the ray, hence the cosine: for depth 10, a start
  // 0.3 ahead and a cosine of 0.5, the ray is followed for 19.4 units.
  return ray.origin + ray.direction * ((screen.z - along) / cosine);
}

bool Camera::IsVisible(glm::vec3 boundsMin, glm::vec3 boundsMax) const {
  for (const glm::vec4& plane : FrustumPlanes(ViewProjection())) {
    const glm::vec3 n(plane);
    // The box corner farthest along the inward normal: if even this one is outside, the whole box
    // is.
    const glm::vec3 farthest(n.x >= 0 ? boundsMax.x : boundsMin.x, n.y >= 0 ? boundsMax.y : boundsMin.y,
                             n.z >= 0 ? boundsMax.z : boundsMin.z);
    if (glm::dot(n, farthest) + plane.w < 0.0f) return false;
  }
  // A box near a corner of the view can pass all six tests while outside it, so only false is
  // certain.
  return true;
}

}  // namespace eng
