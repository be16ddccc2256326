/*
 * Plays in-house adverts through the ad manager with simulated time, touches and GUI drawing, and
 * checks when they appear, close, pay a reward or open a link. Build puts one advert with two
 * images under the provider; Seconds moves time on, Tap feeds a touch and Drawn builds the GUI and
 * returns the textures used. Drawing is also a step of the control flow: a tap takes effect in the
 * next Drawn call, so the tests draw before they check the result. The last two tests cover the
 * window shown before play starts.
 */
#include "ads/ig_interstitial.h"
#include "ads_fixture.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/render/camera.h"
#include "engine/render/draw2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

#include <algorithm>

namespace adstest {
namespace {

// The four ids differ and none is 0, so a drawn texture can be traced back to its role.
constexpr eng::TextureId kImage1 = 11;
constexpr eng::TextureId kImage2 = 12;
constexpr eng::TextureId kExit = 21;
constexpr eng::TextureId kExitButton = 22;

class InHouseTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    eng::Camera::SetScreenSize({1280, 800});
    savedSize_ = plovik::DownloadManager::imageSize;
    // All textures report 400 x 300, since the ids have no real image behind them.
    plovik::DownloadManager::imageSize = [](eng::TextureId) { return std::pair<int, int>(400, 300); };
    input_ = std::make_unique<eng::Input>();
    input_->SetScreenSize({1280, 800});
    // The UI system is built on the fixture's world, so TearDown releases it before the base class
    // takes the world down.
    ui_ = std::make_unique<eng::UiSystem>(*world_);
  }
  void TearDown() override {
    plovik::DownloadManager::imageSize = savedSize_;
    ui_.reset();
    input_.reset();
    AdsTest::TearDown();
  }
  // The in-house provider under the manager, with one advert of two images.
  plovik::AP_InHouse_I& Build() {
    MakeManager();
    eng::Object& o = world_->Create("InHouse");
    o.Add<plovik::AdDrawer>();
    auto& ih = o.Add<plovik::AP_InHouse_I>();
    ih.exit = kExit;
    ih.exitButton = kExitButton;
    // Adverts are children of the provider's object; the platform test adds its second advert in
    // the same place.
    eng::Object& a = world_->Create("Advert", &o.GetTransform());
    advert_ = &a.Add<plovik::InHouseAd>();
    advert_->platforms = {eng::RuntimePlatform::Android};
    advert_->imgs = {kImage1, kImage2};
    advert_->linkAndroid = "market://details?id=other.game";
    // One frame lets the provider pick up the advert; the first test expects it to be available
    // right after this.
    Frames(1);
    return ih;
  }
  std::vector<eng::TextureId> Drawn() {
    eng::DrawList2D list;
    ui_->BuildGuiList(list, {1280, 800});
    std::vector<eng::TextureId> out;
    for (const auto& c : list.commands)
      if (c.indexCount > 0) out.push_back(c.texture);
    return out;
  }
  static bool Has(const std::vector<eng::TextureId>& v, eng::TextureId t) {
    return std::find(v.begin(), v.end(), t) != v.end();
  }
  // Sends a finger down and no finger up, so the finger stays down in this Input object. A test
  // that taps twice in the same world needs a new one in between.
  void Tap(glm::vec2 windowPoint) {
    eng::InputEvent down;
    down.type = eng::InputEventType::FingerDown;
    down.finger = 1;
    down.position = windowPoint;
    input_->Feed(down);
    input_->Update(1.0f / 60);
  }

  plovik::DownloadManager::ImageSize savedSize_;
  std::unique_ptr<eng::Input> input_;
  std::unique_ptr<eng::UiSystem> ui_;
  plovik::InHouseAd* advert_ = nullptr;
};

TEST_F(InHouseTest, PlainAdvertFreezesDrawsAfterHalfASecondAndEndsAfterFifteen) {
  auto& ih = Build();
  ASSERT_TRUE(ih.avaiable);
  plovik::AdManager::am->ShowInterstitial();
  ASSERT_EQ(plovik::AdManager::am->currentProvider.Get(), &ih);
  // Game time stands still while the advert runs, yet the advert still appears and ends on
  // schedule, so its timing cannot depend on scaled time.
  EXPECT_EQ(eng::Clock::Get().TimeScale(), 0.0f);

  Seconds(0.3);
  EXPECT_TRUE(Drawn().empty());
  Seconds(0.3);
  auto drawn = Drawn();
  EXPECT_TRUE(Has(drawn, kImage1));
  EXPECT_TRUE(Has(drawn, kExit));
  EXPECT_TRUE(Has(drawn, kExitButton));
  // Two images share 15 s, so the change comes at 7.5 s. The checks fall at 0.6 s, 8.6 s and 15.6
  // s.
  Seconds(8);
  EXPECT_TRUE(Has(Drawn(), kImage2));  // second half of the sequence
  EXPECT_EQ(eng::Clock::Get().TimeScale(), 0.0f);
  Seconds(7);
  EXPECT_FALSE(ih.showing);
  EXPECT_EQ(eng::Clock::Get().TimeScale(), 1.0f);
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(InHouseTest, CloseSquareHidesTappingTheImageOpensTheStoreLink) {
  auto& ih = Build();
  plovik::AdManager::am->ShowInterstitial();
  Seconds(1);
  // Close square: 0.06 x 1280 = 76.8 wide, left edge 1.5 widths from the right, top half a width down.
  Tap({1280 - 1.5f * 76.8f + 30, 0.5f * 76.8f + 30});
  Drawn();
  EXPECT_FALSE(ih.showing);
  EXPECT_TRUE(links_->opened.empty());

  plovik::AdManager::am->ShowInterstitial();
  Seconds(1);
  input_.reset();  // the first finger is gone
  input_ = std::make_unique<eng::Input>();
  input_->SetScreenSize({1280, 800});
  // The middle of the screen is on the image and far from the close square.
  Tap({640, 400});
  Drawn();
  EXPECT_FALSE(ih.showing);
  ASSERT_EQ(links_->opened.size(), 1u);
  EXPECT_EQ(links_->opened[0], "market://details?id=other.game");
}

TEST_F(InHouseTest, RewardedAdvertHasNoCloseAndPaysOnlyAfterFourteenSeconds) {
  auto& ih = Build();
  auto& gm = MakeLevel();
  // The reward clears this flag, so it shows whether the advert has paid.
  gm.blockLost = true;
  plovik::AdManager::am->ShowInterstitial(true);
  ASSERT_EQ(plovik::AdManager::am->currentProvider.Get(), &ih);
  Seconds(1);
  EXPECT_FALSE(Has(Drawn(), kExit));
  // Together with the second above this makes 15.2 s, just past the advert's full length.
  Seconds(14.2);
  EXPECT_FALSE(ih.showing);
  EXPECT_FALSE(gm.blockLost);                      // paid
  EXPECT_LT(eng::Clock::Get().TimeScale(), 0.5f);  // not restored by the ad; the level raises it slowly

  // Closed by a tap on the image after 5 s: the link opens, no reward.
  gm.blockLost = true;
  plovik::AdManager::am->ShowInterstitial(true);
  // Well short of the 14 s that earn the reward, so closing now must leave blockLost set.
  Seconds(5);
  Tap({640, 400});
  Drawn();
  EXPECT_FALSE(ih.showing);
  EXPECT_TRUE(gm.blockLost);
  EXPECT_EQ(links_->opened.size(), 1u);
}

TEST_F(InHouseTest, RejectedLinksOpenNothing) {
  // Covers an empty link, two refused schemes, a space, text that looks like a command-line option
  // and a line break. The check sits in OpenPromoLink itself, so nothing reaches the opener.
  for (const char* link : {"", "file:///etc/passwd", "javascript:alert(1)", "http://a b", "--help", "http://x\n"})
    EXPECT_FALSE(plovik::OpenPromoLink(link)) << link;
  EXPECT_TRUE(links_->opened.empty());
  EXPECT_TRUE(plovik::OpenPromoLink("https://example.org/game"));
}

TEST_F(InHouseTest, AdvertForAnotherPlatformRemovesItselfAndKeepsItsOwnImages) {
  auto& ih = Build();
  eng::Object& other = world_->Create("Ios", &ih.GetObject().GetTransform());
  other.Add<plovik::InHouseAd>().platforms = {eng::RuntimePlatform::IPhone};
  // The advert for the other platform removes itself once frames run, and the provider's list must
  // be left with the Android one.
  Frames(2);
  EXPECT_EQ(world_->FindObject("Ios"), nullptr);
  EXPECT_EQ(ih.ads.size(), 1u);

  // The advert's images are its own copy: emptying them shows nothing, no crash.
  advert_->imgs.clear();
  // With no images left the current image is 0, meaning no texture, instead of an index into an
  // empty list.
  EXPECT_EQ(advert_->GetCurrentIMG(), 0u);
  plovik::AdManager::am->ShowInterstitial();
  Seconds(1);
  EXPECT_FALSE(Has(Drawn(), kImage1));
}

TEST_F(InHouseTest, PrePlayWindowClosesAtOnceWithoutANetworkAdAndStartsPlay) {
  Build();
  MakeProvider<plovik::AP_Android_I>("AndroidI");  // no identifiers: never ready
  auto& gm = MakeLevel();
  eng::Object& panel = world_->Create("PrePlay");
  auto& cg = panel.Add<eng::CanvasGroup>();
  cg.SetAlpha(0);
  cg.interactable = false;
  auto& window = panel.Add<plovik::IGInterstitial>();
  Frames(1);
  // The toggle depends on the mode: from build it opens the window, from play it goes straight
  // back to idle.
  gm.ToggleGameMode(plovik::GameManager::GameMode::build);
  window.TogglePlayMode();
  EXPECT_TRUE(window.IsShowing());
  // The window waits about 1.5 s for an advert, so it is checked at 1.4 s and again at 1.6 s.
  Seconds(1.4);
  EXPECT_TRUE(window.IsShowing());
  Seconds(0.2);
  EXPECT_FALSE(window.IsShowing());
  EXPECT_EQ(gm.gameMode, plovik::GameManager::GameMode::play);
  EXPECT_FALSE(plovik::AP_InHouse_I::ih->showing);  // never an in-house ad here

  window.TogglePlayMode();  // from play: back to idle, no window
  EXPECT_FALSE(window.IsShowing());
  EXPECT_EQ(gm.gameMode, plovik::GameManager::GameMode::idle);
}

TEST_F(InHouseTest, PrePlayWindowPlaysAReadyNetworkAdThenStarts) {
  MakeConfiguredManager();
  MakeProvider<plovik::AP_Android_I>("AndroidI");
  auto& gm = MakeLevel();
  eng::Object& panel = world_->Create("PrePlay");
  panel.Add<eng::CanvasGroup>().interactable = false;
  auto& window = panel.Add<plovik::IGInterstitial>();
  Frames(1);
  gm.ToggleGameMode(plovik::GameManager::GameMode::build);
  window.TogglePlayMode();
  // Past the same 1.5 s wait, but now a network advert is ready, so it is shown and the window
  // stays open behind it.
  Seconds(1.6);
  ASSERT_EQ(mobile_->shown.size(), 1u);
  EXPECT_TRUE(window.IsShowing());
  Seconds(1);
  EXPECT_TRUE(window.IsShowing());  // the ad is on screen
  // Ends the advert without a reward; play must start all the same.
  mobile_->Finish(eng::MobileAds::Kind::Interstitial, false);
  Frames(2);
  EXPECT_FALSE(window.IsShowing());
  EXPECT_EQ(gm.gameMode, plovik::GameManager::GameMode::play);
}

}  // namespace
}  // namespace adstest
