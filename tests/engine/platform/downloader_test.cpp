/*
 * Runs the downloader against an HTTP server on the loopback address, whose routes succeed, break
 * off, stall, trickle or never end. The server listens on its own thread, while the test calls
 * Start and then Poll until the completion arrives or a deadline passes. Each test begins with an
 * empty folder, so a count of its files also shows temporaries left behind. A stop flag shared
 * with the long-running handlers lets the teardown end them.
 */
#include "engine/platform/downloader.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr auto kPollLimit = 20s;
// At 4 bytes every 20 ms the slow route needs about 20 s to get here, far longer than the cancel
// test waits before it cancels.
constexpr size_t kSlowLimit = 4000;
const std::string kCatalogue = "Game One;Game Two;01.02.2023\n";

class DownloaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep runs that go on at the same time out of each other's folders.
    folder_ = fs::temp_directory_path() / ("plovik_dl_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    Routes();
    // Binding comes before the thread starts, so the port is known by the time Url needs it.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
  }
  void TearDown() override {
    // Must be set before the join: the endless route would otherwise go on writing, and the
    // stalled one could sleep on for up to 5 s.
    stop_ = true;
    server_.stop();
    thread_.join();
    fs::remove_all(folder_);
  }
  void Routes() {
    server_.Get("/MoreGames.txt", [](const auto&, auto& res) { res.set_content(kCatalogue, "text/plain"); });
    server_.Get("/cut", [](const auto&, auto& res) {
      res.set_content_provider(1000, "application/octet-stream", [](size_t offset, size_t, httplib::DataSink& sink) {
        if (offset > 0) return false;  // drops the connection after 10 of 1000 bytes
        sink.write("0123456789", 10);
        return true;
      });
    });
    server_.Get("/stall", [this](const auto&, auto& res) {
      res.set_chunked_content_provider("text/plain", [this](size_t offset, httplib::DataSink& sink) {
        if (offset == 0) return sink.write("start", 5);
        // Silent for up to 5 s, well past the 1 s stall timeout of the failure test, in short naps
        // so that the stop flag is soon noticed.
        for (int i = 0; i < 100 && !stop_; ++i) std::this_thread::sleep_for(50ms);
        return false;
      });
    });
    server_.Get("/slow", [this](const auto&, auto& res) {
      res.set_chunked_content_provider("text/plain", [this](size_t offset, httplib::DataSink& sink) {
        std::this_thread::sleep_for(20ms);
        return !stop_ && offset < kSlowLimit && sink.write("slow", 4);
      });
    });
    server_.Get("/endless", [this](const auto&, auto& res) {
      res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
        static const std::string block(4096, 'x');
        return !stop_ && sink.write(block.data(), block.size());
      });
    });
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  // Runs frames until the completion arrives.
  eng::DownloadResult RunUntilDone(eng::Downloader& d, const std::string& path, const std::string& name) {
    std::optional<eng::DownloadResult> result;
    EXPECT_TRUE(d.Start(Url(path), name, nullptr, [&](const eng::DownloadResult& r) { result = r; }));
    EXPECT_FALSE(result.has_value());  // never inside Start
    // The deadline makes a transfer that hangs fail the test instead of blocking it.
    auto deadline = std::chrono::steady_clock::now() + kPollLimit;
    while (!result && std::chrono::steady_clock::now() < deadline) {
      d.Poll();
      std::this_thread::sleep_for(5ms);
    }
    EXPECT_TRUE(result.has_value());
    EXPECT_FALSE(d.Busy());
    return result.value_or(eng::DownloadResult{});
  }
  // A missing file reads as an empty string, just like an empty one.
  std::string Read(const std::string& name) {
    std::ifstream in(folder_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  size_t FileCount() { return std::distance(fs::directory_iterator(folder_), fs::directory_iterator()); }

  fs::path folder_;
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<bool> stop_{false};
};

TEST_F(DownloaderTest, SuccessWritesTheFileAndReportsProgress) {
  eng::Downloader d(folder_);
  std::uint64_t lastProgress = 0;
  bool done = false;
  ASSERT_TRUE(d.Start(
      Url("/MoreGames.txt"), "MoreGames_DL.txt", [&](auto received, auto) { lastProgress = received; },
      [&](const eng::DownloadResult& r) {
        done = true;
        EXPECT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.httpStatus, 200);
      }));
  // No Poll has run since the first Start, so that download still counts as busy, however fast the
  // server answered.
  EXPECT_FALSE(d.Start(Url("/MoreGames.txt"), "other.txt", nullptr, nullptr));  // one at a time
  for (auto deadline = std::chrono::steady_clock::now() + kPollLimit;
       !done && std::chrono::steady_clock::now() < deadline;)
    d.Poll();
  ASSERT_TRUE(done);
  // The last progress call has to report the full size, even for a file this small.
  EXPECT_EQ(lastProgress, kCatalogue.size());
  EXPECT_EQ(Read("MoreGames_DL.txt"), kCatalogue);
  EXPECT_EQ(FileCount(), 1u);
}

// Every failure leaves the previous file untouched and no temporary behind.
TEST_F(DownloaderTest, FailuresKeepTheOldFile) {
  struct Case {
    const char* path;
    long status;
  };
  eng::DownloadLimits limits;
  limits.stallTimeout = 1s;
  // The endless route sends blocks of 4096 bytes, so the seventeenth goes over this limit.
  limits.maxBytes = 64 * 1024;
  eng::Downloader d(folder_, limits);
  // Three of these fail with status 200, because the status is sent ahead of the body. Success
  // must therefore be read from ok, not from the status.
  for (Case c : {Case{"/missing", 404}, Case{"/cut", 200}, Case{"/stall", 200}, Case{"/endless", 200}}) {
    SCOPED_TRACE(c.path);
    std::ofstream(folder_ / "MoreGames_DL.txt") << "old";
    eng::DownloadResult r = RunUntilDone(d, c.path, "MoreGames_DL.txt");
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(r.httpStatus, c.status);
    // Cutting the text keeps the failure message short if the endless data did replace the file.
    EXPECT_EQ(Read("MoreGames_DL.txt").substr(0, 40), "old") << r.bytes << " " << r.error;
    EXPECT_EQ(FileCount(), 1u);
  }
}

TEST_F(DownloaderTest, CancelEndsTheTransfer) {
  eng::Downloader d(folder_);
  std::optional<eng::DownloadResult> result;
  ASSERT_TRUE(d.Start(Url("/slow"), "big.bin", nullptr, [&](const auto& r) { result = r; }));
  // Gives the transfer time to get under way, so that the cancel meets one in progress.
  std::this_thread::sleep_for(100ms);
  d.Cancel();
  // Cancelling still ends in a completion, and it takes Poll to deliver it.
  for (auto deadline = std::chrono::steady_clock::now() + kPollLimit;
       !result && std::chrono::steady_clock::now() < deadline;)
    d.Poll();
  ASSERT_TRUE(result.has_value());
  EXPECT_TRUE(result->cancelled);
  EXPECT_FALSE(result->ok);
  EXPECT_EQ(FileCount(), 0u);
  EXPECT_EQ(RunUntilDone(d, "/MoreGames.txt", "MoreGames.txt").ok, true);  // ready for the next one
}

TEST_F(DownloaderTest, RefusesBadUrlsAndNames) {
  eng::Downloader d(folder_);
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "", "javascript:alert(1)"})
    EXPECT_FALSE(d.Start(url, "x", nullptr, nullptr)) << url;
  // Only a plain file name is accepted. Joined to the folder, "../x" would lead out of it, and an
  // absolute path would replace it altogether.
  for (const char* name : {"../x", "/tmp/x", "a/b", ""})
    EXPECT_FALSE(d.Start(Url("/MoreGames.txt"), name, nullptr, nullptr)) << name;
  EXPECT_FALSE(d.Busy());
}

}  // namespace
