/*
 * Finds the shipped data folder once, on first use, and joins relative names onto it. SetAssetRoot
 * overwrites the same static, so it only changes later lookups.
 */
#include "engine/platform/assets.h"

#include <cstdlib>
#include <system_error>

namespace eng {
namespace {

std::filesystem::path FindRoot() {
  if (const char* env = std::getenv("PLOVIK_ASSETS"); env && *env) return env;
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // A program at /opt/p/bin/plovik tries /opt/p/bin/share/plovik, then /opt/p/share/plovik, and
    // so on up; the filesystem root itself is not tried.
    for (auto dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
      const auto candidate = dir / "share" / "plovik";
      if (std::filesystem::is_directory(candidate, ec)) return candidate;
    }
  }
  return std::filesystem::path("share") / "plovik";
}

std::filesystem::path& Root() {
  static std::filesystem::path root = FindRoot();
  return root;
}

}  // namespace

const std::filesystem::path& AssetRoot() { return Root(); }

std::filesystem::path AssetPath(std::string_view relative) { return Root() / std::filesystem::path(relative); }

void SetAssetRoot(std::filesystem::path root) { Root() = std::move(root); }

}  // namespace eng
