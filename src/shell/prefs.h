#pragma once
// The application-wide player settings and data folder: the ones the
// application installed in the services, unless tests install their own here. Also the few device services the shell
// reads (clock, culture, analytics), with quiet fallbacks when none is installed.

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
  /// The store installed here, else the application's, else an in-memory one.
  static eng::SettingsStore& Store();
  /// The folder installed here, else the application's; null when there is none.
  static eng::Files* Data();

  /// The current graphics quality level (0 low, 1 high).
  static int QualityLevel();
  static void SetQualityLevel(int level);
};

/// The device's local date and time; the host clock when no service is installed.
eng::DateTime DeviceNow();
/// The device's culture; en-US when no service is installed.
eng::Culture DeviceCulture();
/// Mean best stars ("lr_N") of the unbroken run of rated levels from level 1;
/// 0 when level 1 has none.
float MeanBestStars();
/// One analytics event with one value; nothing when no service is installed.
void SendAnalytics(const std::string& name, const std::string& key, int value);
void SendAnalytics(const std::string& name, const std::string& key, const std::string& value);

}  // namespace plovik
