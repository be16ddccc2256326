#pragma once
// The application-wide player settings and data folder. The application owns
// both and installs them here at start; tests install stores on a temporary
// folder. Also the few device services the shell reads (clock, culture,
// analytics), with quiet fallbacks when none is installed.

#include "engine/storage/culture.h"

#include <string>

namespace eng {
class SettingsStore;
class Files;
}  // namespace eng

namespace plovik {

class Prefs {
 public:
  /// Either may be null. The caller keeps both alive until it installs others.
  static void Install(eng::SettingsStore* store, eng::Files* files);
  /// The installed store, or an in-memory one when nothing is installed.
  static eng::SettingsStore& Store();
  /// The installed data folder; null when none is installed.
  static eng::Files* Data();

  /// The current graphics quality level (0 low, 1 high).
  static int QualityLevel();
  static void SetQualityLevel(int level);
};

/// The device's local date and time; the host clock when no service is installed.
eng::DateTime DeviceNow();
/// The device's culture; en-US when no service is installed.
eng::Culture DeviceCulture();
/// One analytics event with one value; nothing when no service is installed.
void SendAnalytics(const std::string& name, const std::string& key, int value);
void SendAnalytics(const std::string& name, const std::string& key, const std::string& value);

}  // namespace plovik
