#pragma once
// The day, dusk, night and dawn of a level in play mode; drives the ground
// mask, the night camera, the hatching overlay and the dusk/dawn notice.

#include "engine/core/object.h"

#include <vector>

namespace plovik {

class NightManager : public eng::Component {
 public:
  static eng::Ref<NightManager> n;

  /// False in a tutorial: the cycle never runs.
  bool hasDayNight = true;
  /// 0 day, 1 dusk, 2 night, 3 dawn.
  int state = 0;
  /// Scaled seconds until the next phase, counted up towards 0.
  float timeTillChange = -30;
  /// Seconds of dusk, night and dawn each.
  float phaseTime = 20;
  /// The return to day for a mode other than play has been done.
  bool reset = false;
  std::vector<eng::Ref<eng::Object>> lightCasters;

  /// Registers a lamp's object; nothing else reads the list.
  void AddLightCaster(eng::Object& go);

  static constexpr float kDayLength = 90;
  static constexpr float kFirstDayLength = 60;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void Tick() override;

 private:
  void RunCycle();
  void AdvancePhase();
  void ResetToDay();
};

}  // namespace plovik
