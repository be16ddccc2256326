#pragma once
// A warning that blinks faster and faster while its shed holds three trips.

#include "engine/core/object.h"

namespace eng {
class CanvasGroup;
}

namespace plovik {

class TrainAnnouncer2;

class TACollapseIndicator : public eng::Component {
 public:
  eng::Ref<TrainAnnouncer2> ta;
  eng::Ref<eng::CanvasGroup> cg;
  float blinkSpeed = 1;
  float blinkTime = 0;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void SetVisible(bool on);
};

}  // namespace plovik
