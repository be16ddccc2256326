// Saving survives being killed at any moment and a full disk: a child
// process saves the settings, the game-data file "pu" and a large layout file
// over and over and is killed at random moments; after each kill every file
// is one whole version, old or new, and the game starts from the folder.

#include "engine/core/world.h"
#include "engine/storage/files.h"
#include "engine/storage/settings_store.h"
#include "shell/major_tom.h"
#include "shell/prefs.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

/// Kills per run: PLOVIK_KILL_ROUNDS sets a longer run by hand.
int Rounds() {
  const char* env = std::getenv("PLOVIK_KILL_ROUNDS");
  const int n = env ? std::atoi(env) : 0;
  return n > 0 ? n : 150;
}

fs::path FreshFolder(const std::string& name) {
  fs::path folder = fs::temp_directory_path() / fmt::format("plovik_{}_{}", name, ::getpid());
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

/// Version n of the layout file: big enough that a write takes several calls.
std::string LayoutVersion(int n) {
  std::string text = fmt::format("M_{}|", n);
  for (int i = 0; i < 4000; ++i) text += fmt::format("RP_{},0,{};0,0,0;False|", n, i);
  return text;
}

std::optional<int> LayoutNumber(const std::string& text) {
  if (!text.starts_with("M_")) return std::nullopt;
  const int n = std::atoi(text.c_str() + 2);
  return text == LayoutVersion(n) ? std::optional<int>(n) : std::nullopt;
}

/// The child: saves versions 1, 2, 3... of every file until it is killed.
[[noreturn]] void SaveForever(const fs::path& folder, int first) {
  eng::Files files(folder);
  // Only Save() writes, so that both keys of one version reach the file together.
  eng::SettingsStore store(folder / "settings.txt", std::chrono::hours(1));
  for (int n = first;; ++n) {
    store.SetInt("version", n);
    store.SetString("check", std::string(static_cast<std::size_t>(n % 50) + 1, 'x') + std::to_string(n));
    store.Save();
    files.WriteText("pu", fmt::format("{}|True|{}|", n % 1000, n % 1000));
    files.WriteText("layout", LayoutVersion(n));
  }
}

/// What a kill left: each file whole and of one version, or the round fails.
struct Left {
  int settings = 0;
  int layout = 0;
};

Left CheckFolder(const fs::path& folder) {
  Left left;
  eng::Files files(folder);
  {
    eng::SettingsStore store(folder / "settings.txt", std::chrono::hours(1));
    const int n = store.GetInt("version", -1);
    if (n >= 0) {
      EXPECT_EQ(store.GetString("check"), std::string(static_cast<std::size_t>(n % 50) + 1, 'x') + std::to_string(n))
          << "settings version " << n;
    }
    left.settings = n;
  }
  for (const auto& e : fs::directory_iterator(folder))
    EXPECT_EQ(e.path().filename().string().find(".unreadable"), std::string::npos) << "the settings file was torn";
  if (auto pu = files.ReadText("pu")) {
    int a = -1, b = -2;
    EXPECT_EQ(std::sscanf(pu->c_str(), "%d|True|%d|", &a, &b), 2) << *pu;
    EXPECT_EQ(a, b) << *pu;
  }
  if (auto layout = files.ReadText("layout")) {
    const auto n = LayoutNumber(*layout);
    EXPECT_TRUE(n.has_value()) << "the layout file holds no whole version (" << layout->size() << " bytes)";
    left.layout = n.value_or(-1);
  }
  return left;
}

/// Starts the game's application object on the folder; its revive stock.
int StartGame(const fs::path& folder) {
  eng::Files files(folder);
  eng::SettingsStore store(folder / "settings.txt", std::chrono::hours(1));
  plovik::Prefs::Install(&store, &files);
  int stock = -1;
  {
    eng::World world;
    world.Create("App").Add<plovik::MajorTom>();
    if (plovik::MajorTom::mt) stock = plovik::MajorTom::mt->ignoreLooser;
  }
  plovik::Prefs::Install(nullptr, nullptr);
  return stock;
}

TEST(SaveKill, EveryKillLeavesWholeFilesAndTheGameStarts) {
  const fs::path folder = FreshFolder("kill");
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> waitUs(0, 15000);
  int versions = 1;
  int progressed = 0;
  int midWrite = 0;
  for (int round = 0; round < Rounds() && !HasFailure(); ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForever(folder, versions);
    std::this_thread::sleep_for(std::chrono::microseconds(waitUs(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself";
    for (const auto& e : fs::directory_iterator(folder))
      if (e.path().filename().string().starts_with(eng::kTempPrefix)) ++midWrite;
    const Left left = CheckFolder(folder);
    if (left.settings >= versions) ++progressed;
    versions = std::max({versions, left.settings, left.layout}) + 1;
  }
  // Some kills must have come after a save, and some in the middle of a write
  // (its temporary file left behind), not all before the first.
  EXPECT_GT(progressed, 0);
  EXPECT_GT(midWrite, 0);
  EXPECT_GE(StartGame(folder), 0);
  fs::remove_all(folder);
}

/// A tiny filesystem of its own, which only root can mount.
class FullDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = FreshFolder("fulldisk");
    if (::geteuid() != 0 || ::mount("plovik", folder_.c_str(), "tmpfs", 0, "size=256k") != 0)
      GTEST_SKIP() << "a tiny filesystem needs root";
    mounted_ = true;
  }
  void TearDown() override {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    fs::remove_all(folder_);
  }
  void FillDisk() {
    eng::Files files(folder_);
    std::string block(4096, 'f');
    FILE* filler = std::fopen((folder_ / "filler").c_str(), "wb");
    ASSERT_NE(filler, nullptr);
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
    }
    std::fclose(filler);
  }
  fs::path folder_;
  bool mounted_ = false;
};

TEST_F(FullDisk, KeepsTheOldFilesAndTheGameStarts) {
  {
    eng::Files files(folder_);
    eng::SettingsStore store(folder_ / "settings.txt", std::chrono::hours(1));
    store.SetInt("unlockedLevels", 4);
    ASSERT_TRUE(store.Save());
    ASSERT_TRUE(files.WriteText("pu", "5|True|2|"));
    ASSERT_TRUE(files.WriteText("layout", LayoutVersion(1)));
    FillDisk();
    store.SetInt("unlockedLevels", 9);
    store.SetString("big", std::string(64 * 1024, 'b'));
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(files.WriteText("layout", LayoutVersion(2)));
    EXPECT_EQ(store.GetInt("unlockedLevels"), 9) << "the store keeps the new value in memory";
  }
  eng::SettingsStore reopened(folder_ / "settings.txt", std::chrono::hours(1));
  EXPECT_EQ(reopened.GetInt("unlockedLevels"), 4);
  eng::Files files(folder_);
  EXPECT_EQ(files.ReadText("pu").value_or(""), "5|True|2|");
  EXPECT_EQ(LayoutNumber(files.ReadText("layout").value_or("")), 1);
  EXPECT_EQ(StartGame(folder_), 5);
}

}  // namespace
