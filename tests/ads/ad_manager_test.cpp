#include "ads_fixture.h"

namespace adstest {
namespace {

using Kind = eng::MobileAds::Kind;

TEST_F(AdsTest, DesktopHasNoNetworkProvidersAndNoPlacementBlocksPlay) {
  // Must come before the providers are made, since the fixture's device starts out as Android.
  device_->platform = eng::RuntimePlatform::LinuxDesktop;
  auto& m = MakeManager();
  MakeProvider<plovik::AP_Android_I>("AndroidI");
  MakeProvider<plovik::AP_Android_IR>("AndroidIR");
  MakeProvider<plovik::AP_Engine_I>("EngineI");
  MakeProvider<plovik::AP_Engine_IR>("EngineIR");
  eng::Object& ih = world_->Create("InHouseI");
  ih.Add<plovik::AdDrawer>();
  ih.Add<plovik::AP_InHouse_I>();
  Frames(2);

  ASSERT_EQ(m.provider.size(), 1u);  // only the in-house provider is left
  EXPECT_EQ(world_->FindObject("AndroidI"), nullptr);
  EXPECT_EQ(world_->FindObject("EngineIR"), nullptr);
  EXPECT_FALSE(m.provider[0]->avaiable);  // no adverts
  EXPECT_FALSE(m.RewardedInterstitialAvaiable(true));
  EXPECT_FALSE(m.InterstitialAvaiableForLvlChange());

  // The revive by ad finds nobody and changes nothing.
  m.ShowInterstitial(true);
  EXPECT_FALSE(m.currentProvider);
  // An unchanged time scale shows that the game was not stopped for an advert that did not come.
  EXPECT_EQ(eng::Clock::Get().TimeScale(), 1.0f);
  EXPECT_TRUE(Logged("Searching for Rewarded Interstitials"));
  EXPECT_TRUE(mobile_->requests.empty());
}

TEST_F(AdsTest, EmptyIdentifiersMakeNoRequest) {
  MakeManager();  // the shipped settings: every identifier empty
  MakeProvider<plovik::AP_Android_I>("AndroidI");
  MakeProvider<plovik::AP_Android_IR>("AndroidIR");
  auto* engine = MakeProvider<plovik::AP_Engine_I>("EngineI");
  placement_->ready[""] = true;
  // Much longer than the 10.2 s after which other tests find an engine advert available, so a
  // request that was just delayed would show up too.
  Seconds(40);
  EXPECT_TRUE(mobile_->requests.empty());
  EXPECT_TRUE(mobile_->initialisedWith.empty());
  EXPECT_TRUE(placement_->initialisedWith.empty());
  EXPECT_FALSE(engine->avaiable);
}

TEST_F(AdsTest, AndroidInterstitialLoadsOnAnotherThreadShowsAndReloadsLater) {
  auto& m = MakeConfiguredManager();
  auto* a = MakeProvider<plovik::AP_Android_I>("AndroidI");
  // No frame has run yet: creating the provider is enough to start the service and send the first
  // request.
  EXPECT_EQ(mobile_->initialisedWith, "app");
  ASSERT_EQ(mobile_->requests.size(), 1u);
  EXPECT_EQ(mobile_->requests[0].unit, "unit-i");
  Frames(1);
  EXPECT_TRUE(a->avaiable);
  EXPECT_FALSE(a->querying);

  m.ShowInterstitial();
  EXPECT_EQ(m.currentProvider.Get(), a);
  EXPECT_EQ(eng::Clock::Get().TimeScale(), 0.0f);
  ASSERT_EQ(mobile_->shown.size(), 1u);
  Frames(1);
  EXPECT_TRUE(a->showing);
  mobile_->Finish(Kind::Interstitial, false);
  Frames(1);
  EXPECT_FALSE(a->showing);
  EXPECT_FALSE(a->avaiable);

  // Next load 45 s of scaled time after the close.
  eng::Clock::Get().SetTimeScale(1);
  // Seconds(44) runs 2640 frames of 1/60 s and ends inside the 45 s. The 90 frames after it bring
  // the total to 45.5 s, just past the limit.
  Seconds(44);
  EXPECT_EQ(mobile_->requests.size(), 1u);
  Seconds(1.5);
  EXPECT_EQ(mobile_->requests.size(), 2u);
}

TEST_F(AdsTest, RewardFromAnotherThreadRevivesInTheNextFrame) {
  auto& m = MakeConfiguredManager();
  auto* r = MakeProvider<plovik::AP_Android_IR>("AndroidIR");
  auto& gm = MakeLevel();
  Frames(1);
  ASSERT_TRUE(m.RewardedInterstitialAvaiable(false));
  gm.blockLost = true;  // the reward's effect we watch: IgnoreLoose clears it

  m.ShowInterstitial(true);
  EXPECT_EQ(m.currentProvider.Get(), r);
  // Finish posts Rewarded and then Closed from its own thread. The game learns of them when the
  // next frame polls.
  mobile_->Finish(Kind::Rewarded, true);
  Frames(1);
  EXPECT_FALSE(gm.blockLost);
  EXPECT_TRUE(Logged("Android RI: Rewarded"));
}

TEST_F(AdsTest, RewardAfterTheLevelWasLeftPaysNothing) {
  auto& m = MakeConfiguredManager();
  MakeProvider<plovik::AP_Android_IR>("AndroidIR");
  auto& gm = MakeLevel();
  Frames(1);
  m.ShowInterstitial(true);
  // The level goes while the advert is still open, so the reward is delivered with no GameManager
  // left.
  world_->DestroyImmediate(gm.GetObject());
  mobile_->Finish(Kind::Rewarded, true);
  Frames(2);  // no level: nothing to call, no crash
  // Proves that the reward did arrive, so the test cannot pass merely because the event was lost.
  EXPECT_TRUE(Logged("Android RI: Rewarded"));
}

TEST_F(AdsTest, ChoicePrefersAndroidThenEngineAndDropsLocalOnes) {
  auto& m = MakeConfiguredManager();
  eng::Object& ihObject = world_->Create("InHouse");
  ihObject.Add<plovik::AdDrawer>();
  auto& ih = ihObject.Add<plovik::AP_InHouse_I>();
  eng::Object& advert = world_->Create("Advert", &ihObject.GetTransform());
  auto& ad = advert.Add<plovik::InHouseAd>();
  // Names the platform of the fixture's device, so the advert can be offered there.
  ad.platforms = {eng::RuntimePlatform::Android};
  ad.imgs = {7};
  auto* engine = MakeProvider<plovik::AP_Engine_I>("EngineI");
  Frames(1);
  // Only the in-house advert is ready: it is chosen.
  EXPECT_EQ(m.GetProvider(true).Get(), &ih);

  placement_->ready["video"] = true;
  Seconds(10.2);
  ASSERT_TRUE(engine->avaiable);
  EXPECT_EQ(m.GetProvider(true).Get(), engine);
  EXPECT_TRUE(Logged("Local Provider InHouse removed"));

  auto* android = MakeProvider<plovik::AP_Android_I>("android interstitial");
  Frames(1);
  ASSERT_TRUE(android->avaiable);
  // Twenty calls, so a choice that varies from call to call would be noticed.
  for (int k = 0; k < 20; ++k) EXPECT_EQ(m.GetProvider(true).Get(), android);
}

TEST_F(AdsTest, NotReadyProviderFallsOverToTheNextOne) {
  auto& m = MakeConfiguredManager();
  auto* android = MakeProvider<plovik::AP_Android_I>("AndroidI");
  auto* engine = MakeProvider<plovik::AP_Engine_I>("EngineI");
  placement_->ready["video"] = true;
  Seconds(10.2);
  ASSERT_TRUE(android->avaiable && engine->avaiable);
  // Clears the service's loaded flag without posting an event, so the provider still reports an
  // advert until it is asked to show it.
  mobile_->Unload(Kind::Interstitial);  // expired behind the provider's back

  m.ShowInterstitial();
  // No frame has run since the call: the failed provider is marked and the next one shown within
  // ShowInterstitial itself.
  EXPECT_FALSE(android->avaiable);
  EXPECT_EQ(m.currentProvider.Get(), engine);
  ASSERT_EQ(placement_->shown.size(), 1u);
  EXPECT_TRUE(engine->showing);
}

TEST_F(AdsTest, MobileDataThrottlesLoadsWiFiDoesNot) {
  auto& m = MakeConfiguredManager();
  auto* engine = MakeProvider<plovik::AP_Engine_I>("EngineI");
  placement_->ready["video"] = true;
  Seconds(10.2);
  ASSERT_TRUE(engine->avaiable);
  EXPECT_FALSE(m.HasInterstitial(false));  // Wi-Fi
  device_->network = eng::Reachability::Carrier;
  EXPECT_TRUE(m.HasInterstitial(false));  // a ready ad of the same kind
  // No rewarded provider exists here, and the ready plain advert does not answer for the other
  // kind.
  EXPECT_FALSE(m.HasInterstitial(true));
  auto* a = MakeProvider<plovik::AP_Android_I>("AndroidI");
  EXPECT_TRUE(mobile_->requests.empty());  // held back
  EXPECT_FALSE(a->querying);
}

TEST_F(AdsTest, GapHoldsPlainInterstitialsForFifteenSeconds) {
  auto& m = MakeConfiguredManager();
  MakeProvider<plovik::AP_Android_I>("AndroidI");
  MakeProvider<plovik::AP_Engine_IR>("EngineIR");
  placement_->ready["rewardedVideo"] = true;
  Seconds(10.2);
  m.ShowInterstitial();
  mobile_->Finish(Kind::Interstitial, false);
  Frames(1);
  eng::Clock::Get().SetTimeScale(1);
  // Load again at once for the test: a fresh ad is ready.
  mobile_->Request(Kind::Interstitial, "unit-i");
  // The first checks come about 10 s after the close, inside the gap; the last comes at about 15.1
  // s, just outside it.
  Seconds(10);
  EXPECT_FALSE(m.InterstitialAvaiable(false));
  // Level changes and rewarded adverts do not wait for the gap, so both are available while the
  // plain check still says no.
  EXPECT_TRUE(m.InterstitialAvaiableForLvlChange());
  EXPECT_TRUE(m.RewardedInterstitialAvaiable(false));
  Seconds(5.1);
  EXPECT_TRUE(m.InterstitialAvaiable(false));
}

TEST_F(AdsTest, EngineInterstitialFinishedRevivesNextLossOnceSkippedEarnsNothing) {
  auto& m = MakeConfiguredManager();
  auto* engine = MakeProvider<plovik::AP_Engine_I>("EngineI");
  auto* engineR = MakeProvider<plovik::AP_Engine_IR>("EngineIR");
  auto& gm = MakeLevel();
  placement_->ready["video"] = true;
  placement_->ready["rewardedVideo"] = true;
  Seconds(10.2);

  // Skipped rewarded: nothing.
  gm.blockLost = true;
  m.ShowInterstitial(true);
  EXPECT_EQ(m.currentProvider.Get(), engineR);
  // End just queues the result; the provider's callback runs when the next frame polls the
  // services.
  placement_->End(eng::PlacementAds::ShowResult::Skipped);
  Frames(1);
  EXPECT_TRUE(gm.blockLost);
  EXPECT_FALSE(engineR->showing);

  // A plain one watched to the end waits for the next loss.
  m.ShowInterstitial();
  EXPECT_EQ(m.currentProvider.Get(), engine);
  placement_->End(eng::PlacementAds::ShowResult::Finished);
  // Three frames without a loss show that the earned revive is kept in doReward and not spent
  // early.
  Frames(3);
  EXPECT_TRUE(gm.blockLost);
  EXPECT_TRUE(engine->doReward);
  // A loss set by hand: the next frame spends the kept revive, which clears both blockLost and
  // doReward.
  gm.lost = true;
  Frames(1);
  EXPECT_FALSE(gm.blockLost);
  EXPECT_FALSE(engine->doReward);
}

TEST_F(AdsTest, ProvidersLeaveTheRegistryWhenDestroyed) {
  auto& m = MakeConfiguredManager();
  auto* a = MakeProvider<plovik::AP_Android_I>("AndroidI");
  Frames(1);
  // The advert is showing when its provider is killed, so currentProvider has to become empty
  // along with the list.
  m.ShowInterstitial();
  ASSERT_EQ(m.currentProvider.Get(), a);
  a->Kill();
  Frames(1);
  EXPECT_TRUE(m.provider.empty());
  EXPECT_FALSE(m.currentProvider);

  // A second manager removes itself.
  eng::Object& second = world_->Create("Ads2");
  second.Add<plovik::AdManager>();
  // Checked before another frame runs: adding the second manager has not displaced the first from
  // am.
  EXPECT_EQ(plovik::AdManager::am.Get(), &m);
}

}  // namespace
}  // namespace adstest
