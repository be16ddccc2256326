/*
 * Moves a marker to the route a switch has selected. GenerateFWDList works out a position and a
 * heading per usable route, in two parallel lists; Tick compares currentID with the switch's
 * currentSegmentID and glides to the matching entry when they differ. The lists have to be
 * generated again after the switch's connector or segments change, since Tick reads them as they
 * are.
 */
#include "track/switch_indicator.h"

#include "engine/render/mesh_renderer.h"
#include "engine/spline/spline_component.h"
#include "toolkit/tween_fwdgo.h"
#include "toolkit/tween_pos_go.h"
#include "track/rail_segment.h"
#include "track/rp_connector.h"
#include "track/switch.h"
#include "trains/train_manager.h"

#include <algorithm>

namespace plovik {

namespace {
constexpr float kProbe = 0.05f;
constexpr float kMaxT = 0.95f;
}  // namespace

// Creation waits for the first frame, like the switch it belongs to.
void SwitchIndicator::OnStart() {
  pSwitch = GetObject().GetInParent<Switch>();
  if (!tpg) tpg = GetObject().Get<TweenPosGO>();
  if (!tfg) tfg = GetObject().Get<TweenFWDGO>();
  GenerateFWDList();
}

void SwitchIndicator::GenerateFWDList() {
  indicPositions.clear();
  forwardPositions.clear();
  if (!pSwitch) return;
  if (auto* r = GetObject().Get<eng::MeshRenderer>()) {
    const auto* tm = TrainManager::tm.Get();
    int id = pSwitch->matID;
    // Without a train colour the indicator shows the switch's neutral look.
    if (tm && id >= 0 && id < static_cast<int>(tm->singleColorMats.size())) {
      r->SetMaterial(tm->singleColorMats[id]);
    } else if (pSwitch->baseMat) {
      r->SetMaterial(pSwitch->baseMat);
    }
  }
  RPConnector* con = pSwitch->pCon.Get();
  if (!con) return;
  for (const auto& sr : con->railSegments) {
    RailSegment* s = sr.Get();
    if (!s) continue;
    bool startsHere = s->startCon.Get() == con;
    if (tfBased) {
      if (!s->meshSpline || !s->meshSpline->GetSpline().Initialised()) continue;
      const eng::Spline& sp = s->meshSpline->GetSpline();
      float a = sp.TAtDistance(pSwitch->goalDist) * fixedTF;
      if (!startsHere) a = 1 - a;
      // The cap leaves room for the probe: 0.95 plus 0.05 lands on 1, the end of the spline.
      a = std::min(a, kMaxT);
      // The marker sits one probe nearer the switch than a, and its heading runs from there to a,
      // away from the switch. With a at 0.8 on a route that ends here, it stands at 0.85 and faces
      // 0.8.
      float o = startsHere ? -kProbe : kProbe;
      indicPositions.push_back(sp.PositionAt(a + o) + glm::vec3(0, 1, 0));
      forwardPositions.push_back(sp.PositionAt(a) - sp.PositionAt(a + o));
    } else {
      RPConnector* far = startsHere ? s->goalCon.Get() : s->startCon.Get();
      if (!far) continue;
      indicPositions.push_back(far->GetTransform().Position());
      forwardPositions.push_back(-far->GetTransform().Forward());
    }
  }
  // Sets the pose at once, because Tick reacts only to a changed id.
  if (currentID >= 0 && currentID < static_cast<int>(indicPositions.size())) {
    GetTransform().SetPosition(indicPositions[currentID]);
    GetTransform().SetForward(forwardPositions[currentID]);
  }
}

void SwitchIndicator::Tick() {
  if (!pSwitch || currentID == pSwitch->currentSegmentID) return;
  // Stored before the range check, so an id without an entry is not tried again each frame.
  currentID = pSwitch->currentSegmentID;
  if (currentID < 0 || currentID >= static_cast<int>(forwardPositions.size())) return;
  // A glide over one second; placed at once without the tweens.
  if (tpg)
    tpg->Play(GetTransform().Position(), indicPositions[currentID], 1, false);
  else
    GetTransform().SetPosition(indicPositions[currentID]);
  if (tfg)
    tfg->Play(GetTransform().Forward(), forwardPositions[currentID], 1);
  else
    GetTransform().SetForward(forwardPositions[currentID]);
}

}  // namespace plovik
