/*
 * Keeps named files in one folder and replaces them whole. Files turns a plain name into a path
 * and refuses the rest; writes then go through WriteFileAtomically, which fills a temporary
 * neighbour, syncs it, renames it over the target and syncs the folder. Whether the folder can be
 * used is settled once, in the constructor, and the reading, writing and listing calls consult
 * that result. Errors come back as false, nullopt or an empty list.
 */
#include "engine/storage/files.h"

#include "engine/platform/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>

namespace eng {
namespace fs = std::filesystem;
namespace {

// Guards writeHook. It is held during the write itself, so a hook cannot be swapped in mid-call,
// and a hook must not call SetWriteHookForTests, which would deadlock.
std::mutex hookMutex;
std::function<long(int, const void*, std::size_t)> writeHook;

long WriteSome(int fd, const void* data, std::size_t size) {
  std::lock_guard lock(hookMutex);
  if (writeHook) return writeHook(fd, data, size);
  return ::write(fd, data, size);
}

// write may take only part of the data, so the loop continues from done. An interrupted call is
// retried, while a result of 0 counts as failure, since retrying it could loop for ever. Empty
// data succeeds without a write.
bool WriteAll(int fd, std::span<const std::uint8_t> data) {
  std::size_t done = 0;
  while (done < data.size()) {
    long n = WriteSome(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A rename changes the folder, not the file, so the folder needs its own fsync to survive a power
// loss. A bare file name has an empty parent, which means the current directory.
bool SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// The temporary file sits beside its target because rename is atomic only within one file system:
// "a/save" gives "a/.tmp.save". The name depends on the path alone, so two writers of one path
// must not overlap.
fs::path TempPathFor(const fs::path& path) {
  return path.parent_path() / (std::string(kTempPrefix) + path.filename().string());
}

bool WriteTemp(const fs::path& temp, std::span<const std::uint8_t> data) {
  // O_TRUNC clears whatever an interrupted earlier write left under this name.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
  // close stands first so that the descriptor is released even after a failed write; its own error
  // also counts as failure.
  ok = (::close(fd) == 0) && ok;
  return ok;
}

// A full disk still counts as writable: the files already there must be
// read, and each later write fails on its own and keeps the old file.
bool ProbeWritable(const fs::path& folder) {
  const std::uint8_t probe[] = {'o', 'k'};
  fs::path file = folder / (std::string(kTempPrefix) + "probe");
  errno = 0;
  bool ok = WriteTemp(file, probe);
  // errno is read here, before the removal below can overwrite it. It was set to 0 above so that
  // an old value cannot pass for a full disk.
  const bool full = errno == ENOSPC || errno == EDQUOT;
  std::error_code ec;
  fs::remove(file, ec);
  return ok || full;
}

// Length of the valid UTF-8 sequence at s[i], or 0.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i) {
  auto c = static_cast<unsigned char>(s[i]);
  std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || i + len > s.size()) return 0;
  // The mask keeps the lead byte's payload bits. For E2 82 AC, len is 3 and the mask 0x0F, leaving
  // 2; the two following bytes extend that to 0x82 and then 0x20AC, the euro sign.
  std::uint32_t cp = len == 1 ? c : c & (0x7F >> len);
  for (std::size_t k = 1; k < len; ++k) {
    auto cc = static_cast<unsigned char>(s[i + k]);
    if ((cc & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (cc & 0x3F);
  }
  static constexpr std::uint32_t kMinForLength[] = {0, 0, 0x80, 0x800, 0x10000};
  // Refuses overlong forms, values past the Unicode range and surrogates. C0 80 decodes to 0,
  // below the minimum of 0x80 for two bytes, and so counts as invalid.
  if (cp < kMinForLength[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

}  // namespace

void SetWriteHookForTests(std::function<long(int, const void*, std::size_t)> hook) {
  std::lock_guard lock(hookMutex);
  writeHook = std::move(hook);
}

bool WriteFileAtomically(const fs::path& path, std::span<const std::uint8_t> data) {
  fs::path temp = TempPathFor(path);
  if (!WriteTemp(temp, data) || ::rename(temp.c_str(), path.c_str()) != 0) {
    std::error_code ec;
    fs::remove(temp, ec);
    return false;
  }
  return SyncFolder(path.parent_path());
}

std::string SanitizeUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    std::size_t len = Utf8SequenceLength(bytes, i);
    if (len == 0) {
      out += "\xEF\xBF\xBD";
      // Moves on by a single byte, so valid text right after a broken sequence survives; a cut-off
      // sequence of two bytes yields two replacement characters.
      ++i;
      continue;
    }
    out.append(bytes.substr(i, len));
    i += len;
  }
  return out;
}

fs::path Files::DefaultFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "plovik";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : ".") / ".local" / "share" / "plovik";
}

Files::Files(fs::path folder) : folder_(std::move(folder)) {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  // The empty check comes first: probing an empty folder would write into the current directory.
  // The error from create_directories is not examined, because these tests decide.
  usable_ = !folder_.empty() && fs::is_directory(folder_, ec) && ProbeWritable(folder_);
  if (!usable_) LogLine("Data folder " + folder_.string() + " cannot be created or written; nothing will be saved");
}

bool Files::IsPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The explicit length 3 brings the NUL into the set; without it the literal would end before
  // that character.
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

fs::path Files::PathOf(std::string_view name) const {
  if (!IsPlainName(name)) return {};
  return folder_ / fs::path(std::string(name));
}

bool Files::Exists(std::string_view name) const {
  std::error_code ec;
  fs::path p = PathOf(name);
  return usable_ && !p.empty() && fs::is_regular_file(p, ec);
}

std::optional<std::vector<std::uint8_t>> Files::ReadBytes(std::string_view name) const {
  if (!Exists(name)) return std::nullopt;
  std::ifstream in(PathOf(name), std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::optional<std::string> Files::ReadText(std::string_view name) const {
  auto bytes = ReadBytes(name);
  if (!bytes) return std::nullopt;
  return SanitizeUtf8(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

bool Files::WriteBytes(std::string_view name, std::span<const std::uint8_t> bytes) {
  fs::path p = PathOf(name);
  if (!usable_ || p.empty()) return false;
  return WriteFileAtomically(p, bytes);
}

bool Files::WriteText(std::string_view name, std::string_view text) {
  return WriteBytes(name, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool Files::Delete(std::string_view name) {
  fs::path p = PathOf(name);
  if (!usable_ || p.empty()) return false;
  std::error_code ec;
  // Removing a missing file sets no error, which is why it reports success.
  fs::remove(p, ec);
  return !ec;
}

std::vector<std::string> Files::List() const {
  std::vector<std::string> names;
  std::error_code ec;
  if (!usable_) return names;
  for (const auto& entry : fs::directory_iterator(folder_, ec)) {
    std::string name = entry.path().filename().string();
    if (entry.is_regular_file(ec) && !name.starts_with(kTempPrefix)) names.push_back(std::move(name));
  }
  // Directory iteration has no defined order, so sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace eng
