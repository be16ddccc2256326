/*
 * Builds one band mesh per route of a switch and shows the one that is selected. GenerateLines
 * computes an end point and heading for each route and restarts the build; Tick then runs
 * BuildMeshes one step per frame, reshaping the single two-point spline in cs, sweeping it with cm
 * and storing a copy in meshes. ChangeID follows the switch's currentSegmentID and hands the
 * matching mesh to the renderer. Ground() selects between the raised line and the ground line in
 * heights, handles and renderer control.
 */
#include "track/switch_line.h"

#include "construction/build_manager.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/spline/extruder.h"
#include "engine/spline/spline_component.h"
#include "shell/game_manager.h"
#include "track/rail_container.h"
#include "track/rail_point.h"
#include "track/rail_segment.h"
#include "track/rp_connector.h"
#include "track/switch.h"
#include "trains/train_manager.h"

#include <glm/gtc/quaternion.hpp>

namespace plovik {

namespace {
constexpr float kRaise = 1;
constexpr float kRouteReach = 25;
constexpr float kProbe = 0.05f;
constexpr float kLinePitch = 5;

// Turns about the vertical axis: +Z becomes -X, and +X becomes +Z.
glm::vec3 TurnLeft90(glm::vec3 v) { return glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0)) * v; }

GameManager::GameMode Mode() { return GameManager::gm ? GameManager::gm->gameMode : GameManager::GameMode::build; }
}  // namespace

void SwitchLine::OnCreate() {
  buildDone = true;
  GatherElements();
}

void SwitchLine::OnDestroyed() {
  // The spline lives under the rail container, not under the switch.
  if (cs && &cs->GetObject() != &GetObject()) GetWorld().Destroy(cs->GetObject());
}

void SwitchLine::GatherElements() {
  if (!pSwitch) pSwitch = GetObject().GetInParent<Switch>();
  if (!cm) cm = GetObject().GetInChildren<eng::SplineExtruder>(true);
  if (!cs) {
    if (cm && BuildManager::bm)
      cm->SetSection(Ground() ? BuildManager::bm->baseBottomLineShape : BuildManager::bm->baseTopLineShape);
    cs = GetObject().GetInChildren<eng::SplineComponent>(true);
    if (!cs) {
      eng::Object& o = GetWorld().Create("lineSpline", &GetTransform());
      cs = &o.Add<eng::SplineComponent>();
    }
    if (cm) cm->SetSpline(cs.Get());
    eng::Transform& t = cs->GetTransform();
    t.SetParent(RailContainer::Parent(), true);
    // With the spline at the origin and unrotated, world positions can be used as control points.
    t.SetPosition(glm::vec3(0.0f));
    t.SetRotation(glm::quat(1, 0, 0, 0));
  }
  if (!vis) vis = GetObject().Get<eng::MeshRenderer>();
  if (!mr) mr = vis;
  if (mr) rendererOn_ = mr->Enabled();
}

void SwitchLine::SetRenderer(bool on) {
  rendererOn_ = on;
  if (mr) mr->SetEnabled(on);
}

void SwitchLine::ShowMesh(int index) {
  shownMesh_ = index;
  if (!vis || index < 0 || index >= static_cast<int>(meshes.size())) return;
  // The lines are swept in world space; the renderer rides on the switch.
  eng::MeshData local = meshes[index];
  const eng::Transform& t = vis->GetTransform();
  for (auto& p : local.positions) p = t.InverseTransformPoint(p);
  for (auto& n : local.normals) n = t.InverseTransformDirection(n);
  vis->mesh = std::make_shared<eng::Mesh>(std::move(local));
}

void SwitchLine::GenerateLines() {
  buildDone = false;
  currentStep = 0;
  positionID = 0;
  GatherElements();
  meshes.clear();
  // No mesh counts as shown now, so ChangeID applies the new one even if the route stays the same.
  shownMesh_ = -1;
  ComputeRoutes();
}

void SwitchLine::ComputeRoutes() {
  indicPositions.clear();
  forwardPositions.clear();
  if (!pSwitch || !pSwitch->pCon || !pSwitch->pCon->prp || !cs) return;
  RPConnector& con = *pSwitch->pCon;
  RailPoint& rp = *con.prp;
  float lift = Ground() ? -0.25f : kRaise;
  glm::vec3 up(0, 1, 0);
  eng::Spline& sp = cs->GetSpline();
  sp.Clear();
  eng::ControlPoint a{.position = rp.GetTransform().Position() + up * lift};
  a.SetForward(TurnLeft90(con.GetTransform().Forward()));
  eng::ControlPoint b{.position = rp.GetTransform().Position() + rp.GetTransform().Forward() * 2.0f + up * lift};
  b.SetForward(b.position - a.position);
  sp.Append(a);
  sp.Append(b);
  sp.Refresh();
  for (const auto& sr : con.railSegments) {
    RailSegment* s = sr.Get();
    if (!s || !s->meshSpline) continue;
    const eng::Spline& route = s->meshSpline->GetSpline();
    if (Ground()) {
      RPConnector* far = s->OtherConnector(&con);
      glm::vec3 end = far && far->prp ? far->prp->GetTransform().Position() : route.PositionAt(1);
      indicPositions.push_back(end - up * 0.25f);
      forwardPositions.push_back(far ? far->GetTransform().Right() : route.TangentAt(1));
      continue;
    }
    float t25 = route.TAtDistance(kRouteReach);
    // The end that lies nearer the rail point tells which way the route runs. If that is the far
    // end of the parameter range, t25 is mirrored: 0.2 becomes 0.8, and the probe looks from 0.8
    // towards 0.75, still away from the switch.
    glm::vec3 d1 = route.PositionAt(0.1f) - a.position, d9 = route.PositionAt(0.9f) - a.position;
    bool away = glm::dot(d1, d1) < glm::dot(d9, d9);
    float t = away ? t25 : 1 - t25;
    glm::vec3 dir =
        away ? route.PositionAt(t + kProbe) - route.PositionAt(t) : route.PositionAt(t - kProbe) - route.PositionAt(t);
    // On a route this short the probe runs off the end: take the tangent.
    if (glm::dot(dir, dir) < 1e-8f) dir = away ? route.TangentAt(t) : -route.TangentAt(t);
    indicPositions.push_back(route.PositionAt(t) + up * kRaise);
    forwardPositions.push_back(TurnLeft90(dir));
  }
}

// Does one step per call, five calls per route, so three routes take fifteen frames. Steps 0 to 3
// shape, refresh, sweep and copy, and the last moves on to the next route or finishes. Without
// routes it finishes on the first call.
void SwitchLine::BuildMeshes() {
  if (buildDone) return;
  int count = static_cast<int>(forwardPositions.size());
  if (positionID >= count || !cs || !pSwitch || !pSwitch->pCon || !pSwitch->pCon->prp) {
    buildDone = true;
    if (!Ground()) {
      currentID = -1;
      SetRenderer(false);
    }
    return;
  }
  switch (currentStep) {
    case 0: {
      if (cm && !cm->GetObject().ActiveSelf()) cm->GetObject().SetActive(true);
      if (mr && TrainManager::tm && (Ground() || Mode() == GameManager::GameMode::build))
        mr->SetMaterial(TrainManager::tm->invisibleMat);
      RPConnector& con = *pSwitch->pCon;
      glm::vec3 rpPos = con.prp->GetTransform().Position();
      eng::Spline& sp = cs->GetSpline();
      while (sp.Count() < 2) sp.Append(glm::vec3(0.0f));
      eng::ControlPoint& a = sp.EditPoint(0);
      // The raised line starts at its end point's height, which keeps both ends level.
      a.position =
          Ground() ? rpPos - glm::vec3(0, 0.25f, 0) : glm::vec3(rpPos.x, indicPositions[positionID].y, rpPos.z);
      a.SetForward(TurnLeft90(con.GetTransform().Forward()));
      eng::ControlPoint& b = sp.EditPoint(1);
      b.position = indicPositions[positionID];
      b.SetForward(forwardPositions[positionID]);
      float d = glm::distance(a.position, b.position);
      // Handle length scales with the span: 30 units give 15 on the ground and 10 for the raised
      // line.
      float h = Ground() ? d / 2 : d / 3;
      for (int k = 0; k < 2; ++k) {
        eng::ControlPoint& cp = sp.EditPoint(k);
        glm::vec3 e = cp.EulerAngles();
        cp.SetEulerAngles({kLinePitch, e.y, e.z});
        // The raised line's headings are turned a quarter turn from the route, so the handles run
        // along Right, not Forward.
        cp.inHandle = cp.Right() * -h;
        cp.outHandle = cp.Right() * h;
      }
      break;
    }
    case 1:
      cs->GetSpline().Refresh();
      break;
    case 2:
      // The extruder sweeps cs, so the refresh of the previous step has to come first.
      if (cm) cm->Rebuild();
      break;
    case 3:
      // An empty mesh is stored when there is no extruder, so that meshes stays in step with the
      // route lists.
      meshes.push_back(cm ? cm->CopyMesh() : eng::MeshData{});
      break;
    default:
      if (positionID < count - 1) {
        ++positionID;
        currentStep = 0;
        return;
      }
      buildDone = true;
      // When the extruder shares this object, switching it off would stop the line as well.
      if (cm && &cm->GetObject() != &GetObject()) cm->GetObject().SetActive(false);
      if (!Ground()) {
        currentID = -1;
        SetRenderer(false);
      }
      return;
  }
  ++currentStep;
}

void SwitchLine::ChangeID() {
  GameManager::GameMode mode = Mode();
  if (mode == GameManager::GameMode::build) {
    // This value is no valid mesh index, so the selected route is applied again once play starts.
    currentID = -99;
    SetRenderer(false);
    return;
  }
  if (mode != GameManager::GameMode::play || !pSwitch) return;
  if (!Ground() && !rendererOn_) SetRenderer(true);
  int n = static_cast<int>(meshes.size());
  if (currentID != pSwitch->currentSegmentID) {
    currentID = pSwitch->currentSegmentID;
    if (currentID >= 0 && currentID < n) ShowMesh(currentID);
  }
  // Catches a mesh that was not built yet when the id changed, or was rebuilt since.
  if (currentID >= 0 && currentID < n && shownMesh_ != currentID) ShowMesh(currentID);
}

void SwitchLine::UpdateMaterial() {
  if (mr && TrainManager::tm && pSwitch) {
    const auto& mats = TrainManager::tm->singleColorMats;
    if (pSwitch->matID >= 0 && pSwitch->matID < static_cast<int>(mats.size())) mr->SetMaterial(mats[pSwitch->matID]);
  }
  currentID = -currentID;
}

void SwitchLine::UpdateMaterial(std::shared_ptr<eng::Material> baseMat) {
  if (mr) mr->SetMaterial(std::move(baseMat));
  currentID = -currentID;
}

void SwitchLine::Tick() {
  // Building first lets ChangeID show a mesh in the frame it is finished.
  if (!buildDone) BuildMeshes();
  ChangeID();
}

}  // namespace plovik
