#pragma once
// A camera looks along its own +z; screen right is its +x and screen up its +y.
// Screen points are pixels of its target, origin bottom-left, y up, matching
// DrawList2D. A camera turned 90 degrees about x looks straight down, with
// screen up along world +z and screen right along world +x.

#include "engine/core/object.h"
#include "engine/physics/physics.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class RenderTexture;

enum class ClearFlags : std::uint8_t { Color, DepthOnly, Nothing };

class Camera : public Component {
 public:
  bool orthographic = true;
  /// Half the view's height in world units (orthographic).
  float orthographicSize = 5.0f;
  /// Vertical, in degrees (perspective).
  float fieldOfView = 60.0f;
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  ClearFlags clearFlags = ClearFlags::Color;
  glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
  /// Cameras draw in increasing depth.
  float depth = 0.0f;
  /// Bit n set draws objects on layer n.
  std::uint32_t cullingMask = ~0u;
  /// Part of the target drawn into, as fractions: x, y (bottom-left), width, height.
  glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};
  /// Draws into this texture instead of the screen when set.
  std::shared_ptr<RenderTexture> target;

  /// The screen camera drawn first (lowest depth), or nullptr.
  static Camera* Main();
  /// Live cameras in drawing order.
  static std::vector<Camera*> AllInDepthOrder();
  /// Pixel size of the screen; the renderer keeps it current.
  static glm::ivec2 ScreenSize();
  static void SetScreenSize(glm::ivec2 size);

  /// Pixels of the target covered by the viewport: x, y, width, height.
  glm::ivec4 PixelRect() const;
  float Aspect() const;
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix() const;
  glm::mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }

  /// The ray from the near plane through a screen point; its direction is unit length.
  Ray ScreenPointToRay(glm::vec2 screen) const;
  /// x, y in screen pixels; z is the distance in front of the camera.
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  /// The inverse: screen x, y and a distance z in front of the camera.
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
  /// Whether any part of the world-space box lies inside the view.
  bool IsVisible(glm::vec3 boundsMin, glm::vec3 boundsMax) const;
  bool DrawsLayer(int layer) const { return (cullingMask >> (layer & 31)) & 1u; }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  glm::vec2 ScreenToNdc(glm::vec2 screen) const;
  static inline std::vector<Ref<Camera>> live_;
  static inline glm::ivec2 screenSize_{1280, 800};
};

}  // namespace eng
