#pragma once
// The floating panel of the selected signal, with its remove button.

#include "engine/core/object.h"

namespace eng {
class CanvasGroup;
}

namespace plovik {

class FollowObject;

class SignalPanel : public eng::Component {
 public:
  static eng::Ref<SignalPanel> sp;

  eng::Ref<eng::CanvasGroup> cg;
  eng::Ref<FollowObject> fo;
  bool panelJustClosed = false;
  float justClosedDelay = 0;

  void Show(eng::Object& g);
  void Hide();
  void Cancel();

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void Open(eng::Object& target);
  /// What the panel follows; the follower component takes this over.
  eng::Ref<eng::Object> target_;
};

}  // namespace plovik
