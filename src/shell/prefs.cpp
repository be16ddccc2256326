/*
 * Finds the settings, files and device services for the rest of the shell. Store and Data look
 * first at what Install set, then at the engine's services, and do so on each call, so a new
 * Install takes effect at once. The free functions use the same services and fall back to a
 * default or do nothing.
 */
#include "shell/prefs.h"

#include "engine/platform/services.h"
#include "engine/storage/settings_store.h"

namespace plovik {
namespace {

eng::SettingsStore* installedStore = nullptr;
eng::Files* installedFiles = nullptr;
// Held in memory only; setting it writes nothing to the store.
int qualityLevel = 1;

// Built on first use and then shared, so values set through it last until the program ends.
eng::SettingsStore& MemoryStore() {
  static eng::SettingsStore store{std::filesystem::path{}};
  return store;
}

}  // namespace

void Prefs::Install(eng::SettingsStore* store, eng::Files* files) {
  installedStore = store;
  installedFiles = files;
}

eng::SettingsStore& Prefs::Store() {
  if (installedStore) return *installedStore;
  if (const auto& s = eng::Services::Get().settings) return *s;
  return MemoryStore();
}

eng::Files* Prefs::Data() { return installedFiles ? installedFiles : eng::Services::Get().files.get(); }

int Prefs::QualityLevel() { return qualityLevel; }

void Prefs::SetQualityLevel(int level) { qualityLevel = level; }

eng::DateTime DeviceNow() {
  if (const auto& sys = eng::Services::Get().system) return sys->Now();
  return eng::DesktopSystemInfo("").Now();
}

float MeanBestStars() {
  const auto& store = Prefs::Store();
  int sum = 0;
  int levels = 0;
  for (int level = 1;; ++level) {
    const int best = store.GetInt("lr_" + std::to_string(level), -1);
    // A stored 0 counts as a rated level; a missing entry ends the run. Stars 3, 2, none, 1 give 5
    // / 2 = 2.5, and level 4 is ignored.
    if (best < 0) break;
    sum += best;
    ++levels;
  }
  return levels == 0 ? 0.0f : static_cast<float>(sum) / static_cast<float>(levels);
}

eng::Culture DeviceCulture() {
  if (const auto& sys = eng::Services::Get().system) return sys->DeviceCulture();
  return eng::Culture::EnUs();
}

void SendAnalytics(const std::string& name, const std::string& key, int value) {
  if (const auto& a = eng::Services::Get().analytics) a->CustomEvent(name, {{key, value}});
}

void SendAnalytics(const std::string& name, const std::string& key, const std::string& value) {
  if (const auto& a = eng::Services::Get().analytics) a->CustomEvent(name, {{key, value}});
}

}  // namespace plovik
