#pragma once
// The smallest working track for rule tests: templates for points, segments,
// switches, route lines and signals, and a flat square play field. Meshes are a
// bare two-vertex bar; nothing is drawn.

#include "construction/build_manager.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/spline/extruder.h"
#include "engine/spline/spline_component.h"
#include "track/drive_segment.h"
#include "track/play_polygon.h"
#include "track/rail_container.h"
#include "track/rail_point.h"
#include "track/rail_segment.h"
#include "track/rp_connector.h"
#include "track/signal.h"
#include "track/snapper.h"
#include "track/switch.h"
#include "track/switch_bottom_line.h"
#include "track/switch_line.h"

namespace trackkit {

inline eng::CrossSection Bar() {
  eng::CrossSection s;
  s.vertices = {{{-1, 0}, {0, 1}, 0}, {{1, 0}, {0, 1}, 1}};
  return s;
}

/// Two outward-facing connectors on the point's right axis: forward along
/// +right on side 0, along -right on side 1.
inline void PointTemplate(eng::Object& root) {
  root.SetLayer(8);
  root.Add<eng::BoxCollider>().SetSize({4, 2, 4});
  for (int side = 0; side < 2; ++side) {
    eng::Object& c = root.GetWorld().Create(side == 0 ? "con0" : "con1", &root.GetTransform());
    c.GetTransform().SetLocalPosition({side == 0 ? 2.0f : -2.0f, 0, 0});
    c.GetTransform().SetLocalEulerAngles({0, side == 0 ? 90.0f : 270.0f, 0});
    c.Add<plovik::RPConnector>();
  }
  root.GetWorld().Create("snapper", &root.GetTransform()).Add<plovik::Snapper>();
  root.Add<plovik::RailPoint>();
}

inline void SegmentTemplate(eng::Object& root) {
  root.GetWorld().Create("spline", &root.GetTransform()).Add<eng::SplineComponent>();
  root.GetWorld().Create("generator", &root.GetTransform()).Add<eng::SplineExtruder>().SetTo(0);
  root.Add<plovik::RailSegment>();
}

inline void LineTemplate(eng::Object& root, bool ground) {
  root.GetWorld().Create("generator", &root.GetTransform()).Add<eng::SplineExtruder>();
  if (ground) {
    root.Add<plovik::SwitchBottomLine>();
  } else {
    root.Add<plovik::SwitchLine>();
  }
}

inline void SwitchTemplate(eng::Object& root) {
  root.SetLayer(9);
  root.Add<eng::BoxCollider>().SetSize({6, 2, 6});
  root.GetWorld().Create("dirSelector", &root.GetTransform());
  LineTemplate(root.GetWorld().Create("bottomLine", &root.GetTransform()), true);
  root.Add<plovik::Switch>();
}

inline void SignalTemplate(eng::Object& root) {
  root.SetLayer(10);
  root.Add<eng::BoxCollider>();
  root.GetWorld().Create("g", &root.GetTransform());
  root.GetWorld().Create("r", &root.GetTransform());
  root.Add<plovik::Signal>();
}

inline void SetTemplates(plovik::BuildManager& tool) {
  tool.baseRailPoint = {"RailPoint", PointTemplate};
  tool.baseRailSegment = {"RailSegment", SegmentTemplate};
  tool.baseDriveSegment = {"DriveSegment", [](eng::Object& o) { o.Add<plovik::DriveSegment>(); }};
  tool.baseRRSwitch = {"Switch", SwitchTemplate};
  tool.baseLineRenderer = {"Line", [](eng::Object& o) { LineTemplate(o, false); }};
  tool.baseSignal = {"Signal", SignalTemplate};
  tool.baseBuffer = {"Buffer", [](eng::Object&) {}};
  tool.baseRailShape = tool.baseTopLineShape = tool.baseBottomLineShape = Bar();
}

/// A square play field of the given half width at height 0.
inline plovik::PlayPolygon& AddPlayField(eng::World& world, float half = 200) {
  eng::Object& field = world.Create("PlayField");
  eng::MeshData quad;
  quad.positions = {{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}};
  quad.indices = {0, 2, 1, 0, 3, 2};
  field.Add<eng::MeshCollider>().SetMesh(quad);
  return field.Add<plovik::PlayPolygon>();
}

/// A point made from the build manager's template at p, in the rail
/// container, its track along its right axis turned by heading degrees.
inline plovik::RailPoint& PlacePoint(eng::World& world, const plovik::BuildManager& bm, glm::vec3 p,
                                     float heading = 0) {
  eng::Object& o = world.Instantiate(bm.baseRailPoint, plovik::RailContainer::Parent());
  o.GetTransform().SetPosition(p);
  o.GetTransform().SetEulerAngles({0, heading, 0});
  return *o.Get<plovik::RailPoint>();
}

}  // namespace trackkit
