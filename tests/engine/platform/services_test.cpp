/*
 * Checks the desktop platform services one by one: opening links, passing on ad events, recording
 * analytics, reading the local clock and saving settings on SIGTERM. Work that happens in another
 * process or thread is awaited by polling with an upper limit, so a failure ends the test rather
 * than hanging it. The link and termination tests use real files in a temporary folder, which they
 * remove at the end.
 */
#include "engine/platform/services.h"
#include "engine/storage/settings_store.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Clears what an earlier process with the same id may have left. The caller removes the folder
// when done.
fs::path TempDir(const std::string& tag) {
  fs::path dir = fs::temp_directory_path() / ("plovik_" + tag + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::string WaitForFile(const fs::path& p) {
  for (int i = 0; i < 3000 && !fs::exists(p); ++i) std::this_thread::sleep_for(10ms);
  // The shell creates the output file before printf fills it, so reading at once could find it
  // empty.
  std::this_thread::sleep_for(20ms);
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The link reaches the program as exactly one argument, untouched by any shell.
TEST(Links, OneArgumentNoShellAllowedSchemesOnly) {
  fs::path dir = TempDir("links");
  fs::path script = dir / "opener";
  fs::path out = dir / "args";
  // Writes the number of arguments and then each argument, all followed by a bar, so one link
  // gives "1|link|".
  std::ofstream(script) << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > " << out.string() << "\n";
  fs::permissions(script, fs::perms::owner_all);
  eng::DesktopLinkOpener links({"http", "https", "mailto", "market"}, script.string());

  // A shell would split this at the semicolon and run touch, which would leave the file looked for
  // below.
  const std::string tricky = "https://example.org/?a=1;touch " + (dir / "pwned").string() + "&b=$(id)`id`";
  ASSERT_TRUE(links.Open(tricky));
  EXPECT_EQ(WaitForFile(out), "1|" + tricky + "|");
  EXPECT_FALSE(fs::exists(dir / "pwned"));

  // "https" alone has no colon, "-h" would look like an option to the opener, and sms is a scheme
  // missing from the list.
  for (const char* url : {"", "file:///etc/passwd", "javascript:alert(1)", "-h", "https", "http://a\nb", "sms:1"})
    EXPECT_FALSE(links.Open(url)) << url;
  // Allowed is asked instead of Open, so no program is started. The capitals show that the scheme
  // is compared without regard to case.
  for (const char* url : {"mailto:help@example.org?subject=Plovik", "market://details?id=x", "HTTP://example.org"})
    EXPECT_TRUE(links.Allowed(url)) << url;
  fs::remove_all(dir);
}

class FakeMobileAds : public eng::MobileAds {
 public:
  bool Available() const override { return true; }
  void Initialize(const std::string&) override {}
  void Request(Kind kind, const std::string&) override {
    // The join ensures that the event has been posted when Request returns. If the listener has
    // heard nothing by then, the event is waiting for Poll and is not merely late.
    std::thread([this, kind] { PostEvent({kind, EventType::Loaded, {}}); }).join();
  }
  bool IsLoaded(Kind) const override { return false; }
  void Show(Kind) override {}
};

TEST(Ads, EventsFromOtherThreadsArriveOnlyInPoll) {
  FakeMobileAds ads;
  std::vector<eng::MobileAds::EventType> seen;
  std::thread::id mainThread = std::this_thread::get_id();
  ads.SetListener([&](const eng::MobileAds::Event& e) {
    EXPECT_EQ(std::this_thread::get_id(), mainThread);
    seen.push_back(e.type);
  });
  ads.Request(eng::MobileAds::Kind::Rewarded, "unit");
  EXPECT_TRUE(seen.empty());
  ads.Poll();
  EXPECT_EQ(seen, std::vector{eng::MobileAds::EventType::Loaded});
}

TEST(Ads, DesktopHasNoProviderAndNeverCallsBack) {
  eng::Services& s = eng::Services::Get();
  s.InstallDesktop("Plovik");
  EXPECT_FALSE(s.mobileAds->Available());
  EXPECT_FALSE(s.placementAds->Available());
  bool called = false;
  s.mobileAds->SetListener([&](const auto&) { called = true; });
  s.mobileAds->Request(eng::MobileAds::Kind::Interstitial, "unit");
  s.placementAds->Show("rewardedVideo", [&](auto) { called = true; });
  // Gives a queued event its chance to arrive; without this the flag would prove little.
  s.Poll();
  EXPECT_FALSE(called);
  EXPECT_FALSE(s.placementAds->IsReady("rewardedVideo"));
  EXPECT_EQ(s.system->Platform(), eng::RuntimePlatform::LinuxDesktop);
  EXPECT_EQ(s.system->ProductName(), "Plovik");
}

TEST(Analytics, RecordsEventsWithValues) {
  eng::RecordingAnalytics analytics;
  analytics.CustomEvent("level", {{"unlock", 4}});
  analytics.CustomEvent("localization", {{"lang", std::string("German")}});
  ASSERT_EQ(analytics.events.size(), 2u);
  // std::get throws when the stored type differs, so this checks the type along with the value.
  EXPECT_EQ(std::get<int>(analytics.events[0].values.at("unlock")), 4);
  EXPECT_EQ(std::get<std::string>(analytics.events[1].values.at("lang")), "German");
}

TEST(DesktopSystem, NowIsTheLocalClock) {
  eng::DesktopSystemInfo system("Plovik");
  std::time_t t = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&t, &local);
  // tm counts years from 1900 and months from 0.
  auto expected = eng::MakeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                                    local.tm_sec);
  // The two clock readings are taken at different moments, and one of them in whole seconds.
  EXPECT_LE(std::chrono::abs(system.Now() - expected), 2s);
}

// SIGTERM while changes wait for the autosave: they still reach the file.
TEST(Termination, SigtermFlushesTheSettings) {
  fs::path dir = TempDir("term");
  // With an hour between autosaves, only the handler can write the file during the test.
  auto store = std::make_unique<eng::SettingsStore>(dir / "settings.json", 1h);
  store->SetInt("unlockedLevels", 6);
  eng::InstallTerminationHandler([&] { store->FlushNow(); });
  ASSERT_EQ(::raise(SIGTERM), 0);
  for (int i = 0; i < 3000 && !eng::TerminationRequested(); ++i) std::this_thread::sleep_for(10ms);
  ASSERT_TRUE(eng::TerminationRequested());
  // The request flag may be up before the flush is finished, so the write is awaited separately.
  for (int i = 0; i < 3000 && store->WriteCount() == 0; ++i) std::this_thread::sleep_for(10ms);
  // A second store has to load the value from the file, not from the first one's memory. The first
  // is released only afterwards, so its destruction cannot be what saved the value.
  eng::SettingsStore reread(dir / "settings.json", 1h);
  EXPECT_EQ(reread.GetInt("unlockedLevels"), 6);
  store.reset();
  fs::remove_all(dir);
}

}  // namespace
