// The development aids of the build tool: the distance label and the record
// of which sheds and platforms a walk has reached.

#include "construction/dist_measurer.h"
#include "construction_fixture.h"
#include "engine/core/transform.h"
#include "trains/loco_shed.h"
#include "trains/platform.h"

namespace constructiontest {
namespace {

using plovik::DistMeasurer;
using plovik::LocoShed;
using plovik::Platform;

// Adds nothing to the base level; it only gives these tests a suite name of their own.
class DevAidsTest : public ConstructionTest {};

TEST_F(DevAidsTest, TheDistanceLabelNeedsBothObjectsAndReadsTheirDistance) {
  auto& m = world.Create("Measure").Add<DistMeasurer>();
  eng::Object& a = world.Create("A");
  eng::Object& b = world.Create("B");
  a.GetTransform().SetPosition({1, 0, 2});
  b.GetTransform().SetPosition({4, 0, 6});
  EXPECT_EQ(m.Label(), "");
  m.objA = &a;
  EXPECT_EQ(m.Label(), "");
  m.objB = &b;
  // The offsets 3 and 4 give exactly 5, shown without decimals, while 0.5 below keeps its
  // fraction.
  EXPECT_EQ(m.Label(), "5");
  b.GetTransform().SetPosition({1, 0, 2.5f});
  EXPECT_EQ(m.Label(), "0.5");
  // A destroyed object counts as one that was never set: the label goes empty instead of showing
  // the last distance.
  world.Destroy(b);
  Frames(1);
  EXPECT_EQ(m.Label(), "");
}

TEST_F(DevAidsTest, AReachedShedOrPlatformMovesOnceFromUnreachedToReached) {
  std::vector<LocoShed*> sheds;
  std::vector<Platform*> platforms;
  for (int i = 0; i < 3; ++i) {
    sheds.push_back(&world.Create("Shed").Add<LocoShed>());
    platforms.push_back(&world.Create("Platform").Add<Platform>());
  }
  Frames(1);
  // The lists are replaced after the frame, so they hold exactly these three of each, whatever
  // registered itself before.
  gm->locoSheds.assign(sheds.begin(), sheds.end());
  gm->platforms.assign(platforms.begin(), platforms.end());

  BuildManager::ConnectionInfo info(sheds[0]);
  EXPECT_EQ(info.baseShed.Get(), sheds[0]);
  // The base shed starts in the unreached list too, hence three and not two.
  EXPECT_EQ(info.unreachableSheds.size(), 3u);
  EXPECT_EQ(info.unreachablePlatforms.size(), 3u);
  EXPECT_TRUE(info.reachableSheds.empty());

  info.SetShedReachable(sheds[1]);
  info.SetShedReachable(sheds[1]);  // already reached: no second entry
  info.SetPlatformReachable(platforms[2]);
  // Null is ignored: the platform counts below show only the one real move.
  info.SetPlatformReachable(nullptr);
  ASSERT_EQ(info.reachableSheds.size(), 1u);
  EXPECT_EQ(info.reachableSheds[0].Get(), sheds[1]);
  // An entry changes lists instead of being copied, so reached and unreached still add up to
  // three.
  EXPECT_EQ(info.unreachableSheds.size(), 2u);
  ASSERT_EQ(info.reachablePlatforms.size(), 1u);
  EXPECT_EQ(info.reachablePlatforms[0].Get(), platforms[2]);
  EXPECT_EQ(info.unreachablePlatforms.size(), 2u);
}

}  // namespace
}  // namespace constructiontest
