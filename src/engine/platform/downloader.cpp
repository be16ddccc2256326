/*
 * Fetches one URL at a time with libcurl on a worker thread and hands the outcome back to the
 * thread that calls Poll. Start fills a Transfer and launches Run, which writes the body to a
 * temporary file and renames it over the target on success. The worker leaves progress and the
 * final result in the Transfer under its mutex, and Poll takes them out and runs the callbacks.
 * The Transfer outlives its worker, because Start and the destructor both join before letting it
 * go.
 */
#include "engine/platform/downloader.h"

#include "engine/storage/files.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

namespace eng {
namespace fs = std::filesystem;

namespace {

constexpr long kStallMinBytesPerSecond = 1;
constexpr long kMaxRedirects = 5;

void InitCurlOnce() {
  // The static runs curl's global setup once per process, from the first constructor and so before
  // any worker uses curl.
  static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
  (void)done;
}

bool IsHttpUrl(const std::string& url) { return url.starts_with("http://") || url.starts_with("https://"); }

}  // namespace

struct Downloader::Transfer {
  std::string url;
  fs::path target;
  fs::path temp;
  Progress progress;
  Done done;
  std::atomic<bool> cancel{false};
  std::FILE* file = nullptr;
  std::uint64_t received = 0;
  std::uint64_t maxBytes = 0;
  bool tooLarge = false;

  std::mutex mutex;  // guards the fields below, shared with Poll()
  std::optional<std::pair<std::uint64_t, std::uint64_t>> pendingProgress;
  std::optional<DownloadResult> result;
};

namespace {

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Downloader::Transfer*>(user);
  size_t n = size * count;
  // Catches a body whose length was not announced in advance. With maxBytes 16777216 and 16777000
  // received, a chunk of 216 still fits and one of 217 does not. Returning 0 makes curl abort with
  // a write error, and tooLarge keeps the real reason.
  if (t.received + n > t.maxBytes) {
    t.tooLarge = true;
    return 0;
  }
  t.received += n;
  return std::fwrite(data, 1, n, t.file);
}

int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
  auto& t = *static_cast<Downloader::Transfer*>(user);
  // A nonzero return makes curl abort, so a cancel takes effect at the next progress call rather
  // than at once.
  if (t.cancel) return 1;
  std::lock_guard lock(t.mutex);
  // Overwrites a report not yet polled, so several between two Polls collapse into the newest.
  t.pendingProgress = {static_cast<std::uint64_t>(now), static_cast<std::uint64_t>(total)};
  return 0;
}

}  // namespace

Downloader::Downloader(fs::path folder, DownloadLimits limits) : folder_(std::move(folder)), limits_(limits) {
  InitCurlOnce();
}

Downloader::~Downloader() {
  // The flag must be set before the join, or the join would wait for the whole transfer. The
  // completion callback is not run on this path.
  if (transfer_) transfer_->cancel = true;
  if (worker_.joinable()) worker_.join();
  std::error_code ec;
  if (transfer_) fs::remove(transfer_->temp, ec);
}

bool Downloader::Start(const std::string& url, const std::string& fileName, Progress progress, Done done) {
  if (busy_ || folder_.empty() || !IsHttpUrl(url) || !Files::IsPlainName(fileName)) return false;
  // A worker must be joined before its std::thread is assigned again, since assigning over a
  // joinable thread ends the program.
  if (worker_.joinable()) worker_.join();
  transfer_ = std::make_unique<Transfer>();
  transfer_->url = url;
  transfer_->target = folder_ / fileName;
  // Kept in the target's own folder so that the later rename stays within one filesystem.
  transfer_->temp = folder_ / (std::string(kTempPrefix) + "download." + fileName);
  transfer_->progress = std::move(progress);
  transfer_->done = std::move(done);
  transfer_->maxBytes = limits_.maxBytes;
  busy_ = true;
  worker_ = std::thread([this, t = transfer_.get()] { Run(*t); });
  return true;
}

void Downloader::Cancel() {
  if (transfer_) transfer_->cancel = true;
}

namespace {

void Configure(CURL* curl, Downloader::Transfer& t, const DownloadLimits& limits) {
  curl_easy_setopt(curl, CURLOPT_URL, t.url.c_str());
  // Stops curl from using signals for timeouts, which does not suit a transfer off the main
  // thread.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
  // Turns a status of 400 or more into a failure, so an error page never replaces the target.
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeout.count()));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalTimeout.count()));
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, kStallMinBytesPerSecond);
  // Counted in seconds, unlike the two millisecond timeouts above.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits.stallTimeout.count()));
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
}

void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool CloseSynced(std::FILE* file) {
  bool ok = std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
  // fclose comes first in the condition so that the file is closed even when flushing or syncing
  // failed.
  return std::fclose(file) == 0 && ok;
}

DownloadResult Perform(Downloader::Transfer& t, const DownloadLimits& limits) {
  DownloadResult r;
  CURL* curl = curl_easy_init();
  if (!curl) return {.error = "could not start a transfer"};
  Configure(curl, t, limits);
  CURLcode code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.httpStatus);
  curl_easy_cleanup(curl);
  r.bytes = t.received;
  // Read after the transfer ended, so a Cancel that arrives just after the last byte still
  // discards the file.
  r.cancelled = t.cancel;
  // The size limit is tested first because an abort from OnBody reaches here as a plain write
  // error.
  if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
    r.error = "larger than the size limit";
  else if (r.cancelled)
    r.error = "cancelled";
  else if (code != CURLE_OK)
    r.error = curl_easy_strerror(code);
  r.ok = r.error.empty();
  return r;
}

}  // namespace

void Downloader::Run(Transfer& t) {
  DownloadResult r;
  t.file = std::fopen(t.temp.c_str(), "wb");
  if (!t.file) {
    r.error = "cannot write " + t.temp.string();
  } else {
    r = Perform(t, limits_);
    // Closed on success and failure alike, and synced before the rename, so the target name never
    // points at data still waiting to be written.
    bool closed = CloseSynced(t.file);
    std::error_code ec;
    if (r.ok && !(closed && ::rename(t.temp.c_str(), t.target.c_str()) == 0))
      r = {.error = "cannot write " + t.target.string()};
    // Makes the rename itself durable; a failure here is ignored because the file is already in
    // place.
    if (r.ok) SyncFolder(t.target.parent_path());
    if (!r.ok) fs::remove(t.temp, ec);
  }
  // Publishing the result is the worker's last use of the Transfer, so the join in Poll is short.
  std::lock_guard lock(t.mutex);
  t.result = std::move(r);
}

void Downloader::Poll() {
  if (!transfer_ || !busy_) return;
  std::optional<std::pair<std::uint64_t, std::uint64_t>> progress;
  std::optional<DownloadResult> result;
  {
    std::lock_guard lock(transfer_->mutex);
    progress.swap(transfer_->pendingProgress);
    result.swap(transfer_->result);
  }
  // Callbacks run outside the lock, so the worker is not held up by them. Progress goes before
  // completion when both are waiting.
  if (progress && transfer_->progress) transfer_->progress(progress->first, progress->second);
  if (!result) return;
  worker_.join();
  busy_ = false;
  // Moved out, with busy_ already cleared, so that done may call Start, which replaces the
  // Transfer.
  Done done = std::move(transfer_->done);
  if (done) done(*result);
}

}  // namespace eng
