/*
 * Shows a floating panel at the selected rail segment, using an anchor object of its own. Show
 * moves the anchor to the spline's halfway parameter before opening on it. Tick passes the
 * selection state and the anchor to the base class.
 */
#include "track/segment_panel.h"

#include "construction/build_manager.h"
#include "engine/core/world.h"
#include "engine/spline/spline_component.h"
#include "track/rail_segment.h"

namespace plovik {

eng::Ref<SegmentPanel> SegmentPanel::sp;

void SegmentPanel::OnCreate() {
  FloatingPanel::OnCreate();
  sp = this;
  foo = &GetWorld().Create("SegmentPanelAnchor");
}

void SegmentPanel::Show(RailSegment& s) {
  if (foo && s.meshSpline) foo->GetTransform().SetPosition(s.meshSpline->GetSpline().PositionAt(0.5f));
  if (foo) Open(*foo);
}

void SegmentPanel::Remove() {
  if (BuildManager::bm && BuildManager::bm->currentSegment) BuildManager::bm->currentSegment->RemoveSegment();
}

void SegmentPanel::Tick() {
  BuildManager* bm = BuildManager::bm.Get();
  TickPanel(bm && bm->currentSegment, foo.Get());
}

}  // namespace plovik
