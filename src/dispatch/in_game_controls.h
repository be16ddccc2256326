#pragma once
// The one place a level turns fingers into actions: camera pan and zoom,
// drawing track, selecting rail points, segments and signals, placing a
// signal by holding, tapping trains, switches, signals and goal markers, the
// edge scroll while drawing, and the back key.

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"

#include <glm/glm.hpp>

#include <vector>

namespace plovik {

class InGameControls : public eng::Component {
 public:
  enum class ControlMode { None, Camera, RailPoint, Signal, Crossing };
  enum class RailPointMode { Default, Building, Rotator, Mover };

  static eng::Ref<InGameControls> igc;

  RailPointMode rpMode = RailPointMode::Default;
  ControlMode cMode = ControlMode::None;
  /// Set by the rail-point nudge buttons; suppresses one right-edge scroll step.
  bool blockBuildDrag = false;
  /// Seconds since a finger down last selected a rail point.
  float lastRPDelay = 0;
  /// World units per second of the edge scroll.
  glm::vec3 buildDragSpeed{0.0f};
  float holdTime = 0;
  bool signalBuildSucceeded = false;
  bool signalPointFound = false;
  /// Last screen positions of the building finger, oldest first, at most 5.
  std::vector<glm::vec3> touchPositions;
  glm::vec3 avgTouchPosition{0.0f};

  /// Farthest a gesture frame may move for a tap to count as short, as a
  /// share of the screen height (compared with the squared pixel movement).
  static constexpr float kShortTap = 0.05f;
  /// Ray length of every pick.
  static constexpr float kRayRange = 100;
  /// Seconds of held time at which a held finger places a signal.
  static constexpr float kHoldToSignal = 1;

 protected:
  void OnCreate() override;
  void Tick() override;
  void OnDestroyed() override;

 private:
  void SelectControlMode(const eng::Finger& finger);
  void OnRelease(const eng::Finger& finger);
  void OnTap(const eng::Finger& finger);
  void OnGesture(const eng::Gesture& gesture);
  void OnPinch(float scale);
  void OnDrag(float dx, float dy);
  void OnHold(const eng::Finger& finger);
  void DragCam(glm::vec2 screenPosition);
  glm::vec2 CreateMeanBuildPosition();
  static bool IsLayerRelevant(const eng::RayHit& hit);
  void UpdateButtons();

  void TapPlay(const eng::Finger& finger, const std::vector<eng::RayHit>& hits);
  void TapBuild(const eng::Finger& finger, const std::vector<eng::RayHit>& hits);
  void ClearBuildSelection(const eng::Finger& finger);
  void HideMenus();
  void HidePowerUpBars();
  bool ShortTap(const eng::Finger& finger) const;
  std::vector<eng::RayHit> Cast(glm::vec2 screen, bool railPointsOnly) const;

  // This frame's gesture, read by the drag and pinch steps.
  std::vector<eng::Finger> fingers_;
};

}  // namespace plovik
