// Every shipped level, opened as the game opens it: its file parses, its
// built-in layout is drawn in whole and legal, and every trip the scheduler
// can draw can be driven. Each failure names the level and the fault.

#include "construction/layout_manager.h"
#include "construction/layout_text.h"
#include "engine/platform/assets.h"
#include "levels/level_check.h"
#include "scenes/app_fixture.h"
#include "scenes/app_scene.h"
#include "scenes/execution_order.h"
#include "scenes/level_data.h"
#include "scenes/level_scene.h"
#include "shell/game_manager.h"
#include "shell/idle_manager.h"
#include "shell/loading_screen.h"
#include "shell/major_tom.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

constexpr int kMaxLevels = 25;
constexpr int kSettleFrames = 1800;

std::vector<int> ShippedLevels() {
  std::vector<int> out;
  for (int n = 1; n <= kMaxLevels; ++n)
    if (std::filesystem::exists(eng::AssetPath(fmt::format("levels/level{:02}.json", n)))) out.push_back(n);
  return out;
}

std::string FileOf(int n) { return fmt::format("level{:02}.json", n); }

std::string ReadAsset(const std::string& relative) {
  std::ifstream in(eng::AssetPath(relative), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Lines(const std::vector<std::string>& faults) {
  std::string out;
  for (const auto& f : faults) out += "\n  " + f;
  return out;
}

/// Opens a level file as the game does (from the main menu, behind the
/// loading overlay), draws its built-in layout in and lists every fault.
class LevelCheck : public scenetest::AppFixture {
 protected:
  std::vector<std::string> Check(const std::string& file, int number) {
    scenes::SetExecutionOrder();
    RegisterLevel(number, file);
    std::string error;
    const auto level = scenes::LoadLevel(file, error);
    if (!level) return {error};
    const auto layout = plovik::LayoutText::Parse(plovik::LayoutText::RemoveBlanks(level->layout));
    if (!layout) return {"layout: a damaged record"};
    if (layout->records.empty()) return {"layout: empty"};
    if (!plovik::MajorTom::mt) return {"no application object"};
    plovik::MajorTom::mt->LoadNewLevel(number + kLevelOffset);
    for (int i = 0; i < kSettleFrames && !Entered(number); ++i) Frames(1);
    if (!Entered(number)) return {"the level scene did not open"};
    Frames(10);
    if (!plovik::GameManager::gm) return {"the level scene was not built"};
    if (!DrawBuiltInLayout()) return {"the built-in layout never finished drawing in"};

    std::vector<std::string> faults;
    const levelcheck::Counts want = levelcheck::ExpectedCounts(*layout);
    const levelcheck::Counts got = levelcheck::CountUserTrack();
    auto compare = [&](int g, int w, const char* what, const char* records) {
      if (g != w) faults.push_back(fmt::format("layout: {} {} built for {} {} records", g, what, w, records));
    };
    compare(got.points, want.points, "points", "RP");
    compare(got.segments, want.segments, "segments", "distinct CON");
    compare(got.signals, want.signals, "signals", "SL");
    for (const auto& f : levelcheck::RecordFaults(*layout)) faults.push_back("layout: " + f);
    for (const auto& f : levelcheck::IllegalSegments()) faults.push_back("layout: " + f);
    // Trains find their way on the halves that play mode joins up.
    plovik::GameManager::gm->ToggleGameMode(plovik::GameManager::GameMode::play);
    Frames(2);
    for (const auto& f : levelcheck::UndrivableTrips(*level)) faults.push_back("trips: " + f);
    return faults;
  }

 private:
  bool Entered(int n) {
    const plovik::LoadingScreen* ls = plovik::LoadingScreen::ls.Get();
    return World().ActiveSceneIndex() == n + kLevelOffset && (!ls || (!ls->loading && !ls->endLoad));
  }

  /// Draws the built-in layout in without animation, as the idle panel's skip does.
  bool DrawBuiltInLayout() {
    if (!plovik::IdleManager::im) return false;
    plovik::IdleManager::im->SkipAnim();
    for (int i = 0; i < kSettleFrames; ++i) {
      Frames(1);
      const plovik::LayoutManager* lm = plovik::LayoutManager::lm.Get();
      if (lm && !lm->loadingUserData && i > 30) break;
    }
    Frames(30);
    const plovik::LayoutManager* lm = plovik::LayoutManager::lm.Get();
    return lm && !lm->loadingUserData;
  }
};

class ShippedLevel : public LevelCheck, public ::testing::WithParamInterface<int> {};

TEST_P(ShippedLevel, ItsLayoutIsDrawnInWholeLegalAndEveryTripCanBeDriven) {
  const std::string file = FileOf(GetParam());
  const auto faults = Check(file, GetParam());
  EXPECT_TRUE(faults.empty()) << file << ":" << Lines(faults);
}

INSTANTIATE_TEST_SUITE_P(Content, ShippedLevel, ::testing::ValuesIn(ShippedLevels()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return fmt::format("level{:02}", info.param);
                         });

// Level 1 with one fault put in: the check must find it and say what it is.
class DamagedLevel : public LevelCheck {
 protected:
  void TearDown() override {
    if (!fixture_.empty()) std::filesystem::remove(fixture_);
    LevelCheck::TearDown();
  }
  std::vector<std::string> CheckWith(const std::string& from, const std::string& to) {
    std::string text = ReadAsset("levels/level01.json");
    const auto at = text.find(from);
    if (at == std::string::npos) return {"fixture: no " + from};
    text.replace(at, from.size(), to);
    // The scene takes the level's number from the digits of its file name.
    const std::string name = "damaged/level01.json";
    fixture_ = eng::AssetPath("levels/" + name);
    std::filesystem::create_directories(fixture_.parent_path());
    std::ofstream(fixture_, std::ios::binary) << text;
    return Check(name, 1);
  }
  static bool Mentions(const std::vector<std::string>& faults, const std::string& what) {
    return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) { return f.find(what) != f.npos; });
  }

 private:
  std::filesystem::path fixture_;
};

TEST_F(DamagedLevel, EachKindOfFaultIsFoundAndNamed) {
  struct Case {
    const char* from;
    const char* to;
    const char* fault;
  };
  const Case cases[] = {
      // A join whose end misses its point by 3 leaves a stray point; one
      // that starts off its point is taken to the nearest, but still named.
      {"CON_150,-12,0;220,-12,0|", "CON_150,-12,0;217,-12,0|", "layout: 3 points built for 2 RP records"},
      {"CON_150,-12,0;220,-12,0|", "CON_153,-12,0;220,-12,0|",
       "layout: CON (153, 0)-(220, 0) has an end (153, 0) at no point"},
      // Without the last join no train reaches East.
      {"CON_150,-12,0;220,-12,0|", "", "trips: no train can go from West straight to East"},
      {"CON_150,-12,0;220,-12,0|", "", "trips: no train can go from West over Halt to East"},
      // A piece laid across the platform.
      {"|CON_-220", "|RP_-30,-12,-40;0,90,0;False|RP_-30,-12,40;0,90,0;False|CON_-30,-12,-40;-30,-12,40|CON_-220",
       "layout: segment (-30, -40)-(-30, 40) is illegal: runs over platform Halt"},
      // Too short to be laid.
      {"|CON_-220", "|RP_-100,-12,100;0,0,0;False|RP_-90,-12,100;0,0,0;False|CON_-100,-12,100;-90,-12,100|CON_-220",
       "layout: segment (-100, 100)-(-90, 100) is illegal: too short"},
      // Two sheds that block each other leave a trip with no end.
      {R"("yaw": 90})", R"("yaw": 90, "blocked": ["East"]})", "trips: a trip from West has no shed to end at"},
  };
  for (const Case& c : cases) {
    const auto faults = CheckWith(c.from, c.to);
    EXPECT_TRUE(Mentions(faults, c.fault)) << "expected \"" << c.fault << "\" among:" << Lines(faults);
    TearDown();
    SetUp();
  }
}

// Broken copies of every shipped file: the loader refuses each and names the
// file and the field.
TEST(LevelFiles, ABrokenCopyOfEachLevelNamesFileAndField) {
  using Json = nlohmann::json;
  struct Damage {
    const char* field;
    void (*apply)(Json&);
  };
  const Damage damages[] = {
      {"area", [](Json& j) { j.erase("area"); }},
      {"sheds[0].position", [](Json& j) { j["sheds"][0]["position"] = {1}; }},
      {"sheds[0].yaw", [](Json& j) { j["sheds"][0]["yaw"] = "north"; }},
      {"platforms[0].buffers", [](Json& j) { j["platforms"][0]["buffers"] = {true}; }},
      {"scenery[0].kind", [](Json& j) { j["scenery"][0].erase("kind"); }},
      {"tuning.goalMoney", [](Json& j) { j["tuning"]["goalMoney"] = 0; }},
      {"layout", [](Json& j) { j["layout"] = 12; }},
  };
  const auto levels = ShippedLevels();
  ASSERT_FALSE(levels.empty());
  for (int n : levels) {
    const std::string file = FileOf(n);
    const Json good = Json::parse(ReadAsset("levels/" + file));
    for (const Damage& d : damages) {
      Json broken = good;
      d.apply(broken);
      std::string error;
      EXPECT_FALSE(scenes::ParseLevel(broken.dump(), file, error)) << file << " with " << d.field << " broken";
      EXPECT_EQ(error.rfind(file + ": " + d.field + ": ", 0), 0u) << error;
    }
    std::string error;
    const std::string text = ReadAsset("levels/" + file);
    EXPECT_FALSE(scenes::ParseLevel(text.substr(0, text.size() / 2), file, error));
    EXPECT_EQ(error, file + ": not a JSON object");
  }
}

}  // namespace
