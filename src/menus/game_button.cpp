/*
 * Shows the button's object only on a listed platform and opens the link stored at that platform's
 * position.
 */
#include "menus/game_button.h"

#include "engine/platform/services.h"

#include <algorithm>

namespace plovik {
namespace {

int RunningPlatform() {
  const auto& sys = eng::Services::Get().system;
  // Without a system service the game counts as running on desktop Linux.
  return static_cast<int>(sys ? sys->Platform() : eng::RuntimePlatform::LinuxDesktop);
}

}  // namespace

void GameButton::OnCreate() {
  const bool listed = std::ranges::find(platforms, RunningPlatform()) != platforms.end();
  GetObject().SetActive(listed);
}

void GameButton::ShowStoreEntry() {
  const auto it = std::ranges::find(platforms, RunningPlatform());
  if (it == platforms.end()) return;
  const auto i = static_cast<std::size_t>(it - platforms.begin());
  // The link list may be shorter than the platform list: the third platform with two links opens
  // nothing.
  if (i >= links.size() || links[i].empty()) return;
  if (auto& opener = eng::Services::Get().links) opener->Open(links[i]);
}

}  // namespace plovik
