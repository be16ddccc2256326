#pragma once
// The player's typed key-value settings. Changes live in memory at once and
// reach the file by an explicit Save(), by the autosave shortly after any
// change (on a background thread, off the frame), and by FlushNow() on quit,
// window close and termination.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <variant>

namespace eng {

class SettingsStore {
 public:
  using Value = std::variant<int, float, std::string>;
  static constexpr std::chrono::milliseconds kAutosaveDelay{1000};

  /// Reads file; an empty path keeps everything in memory. An unreadable file
  /// is moved aside (never overwritten) and the store starts empty.
  explicit SettingsStore(std::filesystem::path file, std::chrono::milliseconds autosaveDelay = kAutosaveDelay);
  /// Stops the autosave and flushes pending changes.
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  /// A key stored with another type reads as the fallback.
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  /// Keys and text are kept as UTF-8: an invalid sequence becomes U+FFFD.
  void SetInt(std::string_view key, int value);
  /// Non-finite values are refused.
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  /// Writes now on the calling thread; false when the file could not be written.
  bool Save();
  /// Writes only if something changed since the last write.
  bool FlushNow();
  /// Number of completed writes to the file (tests watch the autosave).
  std::uint64_t WriteCount() const;
  const std::filesystem::path& File() const { return file_; }

 private:
  void Load();
  void SetAside();
  void Changed();
  bool WriteSnapshot();
  void AutosaveLoop();

  std::filesystem::path file_;
  std::chrono::milliseconds delay_;
  mutable std::mutex mutex_;
  std::mutex writeMutex_;
  std::condition_variable wake_;
  std::map<std::string, Value, std::less<>> values_;
  std::uint64_t changeCount_ = 0;
  std::uint64_t savedCount_ = 0;
  std::uint64_t writes_ = 0;
  bool pending_ = false;
  bool stopping_ = false;
  bool warnedFailure_ = false;
  std::chrono::steady_clock::time_point due_;
  std::thread autosave_;
};

}  // namespace eng
