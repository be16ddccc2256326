#pragma once
// An information panel that follows a world object, fades in and out, and
// slides sideways out of the way of shed dispatch panels holding trips.

#include "engine/core/object.h"
#include "toolkit/dyn_el_pos.h"

#include <vector>

namespace eng {
class CanvasGroup;
class RectTransform;
}  // namespace eng

namespace plovik {

class FollowObject;

class InfoPanel : public eng::Component {
 public:
  eng::Ref<FollowObject> fo;
  eng::Ref<eng::CanvasGroup> cg;
  /// Hidden or hiding.
  bool hide = true;
  eng::Ref<eng::RectTransform> rt;
  /// +1 slide right, -1 left, 0 not chosen.
  int chosenDir = 0;

  void Show(eng::Ref<eng::Object> go, bool sos, bool dO);
  void Hide();
  /// Button: brings the camera to the followed object when it is off screen.
  void MoveToPosition();

  /// A panel in the way: its screen rectangle and its shed's world x.
  struct Blocker {
    DynElPos::ScreenRect rect;
    float shedX = 0;
  };
  /// Slides sideways while overlapping one of blockers, else back; game time.
  void Slide(const std::vector<Blocker>& blockers);

  static constexpr float kFadeOutSpeed = 3;
  static constexpr float kFadeInSpeed = 2.5f;
  /// Canvas units per second of game time.
  static constexpr float kSlideAwaySpeed = 600;
  static constexpr float kSlideBackSpeed = 300;

 protected:
  void OnStart() override;
  void Tick() override;

 private:
  bool Fading();
  std::vector<Blocker> DispatchPanelsWithTrips() const;
  bool SlideAway(const std::vector<Blocker>& blockers, float dt);
  void SlideBack(float dt);
  void Park();
};

}  // namespace plovik
