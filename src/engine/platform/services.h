#pragma once
// The platform's services behind small interfaces. The app installs the
// desktop implementations; tests install their own.

#include "engine/storage/culture.h"
#include "engine/storage/files.h"
#include "engine/storage/settings_store.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace eng {

enum class RuntimePlatform { LinuxDesktop, Android, IPhone };
enum class Reachability { None, Carrier, Lan };

/// Running platform, network, clock, culture, product name and quitting.
class SystemInfo {
 public:
  virtual ~SystemInfo() = default;
  virtual RuntimePlatform Platform() const = 0;
  virtual Reachability Network() const = 0;
  /// Local wall-clock date and time.
  virtual DateTime Now() const = 0;
  virtual Culture DeviceCulture() const = 0;
  virtual std::string ProductName() const = 0;
  void RequestQuit() { quitRequested_ = true; }
  /// Withdraws a quit request (the driver's monkey keeps the game running).
  void ClearQuitRequest() { quitRequested_ = false; }
  bool QuitRequested() const { return quitRequested_; }

 private:
  bool quitRequested_ = false;
};

class DesktopSystemInfo : public SystemInfo {
 public:
  explicit DesktopSystemInfo(std::string productName) : productName_(std::move(productName)) {}
  /// From now on the wall clock starts at `start` and advances with the game's
  /// unscaled time, so that a scripted run sees the same dates every time.
  void FixClock(DateTime start) { fixedStart_ = start; }
  RuntimePlatform Platform() const override { return RuntimePlatform::LinuxDesktop; }
  /// Lan while a non-loopback interface is up with an address, else None.
  Reachability Network() const override;
  DateTime Now() const override;
  Culture DeviceCulture() const override { return Culture::FromEnvironment(); }
  std::string ProductName() const override { return productName_; }

 private:
  std::string productName_;
  std::optional<DateTime> fixedStart_;
};

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  /// False when the link is empty, its scheme is not allowed, or it could not be handed on.
  virtual bool Open(const std::string& url) = 0;
};

/// Hands an allowed link to a desktop program as its one argument; no shell.
class DesktopLinkOpener : public LinkOpener {
 public:
  explicit DesktopLinkOpener(std::vector<std::string> schemes = {"http", "https", "mailto", "market"},
                             std::string program = "xdg-open");
  bool Open(const std::string& url) override;
  bool Allowed(const std::string& url) const;

 private:
  std::vector<std::string> schemes_;
  std::string program_;
};

using AnalyticsValue = std::variant<int, float, std::string>;

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void CustomEvent(const std::string& name, const std::map<std::string, AnalyticsValue>& values) = 0;
};

/// Sends nothing, logs nothing; keeps the events for tests.
class RecordingAnalytics : public Analytics {
 public:
  struct Event {
    std::string name;
    std::map<std::string, AnalyticsValue> values;
  };
  void CustomEvent(const std::string& name, const std::map<std::string, AnalyticsValue>& values) override {
    events.push_back({name, values});
  }
  std::vector<Event> events;
};

/// Callbacks posted from any thread, run on the main thread by Poll().
class MainThreadQueue {
 public:
  void Post(std::function<void()> fn);
  void Poll();

 private:
  std::mutex mutex_;
  std::deque<std::function<void()>> queue_;
};

/// A mobile-ads service: interstitial and rewarded ads.
class MobileAds {
 public:
  enum class Kind { Interstitial, Rewarded };
  enum class EventType { Loaded, FailedToLoad, Opened, Closed, Rewarded };
  struct Event {
    Kind kind;
    EventType type;
    std::string detail;
  };
  virtual ~MobileAds() = default;
  virtual bool Available() const = 0;
  virtual void Initialize(const std::string& appId) = 0;
  virtual void Request(Kind kind, const std::string& adUnitId) = 0;
  virtual bool IsLoaded(Kind kind) const = 0;
  virtual void Show(Kind kind) = 0;
  /// Events reach the listener only from Poll(), on the main thread.
  void SetListener(std::function<void(const Event&)> listener) { listener_ = std::move(listener); }
  void Poll() { queue_.Poll(); }

 protected:
  /// Safe from any thread.
  void PostEvent(Event e);

 private:
  std::function<void(const Event&)> listener_;
  MainThreadQueue queue_;
};

/// A placement-based ad service: is a placement ready, show it with a result.
class PlacementAds {
 public:
  enum class ShowResult { Finished, Skipped, Failed };
  virtual ~PlacementAds() = default;
  virtual bool Available() const = 0;
  virtual void Initialize(const std::string& gameId) = 0;
  virtual bool IsReady(const std::string& placement) const = 0;
  /// The result reaches done only from Poll(), on the main thread.
  virtual void Show(const std::string& placement, std::function<void(ShowResult)> done) = 0;
  void Poll() { queue_.Poll(); }

 protected:
  MainThreadQueue queue_;
};

/// The desktop has no ad provider: nothing loads, nothing calls back.
class NoMobileAds : public MobileAds {
 public:
  bool Available() const override { return false; }
  void Initialize(const std::string&) override {}
  void Request(Kind, const std::string&) override {}
  bool IsLoaded(Kind) const override { return false; }
  void Show(Kind) override {}
};

class NoPlacementAds : public PlacementAds {
 public:
  bool Available() const override { return false; }
  void Initialize(const std::string&) override {}
  bool IsReady(const std::string&) const override { return false; }
  void Show(const std::string&, std::function<void(ShowResult)>) override {}
};

/// Where the app installs the real services and tests their stand-ins.
struct Services {
  static Services& Get();
  /// Installs the desktop implementations.
  void InstallDesktop(const std::string& productName);
  /// Delivers queued ad callbacks; once a frame on the main thread.
  void Poll();

  std::unique_ptr<SystemInfo> system;
  std::unique_ptr<LinkOpener> links;
  std::unique_ptr<Analytics> analytics;
  std::unique_ptr<MobileAds> mobileAds;
  std::unique_ptr<PlacementAds> placementAds;
  /// The player's settings and data folder (the app installs them at start).
  std::unique_ptr<SettingsStore> settings;
  std::unique_ptr<Files> files;
};

/// Installs a SIGTERM handler that only wakes a watcher thread; the watcher
/// runs onTerminate (flush the settings); the app then sees
/// TerminationRequested() and quits.
void InstallTerminationHandler(std::function<void()> onTerminate);
/// True once SIGTERM arrived.
bool TerminationRequested();

}  // namespace eng
