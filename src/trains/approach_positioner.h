#pragma once
// Stacks the goal markers of every train heading for a platform or shed side
// by side; a platform with three or more markers blinks them.

#include "engine/core/object.h"

#include <vector>

namespace plovik {

class ApproachIndicator;

class ApproachPositioner : public eng::Component {
 public:
  std::vector<eng::Ref<ApproachIndicator>> indics;
  /// Only a platform's positioner blinks.
  bool isPlatform = false;

  void AddIndicator(ApproachIndicator& api);
  void RemoveIndicator(ApproachIndicator& api);
  /// Tweens every marker to its place in the row.
  void SortAPIs();

 protected:
  void Tick() override;

 private:
  void ShowAll(bool visible);

  float objectOffset = 11;
  bool blinkVisible = true;
  float blinkDelay = 0;
};

}  // namespace plovik
