/*
 * Drives the downloader through complete runs against an HTTP server on the loopback interface,
 * then checks the file cache, the stored stamps and the list of promoted games. A test registers
 * files with Serve, creates the objects with Build and runs frames until the downloader rests.
 * Meanwhile the server thread answers from the registered files and logs the names asked for,
 * which Hits reads back. Files must be registered before frames run, because an unregistered name
 * gets a 404 and that answer ends an image series. Record parsing, the refetch interval and the
 * games list are tested on the same fixture.
 */
#include "ads/more_game_element.h"
#include "ads/more_games_web.h"
#include "ads_fixture.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <httplib.h>

#include <chrono>

namespace adstest {
namespace {

using namespace std::chrono_literals;
using Step = plovik::DownloadManager::Step;

// Test images are "IMG w h" followed by any bytes; anything else is no image.
eng::TextureId FakeDecode(std::span<const std::uint8_t> bytes);
// Filled by FakeDecode and read by the imageSize hook. Entries are never erased, not even between
// tests.
std::map<eng::TextureId, std::pair<int, int>> gSizes;

eng::TextureId FakeDecode(std::span<const std::uint8_t> bytes) {
  const std::string s(bytes.begin(), bytes.end());
  int w = 0, h = 0;
  if (s.rfind("IMG ", 0) != 0 || std::sscanf(s.c_str(), "IMG %d %d", &w, &h) != 2) return 0;
  // The map only grows, so its size gives an unused id: 1000 for the first image, 1001 for the
  // next. No id can be 0, which stands for a failed decode.
  const auto id = static_cast<eng::TextureId>(1000 + gSizes.size());
  gSizes[id] = {w, h};
  return id;
}

// The tag follows the two numbers the decoder reads, so it changes the bytes but not the size.
// Equal tags with equal sizes give byte-identical files, which the repeated-image test relies on.
std::string Img(int w, int h, const std::string& tag) {
  return "IMG " + std::to_string(w) + " " + std::to_string(h) + " " + tag;
}

// Serve sends the whole body; the other three modes ignore the registered body and break the
// transfer in their own way.
enum class Mode { Serve, Cut, Stall, Endless };

class DownloadTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    eng::Camera::SetScreenSize({1280, 800});
    savedDecode_ = plovik::DownloadManager::decodeImage;
    savedSize_ = plovik::DownloadManager::imageSize;
    // The hooks are static members shared by all downloaders, so the old values are saved first
    // and put back in TearDown.
    plovik::DownloadManager::decodeImage = FakeDecode;
    plovik::DownloadManager::imageSize = [](eng::TextureId t) {
      // Looking up with count first keeps operator[] from inserting unknown ids, which would
      // change the map size that the next id is made from.
      return gSizes.count(t) ? gSizes[t] : std::pair<int, int>(0, 0);
    };
    // Runs on the server's threads, not the test's. The captured name is the part after the promo
    // path, for example RailTwo_B_1.jpg.
    server_.Get(R"(/QimGames/Promo/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
      const std::string name = req.matches[1];
      Mode mode = Mode::Serve;
      std::string body;
      {
        std::lock_guard lock(mutex_);
        // Logged before the lookup, so requests answered with 404 count as hits too.
        hits_.push_back(name);
        if (!files_on_server_.count(name)) {
          res.status = 404;
          res.set_content("<html>not here</html>", "text/html");
          return;
        }
        // Copied under the lock, so the answer can be built after the lock is released while the
        // test thread calls Serve or Hits.
        body = files_on_server_[name];
        if (modes_.count(name)) mode = modes_[name];
      }
      switch (mode) {
        case Mode::Serve:
          res.set_content(body, "application/octet-stream");
          break;
        case Mode::Cut:
          // Promises 1000 bytes, sends 12 and then returns false at offset 12, so the connection
          // ends in the middle of the body.
          res.set_content_provider(1000, "application/octet-stream",
                                   [](size_t offset, size_t, httplib::DataSink& sink) {
                                     if (offset > 0) return false;
                                     sink.write("|Broken;d;01", 12);
                                     return true;
                                   });
          break;
        case Mode::Stall:
          res.set_chunked_content_provider("text/plain", [this](size_t offset, httplib::DataSink& sink) {
            if (offset == 0) return sink.write("|Stall", 6);
            // Keeps silent for up to 60 x 50 ms = 3 s, well past the 1 s stall limit set in Build.
            // Checking stop_ lets TearDown finish without sitting out the wait.
            for (int i = 0; i < 60 && !stop_; ++i) std::this_thread::sleep_for(50ms);
            return false;
          });
          break;
        case Mode::Endless:
          res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
            static const std::string block(4096, 'x');
            // Sends 4096-byte blocks without a pause; 64 of them fill the 256 KiB limit set in
            // Build, so the next one exceeds it.
            return !stop_ && sink.write(block.data(), block.size());
          });
          break;
      }
    });
    // The system picks a free port. Binding before the thread starts means port_ is known by the
    // time Build composes the address.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
  }
  void TearDown() override {
    // Order matters: the flag releases handlers that are still streaming, the world goes while the
    // server and the fake hooks still exist, and stop makes the listening call return so that join
    // can finish.
    stop_ = true;
    world_.reset();
    server_.stop();
    thread_.join();
    plovik::DownloadManager::decodeImage = savedDecode_;
    plovik::DownloadManager::imageSize = savedSize_;
    AdsTest::TearDown();
  }

  // Calling it again for the same name replaces both body and mode.
  void Serve(const std::string& name, const std::string& body, Mode mode = Mode::Serve) {
    std::lock_guard lock(mutex_);
    files_on_server_[name] = body;
    modes_[name] = mode;
  }
  // Counts exact names over the life of the fixture; rebuilding the world does not reset the log.
  int Hits(const std::string& name) {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count(hits_.begin(), hits_.end(), name));
  }
  int AllHits() {
    std::lock_guard lock(mutex_);
    return static_cast<int>(hits_.size());
  }

  /// The in-house providers and the downloader, as the persistent app object holds them.
  plovik::DownloadManager& Build(bool withHost = true) {
    MakeManager();
    eng::Object& b = world_->Create("InHouseB");
    b.Add<plovik::AdDrawer>();
    b.Add<plovik::AP_InHouse_B>();
    eng::Object& i = world_->Create("InHouseI");
    i.Add<plovik::AdDrawer>();
    i.Add<plovik::AP_InHouse_I>();
    // The scope lasts until Build returns, so the downloader is added and configured entirely
    // inside it.
    eng::World::Assembly assembly(*world_);
    eng::Object& o = world_->Create("Downloader");
    auto& dm = o.Add<plovik::DownloadManager>();
    dm.readAppSettings = false;
    // Without a host the address keeps its default, and the downloader is expected to send no
    // request at all.
    if (withHost) dm.serverAdress = "127.0.0.1:" + std::to_string(port_) + "/QimGames/Promo/";
    dm.transferLimits_.connectTimeout = 2000ms;
    // Shorter than both the 3 s silence of Stall and the 4 s total limit, so a stalled transfer
    // meets this limit first.
    dm.transferLimits_.stallTimeout = 1s;
    dm.transferLimits_.totalTimeout = 4000ms;
    dm.transferLimits_.maxBytes = 256 * 1024;
    return dm;
  }
  /// Runs frames of 0.1 s until the downloader rests (or 20 s of real time pass).
  void RunUntilIdle(plovik::DownloadManager& dm) {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    // Counts resting frames in a row. The downloader may look idle for a moment between two files,
    // so it must rest for 20 frames, or 2 s of game time, before the loop ends.
    int idleFrames = 0;
    while (std::chrono::steady_clock::now() < deadline && idleFrames < 20) {
      Frames(1, 0.1);
      // DownloadingBaseFile counts as rest when no transfer runs, because a downloader without a
      // host stays in that step; waiting for Idle alone would use up the full 20 s.
      const bool resting = dm.init && !dm.downloading && dm.deleteTasks.empty() &&
                           (dm.currentStep == Step::Idle || dm.currentStep == Step::DownloadingBaseFile);
      idleFrames = resting ? idleFrames + 1 : 0;
      // Transfers take real time while frames are simulated. The short sleep keeps game time from
      // racing far ahead of the network.
      if (dm.downloading) std::this_thread::sleep_for(2ms);
    }
  }
  // Formatted with the same culture as the stored stamps, so the two can be compared as strings.
  std::string Now() { return eng::FormatDateTime(device_->now, eng::Culture::EnUs()); }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  // Set by the test thread and read by the server's threads, hence atomic.
  std::atomic<bool> stop_{false};
  // Guards the two maps and the hit list below.
  std::mutex mutex_;
  std::map<std::string, std::string> files_on_server_;
  std::map<std::string, Mode> modes_;
  std::vector<std::string> hits_;
  plovik::DownloadManager::ImageDecoder savedDecode_;
  plovik::DownloadManager::ImageSize savedSize_;
};

// Records lie between bars. The fields used here are name, description, release date, Android link
// (fifth) and last update (seventh). File names drop the space, so "Rail Two" asks for
// RailTwo.jpg. "Other" has no last update.
const std::string kCatalogue =
    "|Rail Two;a railway;01.02.2018;;market://rail;;01.03.2026|Other;new one;05.03.2026;;market://other;;|";

TEST_F(DownloadTest, FirstStartFetchesCatalogueAndImagesAndStampsThem) {
  Serve("MoreGames.txt", kCatalogue);
  Serve("RailTwo.jpg", Img(128, 128, "icon"));
  Serve("RailTwo_B_1.jpg", Img(1490, 256, "b1"));
  Serve("RailTwo_B_2.jpg", Img(1490, 256, "b2"));
  Serve("Other_I_L_1.jpg", Img(1280, 800, "i1"));
  auto& dm = Build();
  RunUntilIdle(dm);

  EXPECT_EQ(Files().ReadText("MoreGames.txt").value_or(""), kCatalogue);
  ASSERT_EQ(dm.promoGames.size(), 2u);
  const auto& rail = dm.promoGames[0];
  EXPECT_EQ(rail.name, "Rail Two");
  EXPECT_EQ(rail.android, "market://rail");
  EXPECT_TRUE(rail.iconAvaiable);
  EXPECT_EQ(rail.bannerImgs.size(), 2u);
  ASSERT_TRUE(rail.bannerAd);
  EXPECT_EQ(rail.bannerAd->imgs.size(), 2u);
  EXPECT_FALSE(dm.promoGames[1].iconAvaiable);
  ASSERT_TRUE(dm.promoGames[1].interstitialAd);
  // A missing image ends its series: one request past the last, none after.
  EXPECT_EQ(Hits("RailTwo_B_3.jpg"), 1);
  EXPECT_EQ(Hits("RailTwo_B_4.jpg"), 0);
  EXPECT_EQ(Hits("Other_I_L_2.jpg"), 1);
  EXPECT_EQ(Hits("Other_I_P_1.jpg"), 0);  // landscape screen
  EXPECT_EQ(Store().GetString("RailTwo_LD"), Now());
  EXPECT_EQ(Store().GetString("lastPromoDownload"), Now());
  EXPECT_EQ(dm.currentStep, Step::Idle);

  // Nothing is fetched again at the next start on the same day.
  world_.reset();
  // A new world stands for an app restart: files, stored stamps and the server's log live outside
  // it and carry over.
  world_ = std::make_unique<eng::World>();
  const int before = AllHits();
  auto& again = Build();
  RunUntilIdle(again);
  EXPECT_EQ(AllHits(), before);
  EXPECT_EQ(again.promoGames.size(), 2u);
  EXPECT_EQ(again.promoGames[0].name, "Other");  // from cache: newest first
}

TEST_F(DownloadTest, EmptyHostTouchesNoNetworkAndReadsTheCache) {
  Files().WriteText("MoreGames.txt", kCatalogue);
  auto& dm = Build(false);
  RunUntilIdle(dm);
  EXPECT_EQ(AllHits(), 0);
  // The step does not move on without a host, yet the games are already loaded from the cached
  // file.
  EXPECT_EQ(dm.currentStep, Step::DownloadingBaseFile);
  EXPECT_EQ(dm.promoGames.size(), 2u);
  EXPECT_FALSE(Store().HasKey("lastPromoDownload"));
}

TEST_F(DownloadTest, AFailedCatalogueKeepsTheGoodCache) {
  const std::string cached = "|Cached;c;01.01.2020;;market://c;;|";
  struct Case {
    const char* what;
    bool serve;
    std::string body;
    Mode mode;
    bool reachesServer;
  };
  // The first four cases fail in transfer. The last two arrive complete with a good status, so
  // their content has to be judged: a page without records, then records with too few fields, a
  // path in the name and an unreadable date.
  const std::vector<Case> cases = {
      {"404", false, "", Mode::Serve, true},
      {"cut connection", true, "x", Mode::Cut, true},
      {"stall", true, "x", Mode::Stall, true},
      {"endless body", true, "x", Mode::Endless, true},
      {"portal page", true, "<html><body>Log in to the hotel Wi-Fi</body></html>", Mode::Serve, true},
      {"records without a good one", true, "|Short;x|../evil;d;01.01.2020;;m;;|A;d;soon;;m;;|", Mode::Serve, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    world_.reset();
    world_ = std::make_unique<eng::World>();
    Files().WriteText("MoreGames.txt", cached);
    // Removes the download stamp, so that the catalogue is due again in each case.
    Store().DeleteAll();
    {
      // The server started in SetUp keeps running through all cases, so its maps must be locked
      // even between worlds.
      std::lock_guard lock(mutex_);
      files_on_server_.clear();
      modes_.clear();
    }
    if (c.serve) Serve("MoreGames.txt", c.body, c.mode);
    auto& dm = Build();
    RunUntilIdle(dm);
    EXPECT_GE(Hits("MoreGames.txt"), 1);
    EXPECT_EQ(Files().ReadText("MoreGames.txt").value_or(""), cached);
    ASSERT_EQ(dm.promoGames.size(), 1u);
    EXPECT_EQ(dm.promoGames[0].name, "Cached");
    EXPECT_FALSE(Files().Exists("../evil.jpg"));
  }
}

TEST_F(DownloadTest, BadAndFailedIconsAreFetchedAgainGoodOnesAreNot) {
  // Game A: icon undecodable. B: icon 8 x 8. C: 40 x 60 (fine). D: icon missing on the server.
  Serve("MoreGames.txt",
        "|A;d;01.01.2020;;m;;01.03.2026|B;d;01.01.2020;;m;;01.03.2026|C;d;01.01.2020;;m;;01.03.2026|"
        "D;d;01.01.2020;;m;;01.03.2026|");
  Serve("A.jpg", "<html>damaged</html>");
  Serve("B.jpg", Img(8, 8, "tiny"));
  Serve("C.jpg", Img(40, 60, "tall"));
  auto& dm = Build();
  RunUntilIdle(dm);
  // An undecodable or undersized icon is stamped with this old date, which lies far before the
  // games' last update of 01.03.2026, and its file is deleted.
  const std::string mark1986 = eng::FormatDateTime(eng::MakeDateTime(1986, 5, 7), eng::Culture::EnUs());
  ASSERT_EQ(dm.promoGames.size(), 4u);
  EXPECT_EQ(Store().GetString("A_LD"), mark1986);
  EXPECT_EQ(Store().GetString("B_LD"), mark1986);
  EXPECT_FALSE(Files().Exists("A.jpg"));
  EXPECT_FALSE(Files().Exists("B.jpg"));
  EXPECT_TRUE(dm.promoGames[2].iconAvaiable);
  EXPECT_EQ(Store().GetString("C_LD"), Now());
  EXPECT_FALSE(Store().HasKey("D_LD"));  // a failed icon transfer is no success
}

// "Rail" is a prefix of "RailTwo". The 404 for Rail_B_2.jpg must end Rail's series without
// dropping the pending images of RailTwo, whose own series runs on to its missing third image.
TEST_F(DownloadTest, ASeriesEndsOnlyForItsOwnGame) {
  Serve("MoreGames.txt", "|Rail;d;01.01.2020;;m;;01.03.2026|RailTwo;d;01.01.2020;;m;;01.03.2026|");
  Serve("Rail_B_1.jpg", Img(1490, 256, "r1"));
  Serve("RailTwo_B_1.jpg", Img(1490, 256, "t1"));
  Serve("RailTwo_B_2.jpg", Img(1490, 256, "t2"));
  auto& dm = Build();
  RunUntilIdle(dm);
  EXPECT_EQ(Hits("Rail_B_2.jpg"), 1);
  EXPECT_EQ(Hits("Rail_B_3.jpg"), 0);
  EXPECT_EQ(Hits("RailTwo_B_2.jpg"), 1);
  EXPECT_EQ(Hits("RailTwo_B_3.jpg"), 1);
  EXPECT_EQ(dm.promoGames[1].bannerImgs.size(), 2u);
}

// The second image is fetched, found equal to the first and deleted. The third exists on the
// server, but is not asked for.
TEST_F(DownloadTest, TwoIdenticalImagesInARowEndTheSeries) {
  Serve("MoreGames.txt", "|A;d;01.01.2020;;m;;01.03.2026|");
  Serve("A_B_1.jpg", Img(1490, 256, "same"));
  Serve("A_B_2.jpg", Img(1490, 256, "same"));
  Serve("A_B_3.jpg", Img(1490, 256, "third"));
  auto& dm = Build();
  RunUntilIdle(dm);
  EXPECT_EQ(Hits("A_B_2.jpg"), 1);
  EXPECT_EQ(Hits("A_B_3.jpg"), 0);
  EXPECT_FALSE(Files().Exists("A_B_2.jpg"));
  EXPECT_EQ(dm.promoGames[0].bannerImgs.size(), 1u);
}

TEST_F(DownloadTest, CatalogueIsFetchedAgainAfterTwoDaysOnWiFiSevenOnMobileData) {
  Files().WriteText("MoreGames.txt", kCatalogue);
  Store().SetString("lastPromoDownload",
                    eng::FormatDateTime(device_->now - std::chrono::hours(72), eng::Culture::EnUs()));
  auto& dm = Build();
  device_->network = eng::Reachability::Lan;
  EXPECT_TRUE(dm.DownloadRequired());
  device_->network = eng::Reachability::Carrier;
  EXPECT_FALSE(dm.DownloadRequired());
  // An empty cached catalogue makes a download due even on mobile data with a recent stamp.
  Files().WriteText("MoreGames.txt", "");
  EXPECT_TRUE(dm.DownloadRequired());
}

TEST_F(DownloadTest, RecordsAreReadAsTheCatalogueSaysAndUnsafeOnesSkipped) {
  struct Case {
    std::string record;
    bool usable;
  };
  // Six fields are enough, the last of which may be empty: "A;d;01.02.2018;;x;" splits into six,
  // while without the final semicolon there are five. Names become file names and request paths,
  // so slashes, line breaks and question marks are refused.
  const std::vector<Case> cases = {
      {"A;d;01.02.2018;;x;;", true},      {"A;d;01.02.2018;;x;", true},
      {"A;d;01.02.2018;;x;;\n", true},  // a line break after the last field
      {"A;d;01.02.2018;;x", false},       {"A;d;next week;;x;;", false},
      {"../up;d;01.02.2018;;x;;", false}, {"a/b;d;01.02.2018;;x;;", false},
      {"a\nb;d;01.02.2018;;x;;", false},  {"q?x=1;d;01.02.2018;;x;;", false},
  };
  for (const auto& c : cases) {
    auto g = plovik::PromoGame::FromRecord(c.record);
    EXPECT_EQ(g.has_value(), c.usable) << c.record;
  }
  auto g = plovik::PromoGame::FromRecord("A;d;01.02.2018;;x;;");
  ASSERT_TRUE(g);
  // Dates are day first: 01.02.2018 is 1 February.
  EXPECT_EQ(g->release, eng::MakeDateTime(2018, 2, 1));
  EXPECT_EQ(g->lastUpdate, device_->now);  // missing last update: now
}

TEST_F(DownloadTest, MoreGamesListShowsEveryGameAndMarksTheNewOne) {
  // The catalogue already ends with a bar, so the added text forms a third record.
  Files().WriteText("MoreGames.txt", kCatalogue + "Third;t;01.01.2019;;market://third;;|");
  auto& dm = Build(false);
  eng::Object& panel = world_->Create("More");
  auto& container = panel.Add<eng::RectTransform>();
  eng::Object& marker = world_->Create("Marker");
  marker.SetActive(false);
  {
    eng::World::Assembly assembly(*world_);
    eng::Object& content = world_->Create("Content");
    auto& web = content.Add<plovik::MoreGamesWeb>();
    web.parentGameContainer = container;
    web.newGameHighlight = marker;
    web.defaultIcon = 5;
    // Builds one list entry: 120 high, with a hidden "New" label that the list switches on for a
    // new game.
    web.gameUiElement = {"Entry", [](eng::Object& root) {
                           root.Add<eng::RectTransform>().sizeDelta = {600, 120};
                           auto& e = root.Add<plovik::MoreGameElement>();
                           eng::Object& mark = root.GetWorld().Create("New", &root.GetTransform());
                           mark.SetActive(false);
                           auto& text = mark.Add<eng::Text>();
                           e._new = text;
                         }};
  }
  RunUntilIdle(dm);
  auto* web = plovik::MoreGamesWeb::mgw.Get();
  ASSERT_TRUE(web);
  ASSERT_EQ(web->createdElements.size(), 3u);
  // Each entry takes its height plus a gap of 10, the last one included: 360 + 30 = 390.
  EXPECT_FLOAT_EQ(container.sizeDelta.y, 3 * 120 + 3 * 10);
  int marked = 0;
  for (const auto& e : web->createdElements) {
    auto* el = e->Get<plovik::MoreGameElement>();
    if (el->_new->GetObject().ActiveSelf()) ++marked;
    EXPECT_FALSE(el->link.empty());
  }
  EXPECT_EQ(marked, 1);
  EXPECT_TRUE(web->newGame);
  // The marker blinks: 1 s on, 0.75 s off. Measure whole phases after the first toggle.
  std::vector<std::pair<bool, double>> phases;  // state, seconds it lasted
  bool state = marker.ActiveSelf();
  double since = 0;
  // 200 frames of 0.05 s cover 10 s, or more than five blink cycles of 1.75 s.
  for (int k = 0; k < 200; ++k) {
    Frames(1, 0.05);
    since += 0.05;
    if (marker.ActiveSelf() != state) {
      phases.emplace_back(state, since);
      state = marker.ActiveSelf();
      since = 0;
    }
  }
  ASSERT_GE(phases.size(), 4u);
  // Phase 0 is skipped because it began before measuring did. A toggle is seen only at the end of
  // a frame, so the tolerance is just over one 0.05 s frame.
  for (std::size_t k = 1; k < phases.size(); ++k)
    EXPECT_NEAR(phases[k].second, phases[k].first ? 1.0 : 0.75, 0.051) << k;
}

}  // namespace
}  // namespace adstest
