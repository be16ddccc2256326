// The main menu and the logo scene as a player meets them: by touches.

#include "scenes/main_menu.h"
#include "app_fixture.h"
#include "engine/animation/animator.h"
#include "engine/render/text_mesh.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/canvas.h"
#include "menus/flip_screen.h"
#include "menus/fs_letter.h"
#include "menus/text_element.h"
#include "scenes/execution_order.h"
#include "scenes/logo_scene.h"
#include "shell/achievements.h"
#include "shell/major_tom.h"
#include "shell/power_up_mmui.h"
#include "shell/prefs.h"
#include "tutorial/the_gent.h"

namespace {

using plovik::FlipScreen;
using MS = FlipScreen::MenuState;

class MainMenuScene : public scenetest::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    scenes::SetExecutionOrder();
    World().RegisterScene(1, {"LogoScene", scenes::BuildLogoScene});
    World().RegisterScene(2, {"MainMenu", scenes::BuildMainMenuScene});
    World().RegisterScene(3, {"Board", [](eng::World& w) { w.Create("Board"); }});
  }
  FlipScreen& Board() { return *World().FindComponent<FlipScreen>(); }
  // Reads a row of the flip board as a player would: one character for each letter tile, a space
  // for a tile without text, and the padding at both ends cut off. Spaces inside stay, so "QIM
  // GAMES" comes back whole.
  std::string Row(const std::string& name) {
    for (auto& e : Board().textElements) {
      if (e->elementName != name) continue;
      std::string s;
      for (auto& l : e->letters) s += l->tm && !l->tm->text.empty() ? l->tm->text : " ";
      while (!s.empty() && s.back() == ' ') s.pop_back();
      while (!s.empty() && s.front() == ' ') s.erase(s.begin());
      return s;
    }
    // No row with that name: the marker matches no expected text, so the failure message shows
    // that the row itself was missing.
    return "<no row>";
  }
  // The touch target of a row is a separate object named after the row with "Tap" added, as in
  // "sbTopTap".
  void TapRow(const std::string& name) {
    eng::Object* hit = World().FindObject(name + "Tap");
    ASSERT_NE(hit, nullptr);
    Tap(WindowCentre(*hit));
  }
};

// Walks from the standard page to the settings, on to the sound page and back by the same way,
// then presses Play. The same row acts differently by page: sbUpper opens the settings from the
// standard page and leaves them again from the settings page.
TEST_F(MainMenuScene, OpensOnTheStandardPageAndRowsDoWhatTheySay) {
  World().LoadScene(2);
  Frames(1);
  ASSERT_TRUE(plovik::MajorTom::mt);
  plovik::MajorTom::mt->SetLanguage(1, false);  // as the chooser leaves it
  Frames(60 * 5);
  EXPECT_TRUE(Board().startEventfired);
  EXPECT_EQ(Row("sbTop"), "PLAY");
  EXPECT_EQ(Row("sbLower"), "QIM GAMES");
  Shot("main_menu_std");
  TapRow("sbUpper");
  // The state changes with the tap itself, but the letters need time to turn, so the row's text is
  // read only after two more seconds of frames.
  EXPECT_EQ(Board().menuState, MS::settings);
  Frames(60 * 2);
  EXPECT_EQ(Row("sbUpper"), "SETTINGS");
  TapRow("mainUpper");
  EXPECT_EQ(Board().menuState, MS::s_sound);
  eng::Object* slider = World().FindObject("EffectSlider");
  ASSERT_NE(slider, nullptr);
  EXPECT_TRUE(slider->ActiveInHierarchy());
  TapRow("sbBottom");
  EXPECT_EQ(Board().menuState, MS::settings);
  // The slider belongs to the sound page alone and must go as soon as that page is left.
  EXPECT_FALSE(slider->ActiveInHierarchy());
  TapRow("sbUpper");
  EXPECT_EQ(Board().menuState, MS::std);
  Frames(60 * 2);
  TapRow("sbTop");
  EXPECT_EQ(Board().menuState, MS::loading);
  ASSERT_TRUE(plovik::MajorTom::mt);
  EXPECT_EQ(plovik::MajorTom::mt->levelLoadID, 3);
}

TEST_F(MainMenuScene, TheLogoHandsOverToTheLanguageChooser) {
  World().LoadScene(1);
  Frames(60 * 2);
  Shot("logo");
  ASSERT_TRUE(plovik::MajorTom::mt);
  Frames(60 * 2);
  // First start: the chooser asks for a language.
  eng::Object* chooser = World().FindObject("LanguageChooser");
  ASSERT_NE(chooser, nullptr);
  Shot("logo_chooser");
}

// Last played on another day of the month: the host brings one revive, once.
TEST_F(MainMenuScene, TheDailyGiftIsCollectedByTouchOnce) {
  const auto today = std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(plovik::DeviceNow())};
  // Picks a day of the month that is not today's: on the 1st it gives 2, stored as "02.01.1999",
  // and on any other day 1, stored as "01.01.1999". Both have one digit, so the fixed "0" in front
  // keeps the day two digits wide.
  const int day = today.day() == std::chrono::day{1} ? 2 : 1;
  // Stored before the menu loads, because the gift is already expected to be pending after the
  // first frame.
  plovik::Prefs::Store().SetString("lastPlay", "0" + std::to_string(day) + ".01.1999");
  World().LoadScene(2);
  Frames(1);
  auto& mt = *plovik::MajorTom::mt;
  mt.SetLanguage(1, false);
  ASSERT_TRUE(mt.dailyPowerUp);
  // The stock is compared with its own starting value, so the test does not depend on how many
  // revives a new player has.
  const int stock = mt.ignoreLooser;
  auto* panel = World().FindComponent<plovik::PowerUpMMUI>();
  ASSERT_NE(panel, nullptr);
  Frames(30);
  EXPECT_FALSE(panel->show);
  // The overlay's reveal, the delay and the host's drop; once the panel is
  // fully shown the host flies, one way or the other.
  eng::Animator* fly = plovik::TheGent::g ? plovik::TheGent::g->fly.Get() : nullptr;
  ASSERT_NE(fly, nullptr);
  bool flew = false;
  // Looks at the animator after each frame for six seconds, since the flight is over by the end
  // and a single look then would find only "Rest".
  for (int i = 0; i < 60 * 6; ++i) {
    Frames(1);
    flew = flew || fly->CurrentStateName() == "Stretch" || fly->CurrentStateName() == "Turn";
  }
  EXPECT_TRUE(flew);
  EXPECT_EQ(fly->CurrentStateName(), "Rest");  // and lands again
  ASSERT_TRUE(panel->showStatic);
  EXPECT_FLOAT_EQ(panel->cg->Alpha(), 1.0f);
  Frames(60 * 3);  // the text has faded in
  Shot("daily_gift");
  eng::Object* collect = World().FindObject("Collect");
  ASSERT_NE(collect, nullptr);
  Tap(WindowCentre(*collect));
  EXPECT_EQ(mt.ignoreLooser, stock + 1);
  EXPECT_FALSE(mt.dailyPowerUp);
  // A second tap on the same spot, while the panel is still going away, must not add another
  // revive.
  Tap(WindowCentre(*collect));
  EXPECT_EQ(mt.ignoreLooser, stock + 1);
  Frames(60 * 3);
  EXPECT_FALSE(panel->cg->interactable);
  EXPECT_FLOAT_EQ(panel->cg->Alpha(), 0.0f);
}

TEST_F(MainMenuScene, AnsweringTheRatePromptStoresItAndAwardsTheRating) {
  World().LoadScene(2);
  Frames(1);
  plovik::MajorTom::mt->SetLanguage(1, false);
  auto* panel = World().FindComponent<plovik::PowerUpMMUI>();
  ASSERT_NE(panel, nullptr);
  Frames(2);
  // The same panel presents the daily gift, so the test first makes sure that none is pending.
  ASSERT_FALSE(plovik::MajorTom::mt->dailyPowerUp);
  panel->doShowRating = true;  // the draw said yes
  Frames(60 * 5);
  ASSERT_TRUE(panel->show);
  Shot("rate_prompt");
  eng::Object* yes = World().FindObject("Yes");
  ASSERT_NE(yes, nullptr);
  Tap(WindowCentre(*yes));
  EXPECT_FALSE(panel->show);
  // The default is 0, so a 1 can only come from the answer having been stored.
  EXPECT_EQ(plovik::Prefs::Store().GetInt("rated", 0), 1);
  ASSERT_TRUE(plovik::Achievements::a);
  EXPECT_TRUE(plovik::Achievements::a->rate);
  EXPECT_TRUE(plovik::Achievements::a->showing);
  Frames(60);
  Shot("achievement_popup");
}

}  // namespace
