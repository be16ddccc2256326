#pragma once
// The floating panel of the selected rail segment, with its remove button.

#include "engine/core/object.h"

namespace eng {
class CanvasGroup;
}

namespace plovik {

class FollowObject;
class RailSegment;

class SegmentPanel : public eng::Component {
 public:
  static eng::Ref<SegmentPanel> sp;

  eng::Ref<eng::CanvasGroup> cg;
  eng::Ref<FollowObject> fo;
  bool panelJustClosed = false;
  float justClosedDelay = 0;
  /// Anchor placed at the middle of the selected segment.
  eng::Ref<eng::Object> foo;

  void Show(RailSegment& s);
  void Hide();
  void Remove();

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void Open(eng::Object& target);
  /// What the panel follows; the follower component takes this over.
  eng::Ref<eng::Object> target_;
};

}  // namespace plovik
