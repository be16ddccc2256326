// Start-up: settings, the game-data file "pu", the daily bookkeeping, links.

#include "shell_fixture.h"

namespace shelltest {
namespace {

using plovik::MajorTom;

class StartUp : public ShellTest {};

TEST_F(StartUp, FirstStartCreatesTheDataFileWithTwoRevives) {
  Start();
  ASSERT_TRUE(MajorTom::mt);
  EXPECT_EQ(Tom().unlockedLevels, 1);
  EXPECT_TRUE(Tom().firstStart);
  EXPECT_FALSE(Tom().dailyPowerUp);
  EXPECT_EQ(Tom().ignoreLooser, 2);
  // The fields are the revive stock, the building flag and the count of days, each closed by a
  // bar.
  EXPECT_EQ(Pu(), "2|False|0|");
  EXPECT_EQ(Tom().currentSceneID, 1);
  // The level number is the scene number minus 5: scene 1 gives -4 and scene 6 gives 1.
  EXPECT_EQ(Tom().currentLevelID, -4);
  // The trigger woke the overlay and the counters with the controller.
  ASSERT_TRUE(plovik::LoadingScreen::ls);
  EXPECT_TRUE(plovik::Statistics::s);
}

TEST_F(StartUp, AnAdvancedPlayerWithoutDataFileGetsNoRevives) {
  // Progress beyond the first level means this is no first start, so the new file gets a stock of
  // 0 instead of 2.
  Store().SetInt("unlockedLevels", 4);
  Start();
  EXPECT_FALSE(Tom().firstStart);
  EXPECT_EQ(Pu(), "0|False|0|");
}

// One start with a given data file. The text written back and the stock in memory are listed
// separately because they can differ: an empty file stays empty while the stock is 5.
struct PuCase {
  const char* name;
  const char* stored;  // nullptr: no file
  int daysLater;
  const char* written;
  int stock;
  bool building;
};

class DataFile : public ShellTest, public ::testing::WithParamInterface<PuCase> {};

TEST_P(DataFile, IsReadAndRewrittenAtStart) {
  const PuCase& c = GetParam();
  // The date, the file and the clock are all set before Start(), since the controller reads them
  // while starting.
  Store().SetString("lastPlay", eng::FormatDateTime(eng::MakeDateTime(2026, 3, 10), eng::Culture::EnUs()));
  if (c.stored) Files().WriteText("pu", c.stored);
  device_->now = eng::MakeDateTime(2026, 3, 10 + c.daysLater, 9, 0);
  Start();
  EXPECT_EQ(Pu(), c.written);
  EXPECT_EQ(Tom().ignoreLooser, c.stock);
  EXPECT_EQ(Tom().building, c.building);
}

// The last field counts days played in a row. A start on the next day adds one, so 4 becomes 5,
// but 9 goes back to 1; a start on the same day also gives 1. An unreadable or missing count is
// taken as 0 and becomes 1 on the next day. If the stock or the flag can't be read, the whole file
// is replaced by that of a first start, 2|False|0|.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataFile,
    ::testing::Values(PuCase{"NextDayCountsOneWhenNineWasStored", "7|True|9|", 1, "7|True|1|", 7, true},
                      PuCase{"SameDayRestartsTheCount", "3|False|4|", 0, "3|False|1|", 3, false},
                      PuCase{"CountClimbsOnConsecutiveDays", "3|False|4|", 1, "3|False|5|", 3, false},
                      PuCase{"NegativeStockIsWrittenAsZero", "-3|False|2|", 0, "0|False|1|", 0, false},
                      PuCase{"LetterCaseOfTheFlagIsFree", "1|tRUE|0|", 0, "1|True|1|", 1, true},
                      PuCase{"UnreadableDaysCountAsZero", "3|False|x|", 1, "3|False|1|", 3, false},
                      PuCase{"MissingDaysCountAsZero", "3|False", 1, "3|False|1|", 3, false},
                      PuCase{"EmptyFileKeepsTheInitialStock", "", 1, "", 5, false},
                      PuCase{"GarbledStockIsTreatedAsMissing", "abc|True|1|", 0, "2|False|0|", 2, false},
                      PuCase{"GarbledFlagIsTreatedAsMissing", "4|maybe|1|", 0, "2|False|0|", 2, false},
                      PuCase{"MissingFlagIsTreatedAsMissing", "4|", 0, "2|False|0|", 2, false},
                      PuCase{"HugeStockIsTreatedAsMissing", "99999999999|True|1|", 0, "2|False|0|", 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartUp, DailyGiftComparesOnlyTheDayOfTheMonth) {
  const auto culture = eng::Culture::EnUs();
  // 5 February and 5 March share the day number 5, so a month's absence looks like the same day
  // and brings no gift.
  Store().SetString("lastPlay", eng::FormatDateTime(eng::MakeDateTime(2026, 2, 5), culture));
  device_->now = eng::MakeDateTime(2026, 3, 5, 8, 0);
  Start();
  EXPECT_FALSE(Tom().dailyPowerUp);
  EXPECT_FALSE(Tom().lastPlayLastDay);
  // Same day of the month: the stored day is left as it was.
  EXPECT_EQ(Store().GetString("lastPlay"), eng::FormatDateTime(eng::MakeDateTime(2026, 2, 5), culture));

  Store().SetString("lastPlay", eng::FormatDateTime(eng::MakeDateTime(2026, 3, 5), culture));
  // From 5 to 6 March the day number differs by one: the gift is due and the last play counts as
  // yesterday.
  device_->now = eng::MakeDateTime(2026, 3, 6, 8, 0);
  OpenStore();
  Start();
  EXPECT_TRUE(Tom().dailyPowerUp);
  EXPECT_TRUE(Tom().lastPlayLastDay);
  EXPECT_EQ(Store().GetString("lastPlay"), eng::FormatDateTime(eng::MakeDateTime(2026, 3, 6), culture));

  // This start reads the 6 March that the previous one stored. Two days lie between, so the gift
  // is due but the run of days is broken.
  device_->now = eng::MakeDateTime(2026, 3, 8, 8, 0);
  OpenStore();
  Start();
  EXPECT_TRUE(Tom().dailyPowerUp);
  EXPECT_FALSE(Tom().lastPlayLastDay);
}

TEST_F(StartUp, UnreadableLastPlayCountsAsToday) {
  Store().SetString("lastPlay", "not a date");
  Start();
  EXPECT_FALSE(Tom().dailyPowerUp);
  // The fallback is the device's date without a time of day, hence the comparison with midnight.
  EXPECT_EQ(Tom().lastPlay, eng::MakeDateTime(2026, 3, 10));
}

TEST_F(StartUp, MenuVolumesAndQualityWinOverTheSavedOnes) {
  // Each setting has two keys, and the one named second here wins: music over musicVolume, quality
  // over graphicsQuality. For effects only the saved 0.3 exists; it is not used, and the volume
  // comes out as 1.
  Store().SetFloat("musicVolume", 0.9f);
  Store().SetFloat("music", 0.25f);
  Store().SetFloat("effectVolume", 0.3f);
  Store().SetInt("graphicsQuality", 0);
  Store().SetInt("quality", 1);
  Start();
  EXPECT_FLOAT_EQ(Tom().musicVolume, 0.25f);
  EXPECT_FLOAT_EQ(Tom().effectVolume, 1.0f);
  EXPECT_EQ(plovik::Prefs::QualityLevel(), 1);
}

TEST_F(StartUp, ASecondApplicationObjectNeverStarts) {
  MakeWorld();
  World().RegisterScene(20, {"Copy", [](eng::World& w) { BuildAppObject(w); }});
  Open(1);
  eng::Ref<MajorTom> first = MajorTom::mt;
  // A value that differs from the stored progress shows whether the second object reloads or
  // replaces the running state.
  Tom().unlockedLevels = 7;
  Open(20);
  Frames(1);
  EXPECT_EQ(MajorTom::mt, first);
  EXPECT_EQ(Tom().unlockedLevels, 7);
  EXPECT_EQ(World().FindComponents<MajorTom>(true).size(), 2u);  // the copy sleeps
  // The copy exists as a component, but its creation step has not run, so it can't have taken over
  // the static instance.
  EXPECT_FALSE(World().FindComponents<MajorTom>(true)[1]->Created());
}

TEST_F(StartUp, SaveSettingsWritesProgressAndLanguage) {
  Start();
  Tom().unlockedLevels = 6;
  Tom().languageID = 3;
  Tom().SaveSettings();
  EXPECT_EQ(Store().GetInt("unlockedLevels"), 6);
  EXPECT_EQ(Store().GetInt("language"), 3);
  EXPECT_EQ(Store().GetString("lastPlay"), eng::FormatDateTime(eng::MakeDateTime(2026, 3, 10), eng::Culture::EnUs()));
}

TEST_F(StartUp, RateStoresRatedAndOpensOnlyWhatIsConfigured) {
  Start();
  // The rating is stored even though no link opens.
  Tom().Rate(true);  // not on a phone: nothing opens
  EXPECT_TRUE(links_->opened.empty());
  EXPECT_EQ(Store().GetInt("rated"), 1);
  Tom().Rate(false);  // no support address configured
  EXPECT_TRUE(links_->opened.empty());
  Tom().supportMail = "help@example.org";
  Tom().Rate(false);
  ASSERT_EQ(links_->opened.size(), 1u);
  // The subject is percent-encoded, with %20 for each space, as a mailto link requires.
  EXPECT_EQ(links_->opened[0], "mailto:help@example.org?subject=Plovik%20-%20What%20To%20Improve");
  device_->platform = eng::RuntimePlatform::Android;
  Tom().storePrefix = "market://details?id=";
  Tom().applicationId = "org.plovik";
  // On a phone the store link is the prefix and the application id joined as they are, so the
  // prefix must end with its equals sign.
  Tom().Rate(true);
  EXPECT_EQ(links_->opened.back(), "market://details?id=org.plovik");
}

TEST_F(StartUp, AddBuildingOpensTheBuildTutorialAndRemembersTheScene) {
  Start();
  Tom().LoadNewLevel(8);
  ASSERT_GT(FramesUntil([&] { return World().ActiveSceneIndex() == 8; }), 0);
  // Lets the overlay finish the first load before AddBuilding asks for the next one.
  FramesUntil([&] { return !plovik::LoadingScreen::ls->endLoad; });
  Tom().AddBuilding();
  EXPECT_TRUE(Tom().building);
  // Only the flag changes; the stock and the day count are written back as they were.
  EXPECT_EQ(Pu(), "2|True|0|");
  EXPECT_EQ(Store().GetInt("preTutLevel"), 8);
  // Scene 5 is the build tutorial; preTutLevel keeps 8, the scene the player came from.
  ASSERT_GT(FramesUntil([&] { return World().ActiveSceneIndex() == 5; }), 0);
}

}  // namespace
}  // namespace shelltest
