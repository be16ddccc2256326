/*
 * Feeds one complete level text to scenes::ParseLevel and checks the values it yields, then
 * damages the same text one spot at a time and checks the message it reports. Both tests start
 * from kGood, so a change to that text touches the expected values of the first and the search
 * strings of the second. A failed parse returns an empty result and fills the error string with
 * the file name, the path of the field and the complaint.
 */
#include "scenes/level_data.h"

#include <gtest/gtest.h>

namespace {

// The damage cases find their spot by exact text, spaces included, and take the first match.
// Reformatting a line here means changing the matching search string below.
const char* kGood = R"({
  "title": "level1",
  "surfaceHeight": -12,
  "area": [[-200, -120], [200, -120], [200, 120], [-200, 120]],
  "sheds": [{"name": "West", "position": [-200, 0], "yaw": 90, "blocked": ["East"]},
            {"name": "East", "position": [200, 0], "yaw": 270}],
  "platforms": [{"position": [0, 20], "yaw": 90, "buffers": [false, false, true, false]}],
  "scenery": [{"kind": "tree", "variant": 2, "position": [10, 90], "scale": 1.5},
              {"kind": "field", "points": [[0, 0], [10, 0], [10, 10]]}],
  "tuning": {"goalMoney": 350000, "avgSpawnTime": 32.5, "percentage": [20, 60], "weaverCount": [5, 6],
             "usePanel": true, "olderPanel": true},
  "layout": "RP_0,-12,0;0,90,0;False|"
})";

TEST(LevelDataTest, ReadsEveryPartOfALevel) {
  std::string error;
  auto level = scenes::ParseLevel(kGood, "level01.json", error);
  ASSERT_TRUE(level) << error;
  EXPECT_EQ(level->area.size(), 4u);
  ASSERT_EQ(level->sheds.size(), 2u);
  EXPECT_EQ(level->sheds[0].blocked, std::vector<std::string>{"East"});
  EXPECT_EQ(level->sheds[1].yaw, 270);
  ASSERT_EQ(level->platforms.size(), 1u);
  EXPECT_TRUE(level->platforms[0].buffers[2]);
  // The text gives no platform size, so 50 is what the parser fills in by itself.
  EXPECT_EQ(level->platforms[0].platformSize, 50);
  EXPECT_EQ(level->scenery[0].variant, 2);
  EXPECT_EQ(level->scenery[1].points.size(), 3u);
  EXPECT_EQ(level->tuning.goalMoney, 350000);
  EXPECT_FLOAT_EQ(*level->tuning.avgSpawnTime, 32.5f);
  // Tuning values that the text leaves out stay empty instead of becoming zero or false, so a
  // caller can tell "not given" from a given value.
  EXPECT_FALSE(level->tuning.maxSpeed);
  EXPECT_EQ(level->tuning.weaverCount, (std::vector<int>{5, 6}));
  EXPECT_EQ(level->tuning.usePanel, true);
  EXPECT_EQ(level->tuning.olderPanel, true);
  EXPECT_FALSE(level->tuning.useIndicators);
  EXPECT_EQ(level->layout, "RP_0,-12,0;0,90,0;False|");
}

TEST(LevelDataTest, ADamagedLevelNamesFileAndField) {
  struct Case {
    std::string from, to, message;
  };
  // Each case swaps one piece of kGood. The first search string runs on to "blocked" because a
  // platform also has a yaw of 90. In the last case 3.5e5 must pass as the whole number 350000,
  // since the expected complaint is about the 9.5 that follows it.
  const Case cases[] = {
      {R"("yaw": 90, "blocked")", R"("yaw": "west", "blocked")", "level01.json: sheds[0].yaw: not a finite number"},
      {R"("position": [200, 0])", R"("position": [200])", "level01.json: sheds[1].position: not a pair [x, z]"},
      {R"("goalMoney": 350000)", R"("goalMoney": 100000)", "level01.json: tuning.goalMoney: must be above 150000"},
      {R"([5, 6])", R"([5])", "level01.json: tuning.weaverCount: not as long as percentage"},
      {R"([20, 60])", R"([60, 20])", "level01.json: tuning.percentage: not ascending"},
      {R"([false, false, true, false])", R"([false, true])",
       "level01.json: platforms[0].buffers: not a list of four true/false"},
      {R"("area": [[-200, -120], [200, -120], [200, 120], [-200, 120]])", R"("area": [[0, 0]])",
       "level01.json: area: needs at least three corners"},
      {R"("kind": "tree", )", "", "level01.json: scenery[0].kind: missing"},
      {R"("goalMoney": 350000)", R"("goalMoney": 3.5e5, "normalRate": 9.5)",
       "level01.json: tuning.normalRate: not a whole number"},
  };
  for (const Case& c : cases) {
    std::string text = kGood;
    const auto at = text.find(c.from);
    // A search string that no longer occurs in kGood stops the test here, naming the string,
    // before replace is given a position that does not exist.
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, c.from.size(), c.to);
    std::string error;
    EXPECT_FALSE(scenes::ParseLevel(text, "level01.json", error));
    EXPECT_EQ(error, c.message);
  }
  std::string error;
  // Text that breaks off in the middle has no field to name, so the message holds only the file
  // and the general complaint.
  EXPECT_FALSE(scenes::ParseLevel("{\"area\": ", "x.json", error));
  EXPECT_EQ(error, "x.json: not a JSON object");
}

}  // namespace
