#pragma once
// HTTP download of one URL into a file of the data folder, on a worker
// thread. Progress and completion are delivered by Poll(), which the app calls
// once a frame on the main thread; never inside Start().

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng {

struct DownloadLimits {
  std::chrono::milliseconds connectTimeout{10000};
  std::chrono::milliseconds totalTimeout{120000};
  /// A transfer that moves no byte for this long fails.
  std::chrono::seconds stallTimeout{15};
  std::uint64_t maxBytes = 16u << 20;
};

struct DownloadResult {
  bool ok = false;
  bool cancelled = false;
  /// 0 when no answer came.
  long httpStatus = 0;
  std::uint64_t bytes = 0;
  std::string error;
};

class Downloader {
 public:
  using Progress = std::function<void(std::uint64_t received, std::uint64_t total)>;
  using Done = std::function<void(const DownloadResult&)>;

  /// Files land in folder; an empty folder refuses every download.
  explicit Downloader(std::filesystem::path folder, DownloadLimits limits = {});
  ~Downloader();
  Downloader(const Downloader&) = delete;
  Downloader& operator=(const Downloader&) = delete;

  /// Starts fetching url (http or https) into the plain file name; the file is
  /// replaced only when the whole body arrived with a success status. False
  /// when a transfer is already running or the url or name is refused.
  bool Start(const std::string& url, const std::string& fileName, Progress progress, Done done);
  /// Ends the running transfer; its completion still arrives, cancelled.
  void Cancel();
  /// True from Start until its completion has been delivered.
  bool Busy() const { return busy_; }
  /// Main thread, once a frame: delivers queued progress and completion.
  void Poll();

  /// The worker's state (defined in the source).
  struct Transfer;

 private:
  void Run(Transfer& t);

  std::filesystem::path folder_;
  DownloadLimits limits_;
  bool busy_ = false;
  std::unique_ptr<Transfer> transfer_;
  std::thread worker_;
};

}  // namespace eng
