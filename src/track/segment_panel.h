#pragma once
// The floating panel of the selected rail segment, with its remove button.

#include "track/floating_panel.h"

namespace plovik {

class RailSegment;

class SegmentPanel : public FloatingPanel {
 public:
  static eng::Ref<SegmentPanel> sp;

  /// Anchor placed at the middle of the selected segment.
  eng::Ref<eng::Object> foo;

  void Show(RailSegment& s);
  void Remove();

 protected:
  void OnCreate() override;
  void Tick() override;
};

}  // namespace plovik
