#pragma once
// A warning that the shed's exit is blocked by a train near it.

#include "engine/core/object.h"

namespace eng {
class CanvasGroup;
class RectTransform;
}  // namespace eng

namespace plovik {

class DriveSegment;
class TrainAnnouncer2;

class TAOccupado : public eng::Component {
 public:
  eng::Ref<TrainAnnouncer2> ta;
  eng::Ref<eng::CanvasGroup> cg;
  eng::Ref<eng::RectTransform> colRt;
  /// Seconds since the last check.
  float colDelay = 0;
  bool shedBlocked = false;
  bool showing = false;

  /// Seconds between two checks.
  static constexpr float kCheckInterval = 0.25f;
  /// A train nearer than this to the exit point blocks it.
  static constexpr float kBlockDistance = 140;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void Check();
  bool BelongsToExit(const DriveSegment* ds) const;
  void FadeOut(float dt);
  void FadeIn(float dt);
  void Place();
  void HideNow();
};

}  // namespace plovik
