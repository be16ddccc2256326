/*
 * Exercises eng::Files on a real folder under the system's temporary directory: storing, reading,
 * listing and deleting by name, refusing names that leave the folder, decoding text, and surviving
 * failed writes. The fixture gives its tests a path that does not exist yet, and each test builds
 * its own Files on it, because construction is part of what is checked. The write hook and the log
 * sink are global, so TearDown clears them. The last test needs no folder and checks how the
 * default one is chosen from the environment.
 */
#include "engine/storage/files.h"
#include "engine/platform/log.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep runs that overlap from deleting each other's folders.
    folder_ = fs::temp_directory_path() / ("plovik_files_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
  }
  void TearDown() override {
    // Hooks set by a test capture its local variables by reference, and those are gone by now, so
    // both must be cleared before anything writes or logs again.
    eng::SetWriteHookForTests({});
    eng::SetLogSink({});
    fs::remove_all(folder_);
  }
  fs::path folder_;
};

TEST_F(FilesTest, WritesReadsListsAndDeletes) {
  eng::Files files(folder_);
  ASSERT_TRUE(files.Usable());
  EXPECT_FALSE(files.Exists("pu"));
  EXPECT_TRUE(files.WriteText("pu", "2|False|3|"));
  const std::vector<std::uint8_t> bytes = {0, 1, 2, 255};
  EXPECT_TRUE(files.WriteBytes("icon.jpg", bytes));
  EXPECT_TRUE(files.Exists("pu"));
  EXPECT_EQ(files.ReadText("pu").value(), "2|False|3|");
  EXPECT_EQ(files.ReadBytes("icon.jpg").value(), bytes);
  EXPECT_TRUE(files.WriteText("pu", "0|True|1|"));
  EXPECT_EQ(files.ReadText("pu").value(), "0|True|1|");
  // The names come back sorted: "pu" was written first but is listed last.
  EXPECT_EQ(files.List(), (std::vector<std::string>{"icon.jpg", "pu"}));
  EXPECT_TRUE(files.Delete("pu"));
  EXPECT_FALSE(files.Exists("pu"));
  EXPECT_FALSE(files.ReadText("pu").has_value());
}

TEST_F(FilesTest, NamesThatLeaveTheFolderAreRefused) {
  eng::Files files(folder_);
  fs::create_directories(folder_ / "sub");
  // The last name has a NUL in the middle. Its explicit length of 3 keeps the view from ending
  // after "a", which would be a valid name.
  const std::string_view names[] = {"", ".", "..", "../escape", "/etc/passwd", "sub/x", "a\\b", {"a\0b", 3}};
  for (std::string_view name : names) {
    SCOPED_TRACE(std::string(name));
    EXPECT_FALSE(files.WriteText(name, "x"));
    EXPECT_FALSE(files.Exists(name));
    EXPECT_FALSE(files.ReadBytes(name).has_value());
    EXPECT_FALSE(files.Delete(name));
  }
  EXPECT_FALSE(fs::exists(folder_.parent_path() / "escape"));
  EXPECT_TRUE(files.List().empty());
}

TEST_F(FilesTest, TextIsDecodedAsUtf8) {
  eng::Files files(folder_);
  ASSERT_TRUE(files.WriteText("t", "Grüße \xff end \xe2\x82"));
  // The lone \xff becomes one U+FFFD. The cut-off sequence \xe2\x82 becomes two, one for each
  // byte.
  EXPECT_EQ(files.ReadText("t").value(), "Grüße \xEF\xBF\xBD end \xEF\xBF\xBD\xEF\xBF\xBD");
}

// A write that fails part-way, whether by an error or a short write, never
// replaces the old file and leaves no temporary behind.
TEST_F(FilesTest, FailedWriteKeepsTheOldFile) {
  eng::Files files(folder_);
  ASSERT_TRUE(files.WriteText("layout", "old content"));
  const std::string big(100000, 'n');
  // With 0 the first write fails, with 10 a short write is followed by one that returns 0, and
  // with 4096 an error follows a partial write.
  for (int failAfter : {0, 10, 4096}) {
    SCOPED_TRACE(failAfter);
    std::size_t written = 0;
    eng::SetWriteHookForTests([&](int fd, const void* data, std::size_t size) -> long {
      if (written >= static_cast<std::size_t>(failAfter)) {
        errno = ENOSPC;
        return failAfter == 10 ? 0 : -1;
      }
      // The check above guarantees written < failAfter, so this unsigned subtraction cannot wrap.
      std::size_t n = std::min(size, failAfter - written);
      written += n;
      return ::write(fd, data, n);
    });
    EXPECT_FALSE(files.WriteText("layout", big));
    EXPECT_EQ(files.ReadText("layout").value(), "old content");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
  }
}

TEST_F(FilesTest, UnwritableFolderLogsOnceAndFailsQuietly) {
  fs::create_directories(folder_);
  { std::ofstream(folder_ / "blocker") << "a file where the folder should be"; }
  std::vector<std::string> lines;
  eng::SetLogSink([&](std::string_view line) { lines.emplace_back(line); });
  // The path runs through a regular file, so creating the folder fails even for a user whom
  // permission bits would not stop.
  eng::Files files(folder_ / "blocker" / "plovik");
  EXPECT_FALSE(files.Usable());
  EXPECT_FALSE(files.WriteText("pu", "x"));
  EXPECT_FALSE(files.Exists("pu"));
  EXPECT_TRUE(files.List().empty());
  // Construction and three further calls leave a single line in the log.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("blocker"), std::string::npos);
}

TEST(DataFolder, FollowsXdgDataHomeElseHome) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  // Copied because setenv may invalidate the pointer getenv returned; afterwards oldXdg only tells
  // whether the variable was set.
  std::string saved = oldXdg ? oldXdg : "";
  ::setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
  EXPECT_EQ(eng::Files::DefaultFolder(), fs::path("/tmp/xdg/plovik"));
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(eng::Files::DefaultFolder(), fs::path(std::getenv("HOME")) / ".local/share/plovik");
  if (oldXdg) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

}  // namespace
