#pragma once
// A phone (or desktop) device, stand-in ad services that load, fail, skip and
// reward from their own threads, the player's data folder, and worlds built
// from the real ad components.

#include "ads/ad_drawer.h"
#include "ads/ad_manager.h"
#include "ads/ad_provider.h"
#include "ads/ap_android_i.h"
#include "ads/ap_android_ir.h"
#include "ads/ap_engine_i.h"
#include "ads/ap_engine_ir.h"
#include "ads/ap_in_house_b.h"
#include "ads/ap_in_house_i.h"
#include "ads/download_manager.h"
#include "ads/in_house_ad.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "engine/platform/services.h"
#include "engine/storage/files.h"
#include "engine/storage/settings_store.h"
#include "shell/accounting.h"
#include "shell/game_manager.h"
#include "shell/prefs.h"

#include "support/recording_links.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace adstest {

class FakeDevice : public eng::SystemInfo {
 public:
  eng::RuntimePlatform Platform() const override { return platform; }
  eng::Reachability Network() const override { return network; }
  eng::DateTime Now() const override { return now; }
  eng::Culture DeviceCulture() const override { return eng::Culture::EnUs(); }
  std::string ProductName() const override { return "Plovik"; }

  eng::RuntimePlatform platform = eng::RuntimePlatform::Android;
  eng::Reachability network = eng::Reachability::Lan;
  eng::DateTime now = eng::MakeDateTime(2026, 3, 10, 14, 30);
};

using testsupport::RecordingLinks;

/// Answers each request from its own thread, as a phone's ad service does.
class FakeMobileAds : public eng::MobileAds {
 public:
  ~FakeMobileAds() override { Join(); }
  bool Available() const override { return true; }
  void Initialize(const std::string& appId) override { initialisedWith = appId; }
  void Request(Kind kind, const std::string& adUnitId) override {
    requests.push_back({kind, adUnitId});
    const bool fail = failNext;
    threads_.emplace_back([this, kind, fail] {
      if (!fail) loaded_[static_cast<int>(kind)] = true;
      PostEvent({kind, fail ? EventType::FailedToLoad : EventType::Loaded, fail ? "no fill" : "ok"});
    });
  }
  bool IsLoaded(Kind kind) const override { return loaded_[static_cast<int>(kind)]; }
  void Show(Kind kind) override {
    shown.push_back(kind);
    loaded_[static_cast<int>(kind)] = false;
    PostEvent({kind, EventType::Opened, ""});
  }
  /// The player watches the ad to its end (rewarded: earns the reward) and closes it.
  void Finish(Kind kind, bool reward) {
    threads_.emplace_back([this, kind, reward] {
      if (reward) PostEvent({kind, EventType::Rewarded, ""});
      PostEvent({kind, EventType::Closed, "closed"});
    });
  }
  void Join() {
    for (auto& t : threads_)
      if (t.joinable()) t.join();
    threads_.clear();
  }
  void Unload(Kind kind) { loaded_[static_cast<int>(kind)] = false; }

  struct Req {
    Kind kind;
    std::string unit;
  };
  std::vector<Req> requests;
  std::vector<Kind> shown;
  std::string initialisedWith;
  bool failNext = false;

 private:
  std::atomic<bool> loaded_[2] = {false, false};
  std::vector<std::thread> threads_;
};

/// A whole game's stand-in device and phone ad services, for scene tests
/// that play an offer: installed before the game starts, the rewarded advert
/// loaded as a phone build loads it, and taken down after the game.
class StandInPhoneAds {
 public:
  void Install(eng::RuntimePlatform platform) {
    auto device = std::make_unique<FakeDevice>();
    device->platform = platform;
    auto& services = eng::Services::Get();
    services.system = std::move(device);
    auto ads = std::make_unique<FakeMobileAds>();
    mobile = ads.get();
    services.mobileAds = std::move(ads);
  }
  /// The game's rewarded provider asks for its advert with the identifier a
  /// phone build carries in its settings; the answer, which comes from
  /// another thread, is in before the next frame runs.
  void LoadRewarded(eng::World& world) {
    if (eng::Object* r = world.FindObject("android_rewarded"))
      if (auto* provider = r->Get<plovik::AP_Android_IR>()) {
        provider->adUnitId = "unit-r";
        provider->GetNew();
      }
    if (mobile) mobile->Join();
  }
  /// Ends the game with no answer still on its way, then removes the service.
  template <class App>
  void TearDown(std::unique_ptr<App>& app) {
    if (mobile) mobile->Join();
    app.reset();
    eng::Services::Get().mobileAds.reset();
    mobile = nullptr;
  }

  FakeMobileAds* mobile = nullptr;
};

class FakePlacementAds : public eng::PlacementAds {
 public:
  bool Available() const override { return true; }
  void Initialize(const std::string& gameId) override { initialisedWith = gameId; }
  bool IsReady(const std::string& placement) const override { return ready.count(placement) && ready.at(placement); }
  void Show(const std::string& placement, std::function<void(ShowResult)> done) override {
    shown.push_back(placement);
    ready[placement] = false;
    pending = std::move(done);
  }
  /// The player ends the showing; the result reaches the game at the next poll.
  void End(ShowResult r) {
    auto done = std::move(pending);
    queue_.Post([done, r] {
      if (done) done(r);
    });
  }
  std::map<std::string, bool> ready;
  std::vector<std::string> shown;
  std::string initialisedWith;
  std::function<void(ShowResult)> pending;
};

class AdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        std::filesystem::temp_directory_path() / ("plovik_ads_" + std::to_string(::getpid()) + "_" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    files_ = std::make_unique<eng::Files>(folder_ / "data");
    store_ = std::make_unique<eng::SettingsStore>(folder_ / "settings.txt", std::chrono::milliseconds(1));
    plovik::Prefs::Install(store_.get(), files_.get());
    auto device = std::make_unique<FakeDevice>();
    device_ = device.get();
    auto& s = eng::Services::Get();
    s.system = std::move(device);
    auto links = std::make_unique<RecordingLinks>();
    links_ = links.get();
    s.links = std::move(links);
    auto mobile = std::make_unique<FakeMobileAds>();
    mobile_ = mobile.get();
    s.mobileAds = std::move(mobile);
    auto placement = std::make_unique<FakePlacementAds>();
    placement_ = placement.get();
    s.placementAds = std::move(placement);
    eng::SetLogSink([this](std::string_view line) {
      std::lock_guard lock(logMutex_);
      log_.emplace_back(line);
    });
    eng::Clock::Get().Reset();
    world_ = std::make_unique<eng::World>();
  }
  void TearDown() override {
    mobile_->Join();
    world_.reset();
    plovik::Prefs::Install(nullptr, nullptr);
    store_.reset();
    auto& s = eng::Services::Get();
    s.system.reset();
    s.links.reset();
    s.mobileAds.reset();
    s.placementAds.reset();
    eng::SetLogSink({});
    std::filesystem::remove_all(folder_);
    eng::Clock::Get().Reset();
  }

  /// Runs frames as the app does: ad callbacks are delivered before the ticks.
  void Frames(int n, double step = 1.0 / 60) {
    for (int i = 0; i < n; ++i) {
      mobile_->Join();
      eng::Services::Get().Poll();
      eng::Clock::Get().BeginFrame(step);
      world_->RunFrame();
    }
  }
  void Seconds(double s, double step = 1.0 / 60) { Frames(static_cast<int>(s / step + 0.5), step); }

  /// The manager with every identifier set, as a build with settings would have.
  plovik::AdManager& MakeManager() {
    eng::Object& o = world_->Create("Ads");
    auto& m = o.Add<plovik::AdManager>();
    return m;
  }
  plovik::AdManager& MakeConfiguredManager() {
    eng::World::Assembly assembly(*world_);
    eng::Object& o = world_->Create("Ads");
    auto& m = o.Add<plovik::AdManager>();
    m.readAppSettings = false;
    m.networkAppId = "app";
    m.interstitialUnitId = "unit-i";
    m.rewardedUnitId = "unit-r";
    m.serviceGameId = "game";
    m.servicePlacementInterstitial = "video";
    m.servicePlacementRewarded = "rewardedVideo";
    return m;
  }
  template <class T>
  T* MakeProvider(const std::string& name) {
    eng::Object& o = world_->Create(name);
    return &o.Add<T>();
  }
  plovik::GameManager& MakeLevel() {
    eng::Object& lvl = world_->Create("Level");
    lvl.Add<plovik::Accounting>();
    return lvl.Add<plovik::GameManager>();
  }
  eng::Files& Files() { return *files_; }
  eng::SettingsStore& Store() { return *store_; }
  bool Logged(const std::string& line) {
    std::lock_guard lock(logMutex_);
    for (const auto& l : log_)
      if (l == line) return true;
    return false;
  }

  std::filesystem::path folder_;
  std::unique_ptr<eng::Files> files_;
  std::unique_ptr<eng::SettingsStore> store_;
  FakeDevice* device_ = nullptr;
  RecordingLinks* links_ = nullptr;
  FakeMobileAds* mobile_ = nullptr;
  FakePlacementAds* placement_ = nullptr;
  std::unique_ptr<eng::World> world_;
  std::mutex logMutex_;
  std::vector<std::string> log_;
};

}  // namespace adstest
