#pragma once
// Where the game's shipped data lives: $PLOVIK_ASSETS, else share/plovik next
// to the program's folder (both in the build tree and when installed).

#include <filesystem>
#include <string_view>

namespace eng {

const std::filesystem::path& AssetRoot();
/// Path of a shipped file, e.g. AssetPath("fonts/ComicNeue-Regular.otf").
std::filesystem::path AssetPath(std::string_view relative);
/// Overrides the root (tests).
void SetAssetRoot(std::filesystem::path root);

}  // namespace eng
