/*
 * Keeps a provider's entry in the ad manager's list; both calls do nothing without a manager.
 */
#include "ads/ad_provider.h"

#include "ads/ad_manager.h"

#include <algorithm>

namespace plovik {

void AdProvider::Register_() {
  if (!AdManager::am) return;
  auto& list = AdManager::am->provider;
  eng::Ref<AdProvider> self(this);
  // A second entry would make the manager count and draw this provider twice.
  if (std::find(list.begin(), list.end(), self) == list.end()) list.push_back(self);
}

void AdProvider::Unregister_() {
  if (!AdManager::am) return;
  auto& list = AdManager::am->provider;
  // Also sweeps out references that have become empty.
  std::erase_if(list, [this](const eng::Ref<AdProvider>& p) { return !p || p.Get() == this; });
  if (AdManager::am->currentProvider.Get() == this) AdManager::am->currentProvider.Reset();
}

eng::RuntimePlatform AdProvider::RunningPlatform_() {
  if (const auto& sys = eng::Services::Get().system) return sys->Platform();
  // Without a system service, Android-only providers see a desktop and remove themselves.
  return eng::RuntimePlatform::LinuxDesktop;
}

}  // namespace plovik
