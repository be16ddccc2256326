#pragma once
// A small level for the track tests: level state, build tool with its
// templates, rail container and a 400 x 400 playfield at height 0. Track is
// laid the way the build tool lays it: a point template per node, a segment
// template per piece, a switch wherever an end carries two pieces.

#include "construction/build_manager.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/spline/extruder.h"
#include "engine/spline/spline_component.h"
#include "shell/accounting.h"
#include "shell/game_manager.h"
#include "track/drive_segment.h"
#include "track/play_polygon.h"
#include "track/rail_container.h"
#include "track/rail_point.h"
#include "track/rail_segment.h"
#include "track/rp_connector.h"
#include "track/rp_menu.h"
#include "track/rp_move.h"
#include "track/signal.h"
#include "track/snapper.h"
#include "track/switch.h"
#include "track/switch_bottom_line.h"
#include "track/switch_indicator.h"
#include "track/switch_line.h"

#include "support/track_kit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tracktest {

using plovik::BuildManager;
using plovik::DriveSegment;
using plovik::GameManager;
using plovik::PlayPolygon;
using plovik::RailContainer;
using plovik::RailPoint;
using plovik::RailSegment;
using plovik::RPConnector;
using plovik::Signal;
using plovik::Switch;

class TrackTest : public ::testing::Test {
 protected:
  eng::World world;
  eng::Ref<GameManager> gm;
  eng::Ref<BuildManager> bm;
  eng::Ref<PlayPolygon> pp;

  void SetUp() override {
    eng::Clock::Get().Reset();
    eng::Random::Seed(7);
    {
      eng::World::Assembly a(world);
      gm = &world.Create("GameManager").Add<GameManager>();
      world.Create("Accounting").Add<plovik::Accounting>();
      eng::Object& b = world.Create("BuildManager");
      auto& tool = b.Add<BuildManager>();
      trackkit::SetTemplates(tool);
      bm = &tool;
      world.Create("RailContainer").Add<RailContainer>();
      pp = &trackkit::AddPlayField(world);
    }
    gm->gameMode = GameManager::GameMode::build;
    Frames(1);
  }
  void TearDown() override {
    world.Clear();
    eng::Clock::Get().Reset();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      eng::Clock::Get().BeginFrame(1.0 / 60);
      world.RunFrame();
    }
  }

  /// A point at p whose track runs along its right axis, turned by heading degrees about the vertical.
  RailPoint& Point(glm::vec3 p, float heading = 0) { return trackkit::PlacePoint(world, *bm, p, heading); }

  struct Fork {
    RailPoint &a, &b, &c, &d;
    RailSegment &ab, &bc, &bd;
  };
  /// Straight track a (origin) - b (40, 0, 0) - c (cx, 0, 0), and d off b's far
  /// end to (100, 0, 30): b carries a two-way switch, first set towards c.
  Fork LayFork(float cx = 100) {
    RailPoint& a = Point({0, 0, 0});
    RailPoint& b = Point({40, 0, 0});
    RailPoint& c = Point({cx, 0, 0});
    RailPoint& d = Point({100, 0, 30}, -50);
    Frames(1);
    RailSegment& ab = Lay(a, 0, b, 1);
    RailSegment& bc = Lay(b, 0, c, 1);
    RailSegment& bd = Lay(b, 0, d, 1);
    return {a, b, c, d, ab, bc, bd};
  }

  /// Lays a segment from connector ca of a to connector cb of b, with switches
  /// where an end now carries two segments, and lets it complete.
  RailSegment& Lay(RailPoint& a, int ca, RailPoint& b, int cb, int frames = 8) {
    RailSegment& s = Shape(a, ca, b, cb);
    s.CompleteBuild();
    for (RPConnector* c : {s.startCon.Get(), s.goalCon.Get()}) MakeSwitchIfForked(*c);
    Frames(frames);
    // The new segment refreshes its own successors; its neighbours catch up
    // at the build tool's next clean-up (or the next change of mode).
    bm->CleanRailpoints();
    return s;
  }

  /// The segment without completing it (still being drawn).
  RailSegment& Shape(RailPoint& a, int ca, RailPoint& b, int cb) {
    eng::Object& o = world.Instantiate(bm->baseRailSegment);
    RailSegment& s = *o.Get<RailSegment>();
    RPConnector& from = *a.connectors[ca];
    RPConnector& to = *b.connectors[cb];
    s.startCon = &from;
    s.goalCon = &to;
    from.railSegments.emplace_back(&s);
    to.railSegments.emplace_back(&s);
    eng::Spline& sp = s.meshSpline->GetSpline();
    eng::ControlPoint p0{.position = a.GetTransform().Position()};
    p0.SetRight(from.GetTransform().Forward());
    eng::ControlPoint p1{.position = b.GetTransform().Position()};
    p1.SetRight(-to.GetTransform().Forward());
    float d = glm::distance(p0.position, p1.position) / 2;
    p0.inHandle = p0.Right() * -d;
    p0.outHandle = p0.Right() * d;
    p1.inHandle = p1.Right() * -d;
    p1.outHandle = p1.Right() * d;
    sp.Append(p0);
    sp.Append(p1);
    sp.Refresh();
    return s;
  }

  void MakeSwitchIfForked(RPConnector& c) {
    if (c.railSegments.size() < 2 || c.rrSwitch) return;
    eng::Object& o = world.Instantiate(bm->baseRRSwitch, RailContainer::Parent());
    Switch& sw = *o.Get<Switch>();
    sw.pCon = &c;
    c.rrSwitch = &sw;
    c.prp->switches.emplace_back(&sw);
  }

  static bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

  /// The graph is whole: what the track network promises after any edit.
  void ExpectWhole() {
    for (const auto& sr : gm->railSegments) {
      ASSERT_TRUE(sr);
      RailSegment& s = *sr;
      ASSERT_TRUE(s.startCon) << "segment without start";
      ASSERT_TRUE(s.goalCon) << "segment without goal";
      EXPECT_EQ(std::count(s.startCon->railSegments.begin(), s.startCon->railSegments.end(), sr), 1);
      EXPECT_EQ(std::count(s.goalCon->railSegments.begin(), s.goalCon->railSegments.end(), sr), 1);
      ASSERT_EQ(s.driveSegments.size(), 2u);
      for (const auto& d : s.driveSegments) {
        ASSERT_TRUE(d);
        EXPECT_EQ(d->spline->GetSpline().Count(), 2);
        for (int i = 0; i < 2; ++i) EXPECT_TRUE(Finite(d->spline->GetSpline().Point(i).position));
        for (const auto& n : d->nextSegments) {
          ASSERT_TRUE(n) << "stale successor";
          EXPECT_EQ(n->startCon.Get(), d->goalCon->GetOtherCon());
        }
      }
      for (glm::vec3 p : s.meshSpline->GetSpline().SamplePoints()) EXPECT_TRUE(Finite(p));
      for (int i = 0; i < s.meshSpline->GetSpline().Count(); ++i)
        EXPECT_TRUE(Finite(s.meshSpline->GetSpline().Point(i).Right()));
    }
    for (const auto& pr : gm->railPoints) {
      if (!pr) continue;
      for (const auto& c : pr->connectors) {
        for (const auto& s : c->railSegments) EXPECT_TRUE(s) << "dead segment listed";
        EXPECT_EQ(static_cast<bool>(c->rrSwitch), c->railSegments.size() >= 2) << pr->GetObject().Name();
      }
      EXPECT_TRUE(Finite(pr->GetTransform().Position()));
      EXPECT_TRUE(Finite(pr->GetTransform().Forward()));
    }
    for (const auto& sig : gm->signals) {
      ASSERT_TRUE(sig);
      ASSERT_TRUE(sig->rs) << "signal without segment";
      EXPECT_TRUE(Finite(sig->GetTransform().Position()));
      EXPECT_TRUE(Finite(sig->GetTransform().Forward()));
      EXPECT_NE(std::find(sig->rs->signals.begin(), sig->rs->signals.end(), sig), sig->rs->signals.end());
    }
    EXPECT_EQ(gm->driveSegments.size(), 2 * gm->railSegments.size());
  }
};

}  // namespace tracktest
