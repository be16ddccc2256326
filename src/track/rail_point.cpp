/*
 * Holds the selection and editing state of a track node and pushes its changes out to the segments
 * on its connectors. One point at a time is current in the build manager; selecting another
 * deselects it, and that finishes a move or turn still in progress. A move runs InitMovement, then
 * UpdateMovement or Move per step, then FinishMovement; a turn runs InitRotation, Rotate and
 * FinishRotation. Both finishers ask the segments whether they are legal and go back to the stored
 * start when one is not. Removal works together with RailSegment, which can call back into this
 * class.
 */
#include "track/rail_point.h"

#include "construction/build_manager.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/spline/spline_component.h"
#include "shell/accounting.h"
#include "shell/game_manager.h"
#include "track/rail_container.h"
#include "track/rail_segment.h"
#include "track/rp_connector.h"
#include "track/rp_mover.h"
#include "track/rp_rotator.h"
#include "track/signal.h"
#include "track/snapper.h"
#include "track/switch.h"

#include <string>

namespace plovik {

namespace {
constexpr float kSwitchSideOffset = 4;

bool IsCurrent(const RailPoint* p) { return BuildManager::bm && BuildManager::bm->currentRP.Get() == p; }
}  // namespace

void RailPoint::OnCreate() {
  if (connectors.empty())
    for (RPConnector* c : GetObject().GetAllInChildren<RPConnector>(true)) connectors.emplace_back(c);
  if (!bc) bc = GetObject().Get<eng::BoxCollider>();
  if (!snapper) snapper = GetObject().GetInChildren<Snapper>(true);
  if (!rotator) rotator = GetObject().GetInChildren<RPRotator>(true);
  if (!mover) mover = GetObject().GetInChildren<RPMover>(true);
}

void RailPoint::OnStart() {
  if (GameManager::gm) GameManager::gm->railPoints.emplace_back(this);
  if (BuildManager::bm) BuildManager::bm->CleanRailpoints();
  std::size_t n = GameManager::gm ? GameManager::gm->railPoints.size() : 0;
  // The name takes its number from the list size after this point was added and the list cleaned,
  // so it can repeat once points have been removed.
  GetObject().SetName("RailPoint_" + std::to_string(n));
  if (eng::Transform* parent = RailContainer::Parent()) GetTransform().SetParent(parent, true);
  if (!bc) bc = GetObject().Get<eng::BoxCollider>();
  UpdateMoveLength();
}

std::vector<RailSegment*> RailPoint::AttachedSegments() const {
  std::vector<RailSegment*> out;
  for (const auto& c : connectors)
    if (c)
      for (const auto& s : c->railSegments)
        if (s) out.push_back(s.Get());
  return out;
}

void RailPoint::Select() {
  BuildManager* bm = BuildManager::bm.Get();
  if (bm && bm->currentSegment) bm->currentSegment->Deselect();
  if (bm && bm->currentSignal) bm->currentSignal->Deselect();
  if (!bufferStop)
    for (auto& c : connectors)
      if (c) c->Show();
  if (rotator) rotator->Hide();
  if (mover) mover->Hide();
  if (GameManager::gm) {
    // A copy, so the loop does not depend on the shared list staying unchanged while other points
    // deselect and finish their edits.
    std::vector<eng::Ref<RailPoint>> points = GameManager::gm->railPoints;
    for (auto& p : points)
      if (p && p.Get() != this) p->DeSelect();
  }
  ToggleBC(true);
  // Set after the loop, because the previous point's DeSelect does its work while it is still
  // current and then clears currentRP.
  if (bm) bm->currentRP = this;
  move = rotate = false;
  ShowSnapper();
  SetMaterial();
}

void RailPoint::DeSelect() {
  if (!IsCurrent(this)) return;
  // Cleared before the rest: HideSnapper at the end leaves the snapper of the current point
  // showing.
  BuildManager::bm->currentRP = nullptr;
  for (auto& c : connectors)
    if (c) c->HideInstant();
  if (!startPoint && rotator) rotator->Hide();
  ToggleBC(true);
  if (move) {
    FinishMovement();
    move = false;
    if (mover) mover->Hide();
  }
  if (rotate) {
    FinishRotation();
    rotate = false;
    if (rotator) rotator->Hide();
  }
  SetMaterial();
  HideSnapper();
}

void RailPoint::SetMaterial() {
  bool good = true;
  // An end without segments counts as an error, except on a buffer stop, where either end may be
  // open.
  for (const auto& c : connectors)
    if (c && c->railSegments.empty()) good = good && bufferStop;
  showsOk_ = good;
  if (center) center->mesh = good ? ok : error;
}

void RailPoint::Clean() {
  HideSnapper();
  for (auto& c : connectors)
    if (c) c->CleanList();
  SetMaterial();
}

RPConnector* RailPoint::GetCloseConnector(glm::vec3 p) const {
  if (connectors.empty()) return nullptr;
  if (connectors.size() == 1) return connectors[0].Get();
  RPConnector* a = connectors[0].Get();
  RPConnector* b = connectors[1].Get();
  if (!a || !b) return a ? a : b;
  glm::vec3 da = a->GetTransform().Position() - p;
  glm::vec3 db = b->GetTransform().Position() - p;
  return glm::dot(da, da) < glm::dot(db, db) ? a : b;
}

float RailPoint::SummedLength() const {
  float sum = 0;
  for (RailSegment* s : AttachedSegments())
    if (s->meshSpline && s->meshSpline->GetSpline().Initialised()) sum += s->meshSpline->GetSpline().Length();
  return sum;
}

void RailPoint::UpdateMoveLength() { moveInitLength = SummedLength(); }

// Positive when the attached rails have grown since UpdateMoveLength: 40 then and 46 now give 6.
float RailPoint::LengthDelta() const { return SummedLength() - moveInitLength; }

void RailPoint::SetStatic() {
  staticRP = true;
  if (rotator) GetWorld().Destroy(rotator->GetObject());
  if (mover) GetWorld().Destroy(mover->GetObject());
  if (rmLine) GetWorld().Destroy(*rmLine);
}

void RailPoint::ToggleBC(bool val) {
  if (bc) bc->SetEnabled(val);
}

void RailPoint::ShowSnapper() {
  if (snapper) snapper->Show();
}

void RailPoint::HideSnapper() {
  if (snapper && !IsCurrent(this)) snapper->Hide();
}

void RailPoint::ToggleSegmentsDynamic(bool state) {
  for (RailSegment* s : AttachedSegments()) {
    if (s->meshSpline) s->meshSpline->GetSpline().SetLiveUpdate(state);
    for (auto& d : s->directionSplines)
      if (d) d->GetSpline().SetLiveUpdate(state);
  }
}

bool RailPoint::BufferBuildAvaiable() const {
  if (connectors.size() < 2 || !connectors[0] || !connectors[1]) return false;
  std::size_t c0 = connectors[0]->railSegments.size();
  std::size_t c1 = connectors[1]->railSegments.size();
  // A buffer needs a free end and no branching: segment counts 1 and 0 pass, 0 and 0 pass too,
  // while 1 and 1 or 2 and 0 fail.
  if (c0 > 0 && c1 > 0) return false;
  if (c0 > 1) return false;
  return c1 < 2;
}

// --- editing ---------------------------------------------------------------

void RailPoint::ToggleMovementMode() {
  startPosition = GetTransform().Position();
  if (startPoint || staticRP) return;
  if (rotator) rotator->Hide();
  if (move) {
    for (auto& c : connectors)
      if (c) c->Show();
    if (mover) mover->Hide();
    ToggleBC(true);
    ToggleSegmentsDynamic(false);
    move = rotate = false;
    return;
  }
  for (auto& c : connectors)
    if (c) c->HideInstant();
  ToggleBC(false);
  ToggleSegmentsDynamic(true);
  move = true;
  rotate = false;
  // A deselect right after this finishes the move, arrows pressed or not:
  // it needs the list of which control point lies here.
  InitMovement();
}

void RailPoint::ToggleRotationMode() {
  startDirection = GetTransform().Forward();
  if (startPoint || staticRP || !rotator) return;
  if (rotate) {
    for (auto& c : connectors)
      if (c) c->Show();
    rotator->Hide();
    if (mover) mover->Hide();
    ToggleBC(true);
    ToggleSegmentsDynamic(false);
    move = rotate = false;
    return;
  }
  if (mover) mover->Hide();
  for (auto& c : connectors)
    if (c) c->HideInstant();
  ToggleBC(false);
  ToggleSegmentsDynamic(true);
  move = false;
  rotate = true;
}

void RailPoint::InitMovement() {
  // Cleaning first keeps the list below in step with the connectors' lists.
  Clean();
  UpdateMoveLength();
  startPosition = GetTransform().Position();
  updateMovementPointID.clear();
  glm::vec3 here = GetTransform().Position();
  for (const auto& c : connectors) {
    if (!c) continue;
    for (const auto& s : c->railSegments) {
      // An entry is added for null segments too, and 1 stands in when the spline lacks two points,
      // so the list keeps one entry per slot and UpdateMovement can count along. With the point at
      // x = 10 and spline ends at 0 and 10, the entry is 1; equal distances also give 1.
      int id = 1;
      if (s && s->meshSpline && s->meshSpline->GetSpline().Count() >= 2) {
        const eng::Spline& sp = s->meshSpline->GetSpline();
        glm::vec3 d0 = sp.Point(0).position - here;
        glm::vec3 d1 = sp.Point(1).position - here;
        id = glm::dot(d1, d1) <= glm::dot(d0, d0) ? 1 : 0;
      }
      updateMovementPointID.push_back(id);
    }
  }
  // The buffer rides along under the point; switches stay outside and are placed again by
  // FinishMovement.
  ReparentRiders(true, false);
}

void RailPoint::UpdateMovement(glm::vec3 pos) {
  GetTransform().SetPosition(pos);
  // Runs on across both connectors in the order InitMovement used: with two segments on the first,
  // index 2 is the first segment of the second. Skipping the count for a null segment would shift
  // the entries behind it.
  std::size_t k = 0;
  for (const auto& c : connectors) {
    if (!c) continue;
    for (const auto& s : c->railSegments) {
      if (s && BuildManager::bm && k < updateMovementPointID.size())
        BuildManager::bm->UpdateBuild(*s, GetTransform().Position(), updateMovementPointID[k]);
      ++k;
    }
  }
}

void RailPoint::Move(glm::vec3 speed) {
  UpdateMovement(GetTransform().Position() + speed * eng::Clock::Get().SmoothDeltaTime());
}

bool RailPoint::AllSegmentsValid() {
  bool valid = true;
  // IsValid stands on the left because it also recolours the segment; the other way round, one
  // failure would leave the later segments with old colours.
  for (RailSegment* s : AttachedSegments()) valid = s->IsValid() && valid;
  return valid;
}

void RailPoint::FinishMovement() {
  if (AllSegmentsValid()) {
    for (auto& c : connectors)
      if (c) c->BuildDriveSegments();
    if (Accounting::acc) Accounting::acc->CompleteTransaction();
  } else {
    // Going back reuses updateMovementPointID, so the connectors' lists must still be as
    // InitMovement found them.
    UpdateMovement(startPosition);
    // Moving back re-priced and re-coloured on the way: drop the pending
    // amount and show the restored rails as they are now.
    if (Accounting::acc) Accounting::acc->CancelTransaction();
    AllSegmentsValid();
  }
  // Done after either outcome, since switches did not travel with the point: they go 4 units along
  // their connector's right axis.
  for (auto& sw : switches) {
    if (!sw || !sw->pCon) continue;
    eng::Transform& ct = sw->pCon->GetTransform();
    sw->GetTransform().SetPosition(ct.Position() + ct.Right() * kSwitchSideOffset);
  }
  ReparentRiders(false, false);
  startPosition = GetTransform().Position();
}

void RailPoint::ReparentRiders(bool underPoint, bool withSwitches) {
  eng::Transform* target = underPoint ? &GetTransform() : RailContainer::Parent();
  if (withSwitches)
    for (auto& sw : switches)
      if (sw) sw->GetTransform().SetParent(target, true);
  if (buffer) buffer->GetTransform().SetParent(target, true);
}

void RailPoint::Rotate(glm::vec3 fwd, int dir) {
  // Height is dropped so the point stays level whatever slope fwd has.
  glm::vec3 f(fwd.x, 0, fwd.z);
  switch (dir) {
    case 0:
      GetTransform().SetForward(f);
      break;
    case 1:
      GetTransform().SetRight(f);
      break;
    case 2:
      GetTransform().SetForward(-f);
      break;
    default:
      GetTransform().SetRight(-f);
      break;
  }
  for (auto& c : connectors)
    if (c) c->Rotate(GetTransform().Right());
  AllSegmentsValid();
}

void RailPoint::InitRotation() {
  startDirection = GetTransform().Forward();
  ReparentRiders(true, true);
  Clean();
}

void RailPoint::FinishRotation() {
  // Case 0 sets forward directly, so this restores the stored heading; the drive segments are then
  // rebuilt in either outcome.
  if (!AllSegmentsValid()) Rotate(startDirection, 0);
  for (auto& c : connectors)
    if (c) c->BuildDriveSegments();
  ReparentRiders(false, true);
  startDirection = GetTransform().Forward();
}

void RailPoint::BuildBuffer() {
  // A second call undoes the first: the buffer object goes and the connectors show again.
  if (bufferStop) {
    bufferStop = false;
    if (buffer) GetWorld().Destroy(*buffer);
    buffer = nullptr;
    for (auto& c : connectors)
      if (c) c->Show();
    return;
  }
  bufferStop = true;
  if (BuildManager::bm && BuildManager::bm->baseBuffer && connectors.size() >= 2) {
    eng::Object& b = GetWorld().Instantiate(BuildManager::bm->baseBuffer, RailContainer::Parent());
    b.GetTransform().SetPosition(GetTransform().Position());
    // Faces along the end that carries exactly one segment, trying the first; otherwise the second
    // is taken without a count.
    RPConnector* along =
        connectors[0] && connectors[0]->railSegments.size() == 1 ? connectors[0].Get() : connectors[1].Get();
    if (along) b.GetTransform().SetRight(along->GetTransform().Right());
    buffer = &b;
  }
  for (auto& c : connectors)
    if (c) c->HideInstant();
}

void RailPoint::RemoveRailPoint() {
  if (removed_) return;
  // A fixed point itself stays. Segments leading to another fixed point stay too; those to a
  // movable point are removed.
  if (staticRP) {
    for (auto& cr : connectors) {
      RPConnector* c = cr.Get();
      if (!c) continue;
      c->CleanList();
      for (int i = static_cast<int>(c->railSegments.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(c->railSegments.size())) continue;
        RailSegment* s = c->railSegments[i].Get();
        if (!s) continue;
        RPConnector* other = s->OtherConnector(c);
        if (other && other->prp && !other->prp->staticRP) s->RemoveSegment();
      }
    }
    return;
  }
  for (auto& cr : connectors) {
    RPConnector* c = cr.Get();
    if (!c) continue;
    c->CleanList();
    for (int i = static_cast<int>(c->railSegments.size()) - 1; i >= 0; --i) {
      // RemoveSegment takes the segment out of this very list, hence the walk from the back and
      // the bound checked again before each use.
      if (i >= static_cast<int>(c->railSegments.size())) continue;
      if (RailSegment* s = c->railSegments[i].Get()) s->RemoveSegment();
    }
  }
  // The last segment's removal may already have removed this point.
  if (removed_) return;
  // Marks the point as gone, so a later or outer call stops at its removed_ test instead of
  // destroying everything twice.
  removed_ = true;
  if (BuildManager::bm) BuildManager::bm->currentRP = nullptr;
  if (GameManager::gm) std::erase(GameManager::gm->railPoints, eng::Ref<RailPoint>(this));
  for (int i = static_cast<int>(switches.size()) - 1; i >= 0; --i)
    if (switches[i]) GetWorld().Destroy(switches[i]->GetObject());
  if (buffer) GetWorld().Destroy(*buffer);
  GetWorld().Destroy(GetObject());
}

}  // namespace plovik
