/*
 * Adds a LocoShed to its object on creation and, unless the level is prebuilt, snaps the object to
 * the build raster and lays one fixed track from it. The steps depend on each other: the track is
 * measured from the snapped position, and its ends are parented to the shed last.
 */
#include "construction/shed_builder.h"

#include "construction/build_manager.h"
#include "engine/core/transform.h"
#include "engine/spline/spline_component.h"
#include "shell/game_manager.h"
#include "track/play_polygon.h"
#include "track/rail_point.h"
#include "track/rail_segment.h"
#include "track/rp_connector.h"
#include "trains/loco_shed.h"

namespace plovik {

void ShedBuilder::OnCreate() {
  LocoShed& shed = GetObject().Add<LocoShed>();
  shed.blockedSheds = blockedSheds;
  if (GameManager::gm && GameManager::gm->preBuildLevel) return;
  BuildManager* bm = BuildManager::bm.Get();
  if (!bm || !PlayPolygon::pp) return;

  eng::Transform& tf = GetTransform();
  glm::vec3 p = tf.Position();
  tf.SetPosition({p.x, PlayPolygon::pp->maxExt.y, p.z});
  // The flag is raised just for this ClampToRaster call and must be lowered again for later
  // builds.
  bm->automaticBuild = true;
  tf.SetPosition(bm->ClampToRaster(tf.Position()));
  bm->automaticBuild = false;

  glm::vec3 end = tf.Position();
  // With the shed at x 500 facing +x, the track runs from 420 to 500.
  glm::vec3 start = end - tf.Forward() * kExitLength;
  eng::Ref<RailSegment> seg = bm->CreateRailSegment(start, end, false, false);
  if (!seg || !seg->startCon || !seg->startCon->prp) return;
  eng::Ref<RailPoint> startPoint = seg->startCon->prp;
  startPoint->startPoint = true;
  startPoint->parentShed = &shed;
  shed.prp.push_back(startPoint);
  eng::Ref<RailPoint> endPoint = seg->goalCon ? seg->goalCon->prp : nullptr;
  if (endPoint) endPoint->SetStatic();

  startPoint->GetTransform().SetParent(&tf);
  if (endPoint) endPoint->GetTransform().SetParent(&tf);
  seg->GetTransform().SetParent(&tf);
}

}  // namespace plovik
