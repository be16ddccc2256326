/*
 * Holds typed settings in a map and mirrors them to a JSON file. Setters change the map and call
 * Changed, which sets a deadline; the autosave thread sleeps until then and calls WriteSnapshot,
 * as Save and FlushNow do on their caller's thread. Two mutexes divide the work: mutex_ guards the
 * map and counters for short moments, and writeMutex_ covers a whole write. They are taken in the
 * order writeMutex_, mutex_, so WriteSnapshot must be called without mutex_ held.
 */
#include "engine/storage/settings_store.h"

#include "engine/platform/log.h"
#include "engine/storage/files.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

namespace eng {
namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

constexpr std::string_view kIntKey = "int";
constexpr std::string_view kFloatKey = "float";
constexpr std::string_view kStringKey = "string";

// One stored entry is {"int": 3}, {"float": 0.5} or {"string": "text"}; a
// damaged entry yields nothing and costs only itself.
std::optional<SettingsStore::Value> DecodeValue(const Json& entry) {
  // Exactly one member is required, which also makes the begin() below valid to read.
  if (!entry.is_object() || entry.size() != 1) return std::nullopt;
  const auto it = entry.begin();
  const std::string& type = it.key();
  const Json& v = it.value();
  if (type == kIntKey && v.is_number_integer()) {
    auto n = v.get<std::int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(n);
  }
  // is_number accepts whole numbers too, so {"float": 3} reads as 3.0, whereas {"int": 3.0} is
  // refused above.
  if (type == kFloatKey && v.is_number()) {
    double d = v.get<double>();
    // A double such as 1e300 does not fit a float, and converting it would be undefined, so the
    // entry is dropped.
    if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(d);
  }
  if (type == kStringKey && v.is_string()) return v.get<std::string>();
  return std::nullopt;
}

// The type name is stored with the value because JSON alone would not keep an int 1 and a float 1
// apart. Exactly one branch applies, giving the single member that DecodeValue demands.
Json EncodeValue(const SettingsStore::Value& value) {
  Json entry = Json::object();
  if (auto* i = std::get_if<int>(&value)) entry[std::string(kIntKey)] = *i;
  if (auto* f = std::get_if<float>(&value)) entry[std::string(kFloatKey)] = *f;
  if (auto* s = std::get_if<std::string>(&value)) entry[std::string(kStringKey)] = *s;
  return entry;
}

// Counts up to the first unused name, so earlier set-aside files are kept: with "x.unreadable-1"
// present, the result is "x.unreadable-2".
fs::path FreeAsideName(const fs::path& file) {
  for (int n = 1;; ++n) {
    fs::path candidate = file;
    candidate += ".unreadable-" + std::to_string(n);
    std::error_code ec;
    if (!fs::exists(candidate, ec)) return candidate;
  }
}

}  // namespace

SettingsStore::SettingsStore(fs::path file, std::chrono::milliseconds autosaveDelay)
    : file_(std::move(file)), delay_(autosaveDelay) {
  // Loading finishes before the thread starts, which is why Load and SetAside touch the members
  // without a lock.
  Load();
  autosave_ = std::thread([this] { AutosaveLoop(); });
}

SettingsStore::~SettingsStore() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex so that the loop cannot miss it between testing its condition and going
    // to sleep.
    stopping_ = true;
  }
  wake_.notify_all();
  autosave_.join();
  // Runs after the join, when the autosave thread can no longer write, and catches changes whose
  // deadline had not come.
  FlushNow();
}

void SettingsStore::Load() {
  std::error_code ec;
  if (file_.empty() || !fs::exists(file_, ec)) return;
  std::ifstream in(file_, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // With exceptions turned off, malformed text gives a discarded value, which is not an object. An
  // empty file takes the same path and is set aside.
  Json root = Json::parse(text, nullptr, false);
  if (in.bad()) root = Json::value_t::discarded;
  if (!root.is_object()) {
    SetAside();
    return;
  }
  // Filling the map directly, without Changed, keeps a plain load from causing a write. A skipped
  // entry disappears from the file at the next write.
  for (const auto& [key, entry] : root.items())
    if (auto value = DecodeValue(entry)) values_.emplace(key, std::move(*value));
}

void SettingsStore::SetAside() {
  fs::path aside = FreeAsideName(file_);
  std::error_code ec;
  fs::rename(file_, aside, ec);
  if (ec) {
    LogLine("Settings file " + file_.string() + " is unreadable and cannot be moved aside; settings stay in memory");
    // An empty path makes WriteSnapshot stop before it touches the disk, so the file that could
    // not be moved is not overwritten.
    file_.clear();
    return;
  }
  LogLine("Settings file " + file_.string() + " is unreadable; kept as " + aside.string() + ", starting with defaults");
}

int SettingsStore::GetInt(std::string_view key, int fallback) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : fallback;
}

float SettingsStore::GetFloat(std::string_view key, float fallback) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : fallback;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(fallback);
  const std::string* v = std::get_if<std::string>(&it->second);
  // Returned as a copy, since another thread may change the entry once the lock is gone.
  return v ? *v : std::string(fallback);
}

void SettingsStore::SetInt(std::string_view key, int value) {
  std::lock_guard lock(mutex_);
  values_.insert_or_assign(SanitizeUtf8(key), value);
  Changed();
}

void SettingsStore::SetFloat(std::string_view key, float value) {
  // JSON has no form for NaN or infinity; such a value would be written as null and lost on the
  // next load.
  if (!std::isfinite(value)) return;
  std::lock_guard lock(mutex_);
  values_.insert_or_assign(SanitizeUtf8(key), value);
  Changed();
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
  std::lock_guard lock(mutex_);
  // The file is JSON, which holds only UTF-8: what is kept is what is written.
  values_.insert_or_assign(SanitizeUtf8(key), SanitizeUtf8(value));
  Changed();
}

bool SettingsStore::HasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return values_.find(key) != values_.end();
}

void SettingsStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  Changed();
}

void SettingsStore::DeleteAll() {
  std::lock_guard lock(mutex_);
  values_.clear();
  Changed();
}

// Called with mutex_ held. The first change after a write sets the deadline,
// so a stream of changes cannot postpone the autosave for ever.
void SettingsStore::Changed() {
  ++changeCount_;
  // Keeps the first deadline: with a delay of 1000 ms, changes at 0, 300 and 900 ms lead to one
  // write at about 1000 ms.
  if (pending_) return;
  pending_ = true;
  due_ = std::chrono::steady_clock::now() + delay_;
  wake_.notify_all();
}

bool SettingsStore::Save() { return WriteSnapshot(); }

bool SettingsStore::FlushNow() {
  {
    std::lock_guard lock(mutex_);
    // The lock ends with this block because WriteSnapshot takes the same mutex, which is not
    // recursive.
    if (changeCount_ == savedCount_) return true;
  }
  return WriteSnapshot();
}

std::uint64_t SettingsStore::WriteCount() const {
  std::lock_guard lock(mutex_);
  return writes_;
}

bool SettingsStore::WriteSnapshot() {
  // Held to the end, so that writers neither share the temporary file nor let an older snapshot
  // replace a newer one.
  std::lock_guard writing(writeMutex_);
  Json root = Json::object();
  std::uint64_t snapshotCount = 0;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [key, value] : values_) root[key] = EncodeValue(value);
    // Remembers which changes the snapshot contains. If it is 5 and a setter raises changeCount_
    // to 6 during the write, savedCount_ becomes 5 and FlushNow still sees work to do.
    snapshotCount = changeCount_;
    // Cleared even when there is no file or the write fails; otherwise the autosave loop would
    // find its deadline past and spin. A change made during the write sets a new deadline.
    pending_ = false;
  }
  if (file_.empty()) return false;
  std::string text = root.dump(1);
  bool ok = WriteFileAtomically(file_, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  std::lock_guard lock(mutex_);
  if (ok) {
    savedCount_ = std::max(savedCount_, snapshotCount);
    ++writes_;
  } else if (!warnedFailure_) {
    // Only the first failure is logged. savedCount_ stays behind, so a later FlushNow tries again.
    warnedFailure_ = true;
    LogLine("Settings could not be written to " + file_.string() + "; they are kept in memory");
  }
  return ok;
}

void SettingsStore::AutosaveLoop() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (!pending_) {
      wake_.wait(lock, [this] { return stopping_ || pending_; });
      continue;
    }
    // True means the store is stopping; the destructor then does the last write. False means the
    // deadline has passed.
    if (wake_.wait_until(lock, due_, [this] { return stopping_; })) break;
    // A Save during the wait may already have written everything.
    if (!pending_) continue;
    lock.unlock();
    WriteSnapshot();
    lock.lock();
  }
}

}  // namespace eng
