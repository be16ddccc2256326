// The extra-star advert on a phone: its reward is spent on the star, and an
// advert that ends without one leaves the next revive free to revive.

#include "ads_fixture.h"

#include "shell/plus_star_button.h"

namespace adstest {
namespace {

using Kind = eng::MobileAds::Kind;
using Result = eng::PlacementAds::ShowResult;

class ExtraStar : public AdsTest {
 protected:
  plovik::PlusStarButton& Button() { return world_->Create("PlusStar").Add<plovik::PlusStarButton>(); }

  /// A phone whose only rewarded advert comes from the mobile service.
  plovik::GameManager& MobileLevel() {
    MakeConfiguredManager();
    MakeProvider<plovik::AP_Android_IR>("AndroidIR");
    auto& gm = MakeLevel();
    Frames(1);
    return gm;
  }
  /// A phone whose only rewarded advert is a placement of the video service.
  plovik::GameManager& PlacementLevel() {
    MakeConfiguredManager();
    MakeProvider<plovik::AP_Engine_IR>("EngineIR");
    auto& gm = MakeLevel();
    placement_->ready["rewardedVideo"] = true;
    Seconds(10.2);  // the readiness poll
    return gm;
  }
};

TEST_F(ExtraStar, AnAdvertEndingWithoutRewardFreesTheNextRevive) {
  struct Case {
    const char* name;
    bool placement;
    bool rewarded;
  };
  const Case cases[] = {{"mobile, closed early", false, false},
                        {"mobile, watched", false, true},
                        {"placement, skipped", true, false},
                        {"placement, finished", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    plovik::GameManager& gm = c.placement ? PlacementLevel() : MobileLevel();
    plovik::PlusStarButton& button = Button();
    Frames(1);
    ASSERT_TRUE(plovik::AdManager::am->RewardedInterstitialAvaiable(false));

    button.AddStar();
    ASSERT_TRUE(gm.blockLost);
    gm.lost = true;  // lost while the advert runs: its reward must not revive
    Seconds(3);
    EXPECT_TRUE(gm.blockLost);  // still on screen

    if (c.placement)
      placement_->End(c.rewarded ? Result::Finished : Result::Skipped);
    else
      mobile_->Finish(Kind::Rewarded, c.rewarded);
    Seconds(2);
    EXPECT_FALSE(gm.blockLost);
    EXPECT_TRUE(gm.lost);  // the reward, if any, went to the star

    gm.IgnoreLoose();  // the next revive advert's reward
    EXPECT_FALSE(gm.lost);
  }
}

}  // namespace
}  // namespace adstest
