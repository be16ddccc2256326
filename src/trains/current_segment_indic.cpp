/*
 * Each frame puts this object on one connector of the train's current drive segment and lays a
 * pool of markers over the control points of the train spline.
 */
#include "trains/current_segment_indic.h"

#include "track/drive_segment.h"
#include "track/rp_connector.h"
#include "trains/loco.h"

namespace plovik {

void currentSegmentIndic::OnCreate() { l = GetObject().GetInParent<Loco>(); }

void currentSegmentIndic::Tick() {
  if (!l) return;
  if (const DriveSegment* ds = l->currentDriveSegment.Get()) {
    const RPConnector* con = showStart ? ds->startCon.Get() : ds->goalCon.Get();
    if (con) GetTransform().SetPosition(con->GetTransform().Position());
  }
  const int count = l->trainSpline ? l->trainSpline->Count() : 0;
  while (static_cast<int>(splineShowers.size()) < count && splineShower)
    splineShowers.emplace_back(GetWorld().Instantiate(splineShower));
  for (int k = 0; k < static_cast<int>(splineShowers.size()); ++k) {
    if (!splineShowers[k]) continue;
    // The pool only grows: with 5 markers and 3 points, markers 3 and 4 are switched off until the
    // spline is longer again.
    splineShowers[k]->SetActive(k < count);
    if (k < count) splineShowers[k]->GetTransform().SetPosition(l->trainSpline->Point(k).position);
  }
}

void currentSegmentIndic::OnDestroyed() {
  for (const auto& m : splineShowers)
    if (m) eng::Destroy(*m);
}

}  // namespace plovik
