#pragma once
// A small panel in build mode that follows what is selected on the track and
// remembers for a moment that it was just closed, so the closing touch does not
// reach the track below.

#include "engine/core/object.h"

namespace eng {
class CanvasGroup;
}

namespace plovik {

class FollowObject;

class FloatingPanel : public eng::Component {
 public:
  eng::Ref<eng::CanvasGroup> cg;
  eng::Ref<FollowObject> fo;
  bool panelJustClosed = false;
  float justClosedDelay = 0;

  void Hide();

 protected:
  void OnCreate() override;
  void Open(eng::Object& target);
  /// Runs each frame: hides the panel without a selection in build mode, else
  /// follows `selected` again when nothing is followed.
  void TickPanel(bool hasSelection, eng::Object* selected);

 private:
  /// What the panel follows; the follower component takes this over.
  eng::Ref<eng::Object> target_;
};

}  // namespace plovik
