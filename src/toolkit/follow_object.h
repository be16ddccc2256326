#pragma once
// Keeps an interface element (anchored bottom-left under the in-game canvas,
// pivot at its centre) on the screen point of a world object: optionally on
// screen, out of the play-mode corners and clear of given fixed controls,
// easing half-way each placement.

#include "engine/core/object.h"

#include <glm/glm.hpp>

#include <limits>
#include <vector>

namespace eng {
class Camera;
class CanvasGroup;
class RectTransform;
}  // namespace eng

namespace plovik {

class FollowObject : public eng::Component {
 public:
  eng::Ref<eng::Camera> mainCamera;
  /// The followed object; empty while not following.
  eng::Ref<eng::Object> attach;
  /// World units added to the followed position.
  glm::vec3 offset{0.0f};
  bool stayOnScreen = false;
  bool positionOnRay = false;
  bool rotateInDirection = false;
  bool topOffscreenToSide = false;
  bool dynamicOffset = false;
  /// A non-interactable group here stops the following.
  eng::Ref<eng::CanvasGroup> parentCG;
  /// Canvas units, before any offset.
  glm::vec2 nakedPoint{0.0f};
  eng::Ref<eng::RectTransform> myCanvas;
  eng::Ref<eng::RectTransform> controlTransform;
  float prevSizeDelta = 0;
  /// The object whose transform is followed (that of attach).
  eng::Ref<eng::Object> followTransform;
  glm::vec2 lastPosition{-std::numeric_limits<float>::max()};
  glm::vec3 prevCamPos{0.0f};
  float prevOrthSize = 0;
  /// Canvas units.
  glm::vec2 onScreenOffset{0.0f};
  glm::vec2 prevOnScreenOffset{0.0f};
  glm::vec3 prevAttachPos{0.0f};
  glm::vec2 preClampPos{0.0f};
  /// Fixed on-screen controls that an element kept on screen stays clear of
  /// in play mode: it slides along the border it stands at until it is
  /// beside them. Hidden (inactive) controls are ignored.
  std::vector<eng::Ref<eng::RectTransform>> keepClearOf;

  /// An empty followObject stops the following; the element stays where it is.
  void SetUpFollow(eng::Ref<eng::Object> followObject, bool sos, bool dO, bool rot, bool ra);
  /// One placement; calcAnyway places even behind the camera.
  void CalcNewPos(bool calcAnyway);

  /// Canvas size in canvas units (0 without a canvas).
  glm::vec2 CanvasSize() const;

  /// Below this squared distance an element counts as settled.
  static constexpr float kSettledSqr = 4;
  /// Canvas units left between an element and a control it keeps clear of.
  static constexpr float kControlClearance = 8;

 protected:
  void OnStart() override;
  void Tick() override;

 private:
  bool HasReferences() const;
  void FindOwnParts();
  glm::vec2 KeepOutOfCorners(glm::vec2 p, glm::vec2 half, glm::vec2 canvas) const;
  glm::vec2 KeepClearOfControls(glm::vec2 p, glm::vec2 half, glm::vec2 canvas) const;
};

}  // namespace plovik
