#pragma once
// The top-down orthographic camera of a level: frames the play area, plays
// the intro zoom, pans with a braking glide, zooms by pinch within limits and
// offers eased automatic moves and zooms to whoever wants to show something.

#include "engine/core/object.h"

#include <glm/glm.hpp>

namespace eng {
class Camera;
}

namespace plovik {

class TweenPosGO;

class GameCam : public eng::Component {
 public:
  static eng::Ref<GameCam> gc;

  eng::Ref<eng::Camera> c;
  /// Ground point the plain framing looks at (the play-area centre).
  glm::vec3 lookAt{0.0f};
  /// Carries automatic moves; its `playing` tells one is under way.
  eng::Ref<TweenPosGO> tp;
  /// Index in GameManager::railPoints of the point of interest shown last.
  int currentPoiID = 0;
  /// Progress 0..1 of the automatic zoom.
  float time = 0;
  /// Seconds the automatic zoom lasts.
  float speed = 1;
  float start = 0;
  float goal = 0;
  bool autoZoom = false;
  /// 1280 / screen width in pixels.
  float resolutionFactor = 1;
  float startDelay = 0;
  bool startAnim = false;
  /// World units per second.
  glm::vec3 moveDelta{0.0f};
  float xMin = 0;
  float xMax = 0;
  float zMin = 0;
  float zMax = 0;

  void MoveToStart();
  void MoveToStart(bool anim);
  void AutoMoveToPosition(glm::vec3 v);
  /// Ends 100 above the play surface whatever the height of v.
  void AutoMoveToPosition(glm::vec3 v, float duration);
  /// Eased zoom to orthographic size oS lasting speedFactor seconds.
  void AutoZoomToScale(float oS, float speedFactor);
  /// Sets the glide from a finger or edge-scroll delta.
  void Move(glm::vec3 delta);
  /// Pinch scale: 1 no change, above 1 zooms in.
  void Zoom(float scale);
  void Hold();
  void StopMotion();
  void ShowPOI();
  void RotateCameraByAngle(float angle);

  static constexpr float kHeight = 100;
  static constexpr float kOpeningSize = 395;
  static constexpr float kMinSize = 120;
  static constexpr float kMaxSize = 400;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void IntroZoom();
  void StepAutoZoom();
  void Glide();
  void ApplyBounds();
  float Diagonal() const;
};

}  // namespace plovik
