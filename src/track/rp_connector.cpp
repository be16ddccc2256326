/*
 * Keeps a connector's marker in step with the number of segments attached to it, and passes
 * rebuilds and turns on to those segments. The size of railSegments drives both the marker mesh
 * and the switch indicator, so SetMaterial has to run again after that list changes. Hiding is
 * remembered in markerOn_, which keeps later SetMaterial calls from lighting the indicator.
 */
#include "track/rp_connector.h"

#include "engine/render/mesh_renderer.h"
#include "engine/spline/spline_component.h"
#include "track/rail_point.h"
#include "track/rail_segment.h"

namespace plovik {

void RPConnector::OnCreate() {
  prp = GetObject().GetInParent<RailPoint>();
  if (!mr) mr = GetObject().Get<eng::MeshRenderer>();
  if (!mf) mf = mr;
  markerOn_ = mr && mr->Enabled();
}

void RPConnector::OnStart() { SetMaterial(); }

// A count of 0 gives mesh r, 1 gives g, and 2 or more also turns on the indicator if the marker is
// shown. Empty references count too until CleanList erases them.
void RPConnector::SetMaterial() {
  std::size_t count = railSegments.size();
  if (mf) mf->mesh = count >= 1 ? g : r;
  if (!markerOn_ || !switchIndicator) return;
  bool want = count >= 2;
  if (switchIndicator->ActiveSelf() != want) switchIndicator->SetActive(want);
}

void RPConnector::Show() {
  markerOn_ = true;
  if (mr) mr->SetEnabled(true);
  SetMaterial();
}

void RPConnector::HideInstant() {
  markerOn_ = false;
  if (mr) mr->SetEnabled(false);
  if (switchIndicator) switchIndicator->SetActive(false);
}

void RPConnector::Hide() { HideInstant(); }

// Walks backwards so an erase does not shift entries still to be visited. If a call at i = 2
// shrinks three entries to one, i = 1 fails the size test and the walk resumes at 0.
void RPConnector::CleanList() {
  // UpdateConnections can remove segments from this very list.
  for (int i = static_cast<int>(railSegments.size()) - 1; i >= 0; --i) {
    if (i >= static_cast<int>(railSegments.size())) continue;
    if (!railSegments[i]) {
      railSegments.erase(railSegments.begin() + i);
      continue;
    }
    railSegments[i]->UpdateConnections();
  }
  SetMaterial();
}

RPConnector* RPConnector::GetOtherCon() const {
  if (!prp) return nullptr;
  for (const auto& c : prp->connectors)
    if (c && c.Get() != this) return c.Get();
  return nullptr;
}

void RPConnector::BuildDriveSegments() {
  std::vector<eng::Ref<RailSegment>> list = railSegments;
  for (auto& s : list)
    if (s) s->BuildDirectionSplines();
}

int RPConnector::GetControlPointID(int i) const {
  RailSegment* s = railSegments.at(i).Get();
  if (!s || !s->meshSpline || s->meshSpline->GetSpline().Count() < 2) return 1;
  const eng::Spline& sp = s->meshSpline->GetSpline();
  glm::vec3 here = GetTransform().Position();
  glm::vec3 d0 = sp.Point(0).position - here;
  glm::vec3 d1 = sp.Point(1).position - here;
  return glm::dot(d0, d0) < glm::dot(d1, d1) ? 0 : 1;
}

void RPConnector::Rotate(glm::vec3 /*right*/) {
  for (int i = 0; i < static_cast<int>(railSegments.size()); ++i) {
    RailSegment* s = railSegments[i].Get();
    if (!s || !s->meshSpline || s->meshSpline->GetSpline().Count() < 2) continue;
    glm::vec3 a = GetTransform().Forward();
    // The curve leaves its start connector but arrives at its goal, so the tangent there is the
    // reversed forward.
    if (s->goalCon.Get() == this) a = -a;
    eng::Spline& sp = s->meshSpline->GetSpline();
    sp.EditPoint(GetControlPointID(i)).SetRight(a);
    float d = glm::distance(sp.Point(0).position, sp.Point(1).position);
    // Both ends get handles of half the chord, so turning one end also resizes the other's: a
    // chord of 10 gives -5 and +5 along each point's right.
    for (int k = 0; k < 2; ++k) {
      eng::ControlPoint& cp = sp.EditPoint(k);
      cp.inHandle = cp.Right() * (-d / 2);
      cp.outHandle = cp.Right() * (d / 2);
    }
    sp.Refresh();
    s->UpdateSignals();
    s->IsValid();
  }
}

}  // namespace plovik
