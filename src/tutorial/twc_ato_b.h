#pragma once
// Draw a track segment from a start area to a goal area.

#include "tutorial/t_win_condition.h"

#include <string>
#include <vector>

namespace eng {
class BoxCollider;
class Button;
class Image;

}  // namespace eng

namespace plovik {

class RailSegment;

class TWC_AtoB : public TWinCondition {
 public:
  eng::Ref<eng::Object> startArea;
  eng::Ref<eng::Object> goalArea;
  /// Optional; hidden at creation and deactivation.
  eng::Ref<eng::Object> fingerAnim;
  /// First entry: the step's text; empty: no text.
  std::vector<std::string> textIDs;

  /// Forces the segment being drawn illegal unless it joins the two areas,
  /// pulling its free end onto the area it reaches; cancels a drawing begun
  /// outside both areas.
  void UpdateRailSegmentPosition();
  void TextComplete();
  /// The running tutorial's current step check, when that step is a drawing
  /// step; the build tool calls it as it completes a segment.
  static void UpdateCurrentStep();

  /// The step index at which activation also zooms the camera.
  static constexpr int kZoomStep = 2;
  static constexpr float kZoom = 125;
  void Activate() override;
  void Deactivate() override;
  bool Complete() override;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  eng::Ref<eng::BoxCollider> startBC;
  eng::Ref<eng::BoxCollider> goalBC;
  eng::Ref<RailSegment> rs;
  bool textClosed = false;
  bool invalid = true;
};

}  // namespace plovik
