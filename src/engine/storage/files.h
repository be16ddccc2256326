#pragma once
// Files in the player's data folder. Names are plain file names inside the
// folder; anything that would reach outside it is refused. Every write goes
// to a temporary file that is synced and then renamed over the old one.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// Writes data to path through a synced temporary file and a rename, then
/// syncs the folder. On any failure the old file is left as it was.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> data);

/// Replaces the write(2) used by WriteFileAtomically (tests inject faults);
/// an empty function restores it.
void SetWriteHookForTests(std::function<long(int fd, const void* data, std::size_t size)> hook);

/// Prefix of temporary files; List() never shows them.
inline constexpr std::string_view kTempPrefix = ".tmp.";

class Files {
 public:
  /// $XDG_DATA_HOME/plovik, else ~/.local/share/plovik.
  static std::filesystem::path DefaultFolder();
  /// Creates the folder if needed. When it cannot be created or written, one
  /// line is logged and every call fails quietly (reads find nothing).
  explicit Files(std::filesystem::path folder);

  bool Usable() const { return usable_; }
  const std::filesystem::path& Folder() const { return folder_; }
  /// A plain file name: not empty, not "." or "..", no separators, no NUL.
  static bool IsPlainName(std::string_view name);
  /// Full path of a name, or empty when the name is refused.
  std::filesystem::path PathOf(std::string_view name) const;

  bool Exists(std::string_view name) const;
  /// UTF-8 text; invalid sequences read as U+FFFD.
  std::optional<std::string> ReadText(std::string_view name) const;
  std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view name) const;
  bool WriteText(std::string_view name, std::string_view text);
  bool WriteBytes(std::string_view name, std::span<const std::uint8_t> bytes);
  /// False when the file could not be removed (a missing file counts as removed).
  bool Delete(std::string_view name);
  /// Names of the regular files in the folder, sorted.
  std::vector<std::string> List() const;

 private:
  std::filesystem::path folder_;
  bool usable_ = false;
};

/// Replaces each invalid UTF-8 sequence with U+FFFD.
std::string SanitizeUtf8(std::string_view bytes);

}  // namespace eng
