// The menu's marker and games row follow the downloader's promoted games.

#include "ads_fixture.h"

#include "ads/more_games_panel.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "menus/go_blink.h"
#include "menus/mm_ui_events.h"
#include "toolkit/cg_menu.h"

namespace adstest {
namespace {

class PromotionMarker : public AdsTest {
 protected:
  plovik::DownloadManager& Downloader() {
    eng::Object& o = world_->Create("Downloader");
    o.SetActive(false);
    auto& dm = o.Add<plovik::DownloadManager>();
    dm.readAppSettings = false;  // no host: nothing is fetched
    o.SetActive(true);
    return dm;
  }
};

TEST_F(PromotionMarker, TheMarkerBlinksOnlyWhileGamesArePromoted) {
  auto& dm = Downloader();
  eng::Object& marker = world_->Create("Marker");
  auto& mr = marker.Add<eng::MeshRenderer>();
  marker.Add<plovik::GOBlink>();
  Seconds(2);
  EXPECT_FALSE(mr.Enabled());
  dm.promoGames.push_back({});
  dm.promoGames.back().name = "Other";
  int toggles = 0;
  bool was = mr.Enabled();
  for (int f = 0; f < 60 * 7; ++f) {
    Frames(1);
    if (mr.Enabled() != was) ++toggles;
    was = mr.Enabled();
  }
  // 1 s lit, 0.75 s dark: four on-off rounds in 7 s.
  EXPECT_GE(toggles, 7);
  EXPECT_LE(toggles, 8);
  dm.promoGames.clear();
  Frames(1);
  EXPECT_FALSE(mr.Enabled());
}

TEST_F(PromotionMarker, TheGamesPanelOpensOnlyWithPromotedGames) {
  auto& dm = Downloader();
  eng::Object& panel = world_->Create("MoreGames");
  panel.Add<eng::CanvasGroup>();
  panel.Add<plovik::CGMenu>();
  auto& more = panel.Add<plovik::MoreGamesPanel>();
  Frames(2);
  ASSERT_FALSE(more.showing);
  // The games page's top row, on a menu that is never woken.
  eng::Object& menu = world_->Create("Menu");
  menu.SetActive(false);
  auto& events = menu.Add<plovik::MMUIEvents>();
  events.MoreGames();
  Frames(30);
  EXPECT_FALSE(more.showing);
  EXPECT_FLOAT_EQ(more.cg->Alpha(), 0.0f);
  dm.promoGames.push_back({});
  events.MoreGames();
  EXPECT_TRUE(more.showing);
  Frames(60);
  EXPECT_GT(more.cg->Alpha(), 0.5f);
}

}  // namespace
}  // namespace adstest
