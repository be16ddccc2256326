/*
 * Places a platform when the level starts, lays its tracks and then answers whether a point lies
 * over it. OnStart snaps, lifts and builds in that order before it registers the platform with the
 * GameManager. Tick switches the collider with the game mode and runs the clock that the choice of
 * stops reads.
 */
#include "trains/platform.h"

#include "construction/build_manager.h"
#include "engine/core/clock.h"
#include "engine/physics/collider.h"
#include "shell/game_manager.h"
#include "track/rail_container.h"
#include "track/rail_point.h"
#include "track/rail_segment.h"
#include "track/rp_connector.h"
#include "trains/approach_positioner.h"
#include "trains/platform_track.h"

namespace plovik {

namespace {
constexpr float kRise = 2.15f;
constexpr float kRayLift = 25;
constexpr float kRayRange = 100;

RailPoint* PointOf(const eng::Ref<RPConnector>& con) { return con ? con->prp.Get() : nullptr; }
}  // namespace

void Platform::OnStart() {
  auto* gm = GameManager::gm.Get();
  auto* bm = BuildManager::bm.Get();
  // A prebuilt level skips the placing and track laying, but the platform still registers and
  // finds its collider below.
  if (!(gm && gm->preBuildLevel) && bm) {
    bm->automaticBuild = true;
    GetTransform().SetPosition(bm->ClampToRaster(GetTransform().Position()));
    bm->automaticBuild = false;
    // The lift follows the snap, and startPos is read after both, so the walkway ends carry the
    // final height.
    GetTransform().SetPosition(GetTransform().Position() + glm::vec3(0, kRise, 0));
    BuildRails();
    const glm::vec3 p = GetTransform().Position();
    const glm::vec3 right = GetTransform().Right();
    startPos = {p + right * platformSize, p - right * platformSize};
    if (RailContainer::rc) GetTransform().SetParent(&RailContainer::rc->GetTransform());
  }
  if (gm) gm->platforms.emplace_back(this);
  for (std::size_t i = 0; i < GetObject().ChildCount() && !ap; ++i)
    ap = GetObject().Child(i).GetInChildren<ApproachPositioner>();
  colCheck = GetObject().Get<eng::BoxCollider>();
}

void Platform::BuildRails() {
  auto* bm = BuildManager::bm.Get();
  // Each track reads two neighbouring entries: the second uses 2 and 3, hence the minimum of four.
  if (!bm || rcPos.size() < 4 || buffers.size() < 4) return;
  for (int track = 0; track < 2; ++track) {
    const auto& a = rcPos[2 * track];
    const auto& b = rcPos[2 * track + 1];
    if (!a || !b) continue;
    RailSegment* rs = bm->CreateRailSegment(a->GetTransform().Position(), b->GetTransform().Position(),
                                            buffers[2 * track], buffers[2 * track + 1])
                          .Get();
    if (!rs) continue;
    auto& pt = rs->GetObject().Add<PlatformTrack>();
    pt.ptf = this;
    platformTracks.emplace_back(pt);
    rps.emplace_back(PointOf(rs->startCon));
    rps.emplace_back(PointOf(rs->goalCon));
  }
}

void Platform::Tick() {
  auto* gm = GameManager::gm.Get();
  if (!gm) return;
  if (colCheck) {
    // Game modes other than play and build leave the collider as it was.
    if (gm->gameMode == GameManager::GameMode::play && colCheck->Enabled()) colCheck->SetEnabled(false);
    if (gm->gameMode == GameManager::GameMode::build && !colCheck->Enabled()) colCheck->SetEnabled(true);
  }
  if (gm->gameMode == GameManager::GameMode::play) timeSinceLastWeaver += eng::Clock::Get().SmoothDeltaTime();
}

eng::BoxCollider* Platform::CheckCollider() const { return colCheck.Get(); }

bool Platform::IsPointInPlatform(glm::vec3 p) const {
  if (BuildManager::bm && BuildManager::bm->automaticBuild) return false;
  if (!colCheck) return false;
  eng::RayHit hit;
  // The ray starts 25 above the point and runs 100 down, so it finds the collider from 25 above to
  // 75 below the point.
  return colCheck->Raycast({p + glm::vec3(0, kRayLift, 0), {0, -1, 0}}, hit, kRayRange);
}

}  // namespace plovik
