/*
 * Moves one car of a train along the train's spline and handles its crashes. Tick places the car
 * once, behind the one that drags it; after that Move puts the car on its front axis, turns it by
 * its rear axis and passes the same distance to the car behind, and the last car trims the route
 * already travelled. A contact with a car of another train crashes both trains, after which Tick
 * runs CrashedCar for the wreck instead. The cars share the spline, crash flag and door side
 * through loco.
 */
#include "trains/coach.h"

#include "dispatch/game_cam.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "menus/light_object.h"
#include "shell/game_manager.h"
#include "toolkit/boom_box.h"
#include "track/play_polygon.h"
#include "trains/coach_axis.h"
#include "trains/door.h"
#include "trains/loco.h"
#include "trains/loco_shed.h"
#include "trains/platform.h"
#include "trains/train_manager.h"

#include <algorithm>

namespace plovik {

namespace {
constexpr float kFirstForwardTime = 0.3f;
constexpr float kTrimInterval = 1;
constexpr int kTrimFromPoint = 4;
constexpr float kCouplingSlack = 2;
constexpr int kTrainLayer = 11;
constexpr float kWreckDropHeight = 3;
// World units searched either side of an axis's present place.
constexpr float kNearWindow = 15;
constexpr float kNearStep = 0.5f;

// Nearest parameter to p within a stretch of the spline around seedT: cars
// never jump to another leg of a loop that passes close by.
float NearestNear(const eng::Spline& s, glm::vec3 p, float seedT) {
  const float seed = s.DistanceAt(seedT);
  float bestD = s.DistanceAt(seedT);
  float best2 = glm::dot(s.PositionAt(seedT) - p, s.PositionAt(seedT) - p);
  // Samples 61 places half a unit apart; the seed stays if no sample is strictly nearer.
  for (float off = -kNearWindow; off <= kNearWindow; off += kNearStep) {
    const float d = std::clamp(seed + off, 0.0f, s.Length());
    const glm::vec3 q = s.PositionAt(s.TAtDistance(d)) - p;
    const float d2 = glm::dot(q, q);
    if (d2 < best2) {
      best2 = d2;
      bestD = d;
    }
  }
  return s.TAtDistance(bestD);
}

void ShowAll(eng::Object& root, bool on) {
  for (auto* r : root.GetAllInChildren<eng::MeshRenderer>(true)) r->SetEnabled(on);
}
}  // namespace

void Coach::OnCreate() {
  for (auto* d : GetObject().GetAllInChildren<Door>(true)) doors.emplace_back(d);
  if (!rb) rb = GetObject().Get<eng::Rigidbody>();
  if (!bc) bc = GetObject().Get<eng::BoxCollider>();
}

void Coach::Initialize() {
  firstForwardDelay = 0;
  auto* tm = TrainManager::tm.Get();
  const bool locoCar = loco && GetObject().Get<Loco>() == loco.Get();
  if (tm && loco && mf) {
    const auto& meshes = locoCar ? tm->locoMeshes : tm->coachMeshes;
    if (loco->meshID >= 0 && loco->meshID < static_cast<int>(meshes.size())) mf->mesh = meshes[loco->meshID];
  }
  if (!rb) rb = GetObject().Get<eng::Rigidbody>();
  if (!bc) bc = GetObject().Get<eng::BoxCollider>();
  if (bc) bc->SetEnabled(true);
  ShowAll(GetObject(), true);
  if (mr) mr->SetEnabled(true);
}

void Coach::SetLocoMesh() {
  auto* tm = TrainManager::tm.Get();
  if (!tm || !loco || !mf) return;
  if (loco->meshID >= 0 && loco->meshID < static_cast<int>(tm->locoMeshes.size()))
    mf->mesh = tm->locoMeshes[loco->meshID];
}

void Coach::Tick() {
  if (!loco) return;
  if (loco->crashed) {
    CrashedCar();
    return;
  }
  if (!posInit) FirstPlacement();
}

void Coach::FirstPlacement() {
  const eng::Spline* s = loco->trainSpline.get();
  if (!s || s->Count() < 2) return;
  if (draggingCoach && draggingCoach->rearCon && frontCon) {
    // The car hangs its front coupling on the rear coupling ahead. With frontCon at local (0, 1,
    // 5) the offset becomes (0, 0, -5), and the car stands 5 units behind that coupling.
    offset = -frontCon->GetTransform().LocalPosition();
    offset.y = 0;
    TF().SetPosition(draggingCoach->rearCon->GetTransform().Position() -
                     draggingCoach->TF().Forward() * glm::length(offset));
  }
  if (GetObject().Get<Loco>() == loco.Get())
    TF().SetForward(s->Point(1).position - s->Point(0).position);
  else
    TF().SetForward(loco->TF().Forward());
  // Needs the final pose, since the axes are found from their world positions.
  ReCalcFTs();
  if (mr) mr->SetEnabled(true);
  posInit = true;
}

// Searches the whole spline, unlike NearestNear, as a newly placed car has no earlier parameter to
// start from.
void Coach::ReCalcFTs() {
  const eng::Spline* s = loco ? loco->trainSpline.get() : nullptr;
  if (!s || !s->Initialised()) return;
  if (frontAxis) frontAxis->mCurrentTF = s->NearestT(frontAxis->TF().Position());
  if (rearAxis) rearAxis->mCurrentTF = s->NearestT(rearAxis->TF().Position());
}

void Coach::Move(float d) {
  if (!loco || !frontAxis) return;
  TF().SetPosition(frontAxis->CalcNextPos(d));
  const eng::Spline* s = loco->trainSpline.get();
  // For the first 0.3 seconds of movement past the spline's start, the front axis is seated again
  // from its actual place and the car keeps its heading; steering by the rear axis comes
  // afterwards.
  if (firstForwardDelay < kFirstForwardTime && frontAxis->mCurrentTF > 0) {
    if (s && s->Initialised())
      frontAxis->mCurrentTF = NearestNear(*s, frontAxis->TF().Position(), frontAxis->mCurrentTF);
    firstForwardDelay += eng::Clock::Get().DeltaTime();
  } else if (rearAxis) {
    glm::vec3 rear = rearAxis->CalcNextPos(d);
    if (s && s->Initialised() && KeepAxleGap(*s)) rear = s->PositionAt(rearAxis->mCurrentTF);
    TF().SetForward(frontAxis->TF().Position() - rear);
  }
  // Called on the first car, this reaches the tail by recursion; only the car with nothing behind
  // it trims.
  if (draggedCoach)
    draggedCoach->Move(d);
  else
    TrimPlan();
}

// A car placed behind the start of its train's way finds both its axes at the
// way's first point, and from there both move alike: the car would keep the
// heading it was made with and lie across its track, where its box reaches
// the next track. Its rear axis is kept its own distance behind the front one.
bool Coach::KeepAxleGap(const eng::Spline& s) {
  // The length of the rear axis's local position serves as the distance between the axes, and half
  // of it is the tolerance. With a gap of 10, front at 12 and rear at 9, the 3 between them is
  // under 5, so the rear goes back to 2.
  const float gap = glm::length(rearAxis->GetTransform().LocalPosition());
  const float front = s.DistanceAt(frontAxis->mCurrentTF);
  if (front - s.DistanceAt(rearAxis->mCurrentTF) >= gap / 2) return false;
  rearAxis->mCurrentTF = s.TAtDistance(std::max(0.0f, front - gap));
  return true;
}

void Coach::TrimPlan() {
  removeSegmentsDelay += eng::Clock::Get().DeltaTime();
  if (removeSegmentsDelay <= kTrimInterval) return;
  removeSegmentsDelay = 0;
  const eng::Spline* s = loco->trainSpline.get();
  if (!s || !rearAxis || !loco->c || !loco->c->frontAxis) return;
  if (rearAxis->mCurrentTF >= loco->c->frontAxis->mCurrentTF) return;
  // The tail must have reached span 4 before the first entry goes, so the cars still have route
  // under them.
  if (s->SpanAt(rearAxis->mCurrentTF).index < kTrimFromPoint) return;
  loco->TrimFirstEntry();
}

void Coach::Snap() {
  const eng::Spline* s = loco ? loco->trainSpline.get() : nullptr;
  if (!s || !s->Initialised() || !frontAxis) return;
  // Both axes are sought before the car moves, because moving it would shift the axes' world
  // positions.
  frontAxis->mCurrentTF = NearestNear(*s, frontAxis->TF().Position(), frontAxis->mCurrentTF);
  if (rearAxis) rearAxis->mCurrentTF = NearestNear(*s, rearAxis->TF().Position(), rearAxis->mCurrentTF);
  TF().SetPosition(s->PositionAt(frontAxis->mCurrentTF));
  if (rearAxis) TF().SetForward(frontAxis->TF().Position() - s->PositionAt(rearAxis->mCurrentTF));
}

bool Coach::IsVisible() {
  if (!mr) return false;
  for (auto* cam : eng::Camera::AllInDepthOrder())
    if (mr->IsVisibleFrom(*cam)) return true;
  return false;
}

// Besides returning the side, this stores it in loco->doorID, which the cars of the train share.
// Without a goal platform the stored value comes back; without a loco, -99.
int Coach::GetDoorSideId() {
  if (!loco) return -99;
  if (loco->goalPFT) {
    const glm::vec3 target = loco->goalPFT->GetTransform().Position();
    float best = 99999;
    for (const auto& door : doors) {
      if (!door) continue;
      const glm::vec3 d = door->GetTransform().Position() - target;
      const float d2 = glm::dot(d, d);
      if (d2 < best) {
        best = d2;
        loco->doorID = door->sideID;
      }
    }
  }
  return loco->doorID;
}

// ---------------------------------------------------------------------------
// Crashes

int Coach::ShedAt(glm::vec3 p) {
  // Reset first, so that -1 remains when no shed contains the point; otherwise the first match
  // wins.
  shedID = -1;
  auto* gm = GameManager::gm.Get();
  if (!gm) return shedID;
  for (std::size_t i = 0; i < gm->locoSheds.size(); ++i) {
    if (gm->locoSheds[i] && gm->locoSheds[i]->IsPointInShed(p)) {
      shedID = static_cast<int>(i);
      break;
    }
  }
  return shedID;
}

void Coach::SpawnTunnelExplosion(int shed) {
  auto* tm = TrainManager::tm.Get();
  auto* gm = GameManager::gm.Get();
  // shed is -1 or an index into gm->locoSheds, as ShedAt returns it.
  if (!tm || !gm || shed < 0 || !tm->tunnelExpl) return;
  const LocoShed* s = gm->locoSheds[shed].Get();
  if (!s) return;
  eng::Object& fx = GetWorld().Instantiate(tm->tunnelExpl);
  fx.GetTransform().SetPosition(s->GetTransform().Position());
  fx.GetTransform().SetForward(s->GetTransform().Forward());
}

void Coach::OnContactBegin(eng::Object& other) {
  if (!loco) return;
  if (loco->crashed) {
    WreckContact(other);
    return;
  }
  Coach* o = other.Get<Coach>();
  if (!o || !o->loco || o->loco == loco) return;
  CrashContact(*o);
}

void Coach::CrashContact(Coach& other) {
  eng::Ref<Loco> mine = loco;
  eng::Ref<Loco> theirs = other.loco;
  mine->SetCrashed();
  if (theirs) theirs->SetCrashed();
  if (GameCam::gc) GameCam::gc->AutoMoveToPosition(TF().Position());
  auto* tm = TrainManager::tm.Get();
  // Either train being in a shed makes it a tunnel explosion; this train is looked up first, and
  // the open-air effect is used only if neither is inside.
  int shed = mine ? ShedAt(mine->TF().Position()) : -1;
  if (shed < 0 && theirs) shed = ShedAt(theirs->TF().Position());
  if (shed >= 0) {
    if (mine) mine->CreateTunnelExplosion();
    if (theirs) theirs->CreateTunnelExplosion();
    SpawnTunnelExplosion(shed);
  } else if (tm && tm->baseExpl) {
    eng::Object& fx = GetWorld().Instantiate(tm->baseExpl);
    fx.GetTransform().SetPosition(TF().Position());
  }
}

void Coach::WreckContact(eng::Object& other) {
  // Lets roughly half of the contacts with the train layer through, so a pile of wrecks does not
  // set off an effect for each touch.
  if (other.Layer() != kTrainLayer || eng::Random::Range(0, 100) < 51) return;
  const int shed = ShedAt(TF().Position());
  if (shed >= 0) {
    SpawnTunnelExplosion(shed);
    return;
  }
  auto* tm = TrainManager::tm.Get();
  if (tm && tm->sExpl) {
    eng::Object& fx = GetWorld().Instantiate(tm->sExpl);
    fx.GetTransform().SetPosition(TF().Position());
  }
  if (BoomBox::bb) BoomBox::bb->Play(BoomBox::SoundCategory::Crash, TF().Position());
}

void Coach::CrashedCar() {
  const eng::Camera* cam = eng::Camera::Main();
  if (cam && rb && PlayPolygon::pp) {
    // The limit lies two near-clip distances under the camera: with the camera at 50 and a near
    // clip of 0.5 it is 49. A wreck above it is put down at the same x and z, and loses its
    // vertical speed so that it does not rise again at once.
    const float ceiling = cam->GetTransform().Position().y - 2 * cam->nearClip;
    const glm::vec3 p = TF().Position();
    if (p.y > ceiling) {
      rb->MovePosition({p.x, PlayPolygon::pp->center.y + kWreckDropHeight, p.z});
      glm::vec3 v = rb->Velocity();
      v.y = 0;
      rb->SetVelocity(v);
    }
  }
  // The flag lets a wreck vanish into a shed once, with one explosion; the height limit above
  // still applies afterwards.
  if (allRDisabled) return;
  const int shed = ShedAt(TF().Position());
  if (shed < 0) return;
  ShowAll(GetObject(), false);
  if (mr) mr->SetEnabled(false);
  allRDisabled = true;
  if (loco && loco->tunnelExploded)
    for (auto* lamp : GetObject().GetAllInChildren<LightObject>(true)) lamp->GetObject().SetActive(false);
  SpawnTunnelExplosion(shed);
}

}  // namespace plovik
