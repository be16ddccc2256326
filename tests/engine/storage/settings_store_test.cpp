/*
 * Checks that eng::SettingsStore keeps typed values in a JSON file and gets them back after saves,
 * autosaves, damage and failed writes. Most tests write through one store and then open a second
 * on the same file, since only a fresh store proves what reached the disk. The second constructor
 * argument is the autosave delay: an hour keeps the autosave out of a test, while a few
 * milliseconds bring it in. The fixture collects log lines, and some tests read or write the file
 * directly, past the store.
 */
#include "engine/storage/settings_store.h"
#include "engine/platform/log.h"
#include "engine/storage/files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("plovik_settings_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    file_ = folder_ / "settings.json";
    // The sink captures the fixture itself, so TearDown has to remove it before the fixture is
    // destroyed.
    eng::SetLogSink([this](std::string_view line) { lines_.emplace_back(line); });
  }
  void TearDown() override {
    eng::SetWriteHookForTests({});
    eng::SetLogSink({});
    fs::remove_all(folder_);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before a store
  // opens the file.
  void WriteRaw(const std::string& text) { std::ofstream(file_, std::ios::binary) << text; }
  std::string ReadRaw(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path folder_;
  fs::path file_;
  std::vector<std::string> lines_;
};

TEST_F(SettingsStoreTest, TypedValuesSurviveASave) {
  {
    eng::SettingsStore store(file_, 1h);
    store.SetInt("unlockedLevels", 7);
    store.SetFloat("musicVolume", 0.75f);
    store.SetString("lastPlay", "31.01.2024 17:04:03");
    store.SetInt("L3", -1);
    store.SetInt("gone", 1);
    // Set and deleted before any save, so the key must not appear in the reread store either.
    store.DeleteKey("gone");
    EXPECT_TRUE(store.Save());
  }
  eng::SettingsStore store(file_, 1h);
  EXPECT_EQ(store.GetInt("unlockedLevels"), 7);
  EXPECT_FLOAT_EQ(store.GetFloat("musicVolume"), 0.75f);
  EXPECT_EQ(store.GetString("lastPlay"), "31.01.2024 17:04:03");
  // The fallback 5 differs from the stored -1, so a negative value mistaken for a missing one
  // would show.
  EXPECT_EQ(store.GetInt("L3", 5), -1);
  EXPECT_FALSE(store.HasKey("gone"));
  EXPECT_EQ(store.GetInt("missing", 3), 3);
  // A key read as another type gives the fallback.
  EXPECT_EQ(store.GetInt("musicVolume", 9), 9);
  // The stored 7 is not converted to "7": a type mismatch counts as no value.
  EXPECT_EQ(store.GetString("unlockedLevels", "none"), "none");
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("unlockedLevels"));
}

TEST_F(SettingsStoreTest, SavesItselfShortlyAfterAChange) {
  // The short delay lets the store's own thread write; nothing in this test calls Save or
  // FlushNow.
  eng::SettingsStore store(file_, 50ms);
  store.SetInt("unlockedLevels", 4);
  EXPECT_EQ(store.WriteCount(), 0u);  // the setter itself never writes
  // Generous: a loaded machine may run the autosave thread late.
  for (int i = 0; i < 3000 && store.WriteCount() == 0; ++i) std::this_thread::sleep_for(10ms);
  ASSERT_GE(store.WriteCount(), 1u);
  // Opened while the first store is still alive, so the value can only come from the autosave and
  // not from a flush on destruction.
  eng::SettingsStore reread(file_, 1h);
  EXPECT_EQ(reread.GetInt("unlockedLevels"), 4);
}

TEST_F(SettingsStoreTest, ChangesAreFlushedOnDestructionAndFlushNow) {
  {
    eng::SettingsStore store(file_, 1h);
    store.SetInt("rated", 1);
    EXPECT_TRUE(store.FlushNow());
    EXPECT_EQ(store.WriteCount(), 1u);
    EXPECT_TRUE(store.FlushNow());  // nothing new: no second write
    EXPECT_EQ(store.WriteCount(), 1u);
    // Left unsaved on purpose: with an hour's delay, only the destructor at the end of this scope
    // can write it.
    store.SetInt("language", 2);
  }
  eng::SettingsStore store(file_, 1h);
  EXPECT_EQ(store.GetInt("rated"), 1);
  EXPECT_EQ(store.GetInt("language"), 2);
}

TEST_F(SettingsStoreTest, UnreadableStoreIsSetAsideAndDefaultsUsed) {
  // The first entry is complete, but the text as a whole is not valid JSON. Nothing is salvaged
  // from it, so the read below gives the fallback 1 and not 5.
  const std::string garbage = "{\"unlockedLevels\": {\"int\": 5}, trunc";
  WriteRaw(garbage);
  { std::ofstream(folder_ / "settings.json.unreadable-1") << "an earlier one"; }
  {
    eng::SettingsStore store(file_, 1h);
    EXPECT_EQ(store.GetInt("unlockedLevels", 1), 1);
    store.SetInt("unlockedLevels", 2);
    EXPECT_TRUE(store.Save());
  }
  // Suffix 1 is already taken, so the damaged file gets the next number and the earlier copy stays
  // as it was.
  EXPECT_EQ(ReadRaw(folder_ / "settings.json.unreadable-2"), garbage);
  EXPECT_EQ(ReadRaw(folder_ / "settings.json.unreadable-1"), "an earlier one");
  // Setting the file aside is reported once; the later set and save add no line.
  EXPECT_EQ(lines_.size(), 1u);
  eng::SettingsStore store(file_, 1h);
  EXPECT_EQ(store.GetInt("unlockedLevels"), 2);
}

TEST_F(SettingsStoreTest, DamagedValueCostsOnlyThatValue) {
  // The file parses, but four entries are bad: "big" exceeds a 32-bit int, "b" holds text where a
  // float belongs, "d" lacks the object naming its type, and "e" has a fraction in an int.
  WriteRaw(R"({"a": {"int": 3}, "big": {"int": 99999999999}, "b": {"float": "x"},
              "c": {"string": "ok"}, "d": 5, "e": {"int": 1.5}, "f": {"float": 0.25}})");
  eng::SettingsStore store(file_, 1h);
  EXPECT_EQ(store.GetInt("a"), 3);
  EXPECT_EQ(store.GetString("c"), "ok");
  EXPECT_FLOAT_EQ(store.GetFloat("f"), 0.25f);
  // HasKey is false for them, so a dropped entry looks the same as one never stored.
  for (const char* bad : {"big", "b", "d", "e"}) EXPECT_FALSE(store.HasKey(bad)) << bad;
}

TEST_F(SettingsStoreTest, FailedSaveReportsFalseAndKeepsTheOldFile) {
  eng::SettingsStore store(file_, 1h);
  store.SetInt("unlockedLevels", 3);
  ASSERT_TRUE(store.Save());
  const std::string before = ReadRaw(file_);
  // Each write fails at its first byte, as on a full disk, until the hook is cleared below.
  eng::SetWriteHookForTests([](int, const void*, std::size_t) -> long {
    errno = ENOSPC;
    return -1;
  });
  store.SetInt("unlockedLevels", 9);
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(ReadRaw(file_), before);
  eng::SetWriteHookForTests({});
  // No setter runs between the failed save and this flush, so the store must still count the 9 as
  // unsaved. Had the failure cleared that mark, the flush would write nothing and the reread below
  // would find 3.
  EXPECT_TRUE(store.FlushNow());  // the failed change is still pending
  eng::SettingsStore reread(file_, 1h);
  EXPECT_EQ(reread.GetInt("unlockedLevels"), 9);
}

TEST_F(SettingsStoreTest, StoreWithoutFileKeepsValuesInMemory) {
  // With no path there is nowhere to write: Save reports false, yet the value can still be read.
  eng::SettingsStore store({}, 10ms);
  store.SetFloat("effects", 0.5f);
  EXPECT_FALSE(store.Save());
  EXPECT_FLOAT_EQ(store.GetFloat("effects"), 0.5f);
}

}  // namespace
