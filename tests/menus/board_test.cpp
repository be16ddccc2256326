// The split-flap board of the main menu: opening, pages, rows, back and the
// settings it writes.

#include "engine/ui/widgets.h"
#include "menus/credits_panel.h"
#include "menus_fixture.h"
#include "toolkit/cg_menu.h"

namespace menustest {
namespace {

using plovik::FlipScreen;
using plovik::MMUIEvents;
using plovik::TextElement;
using MS = FlipScreen::MenuState;

// Builds the board's rows and two sliders in a small world and presses rows by calling the
// MMUIEvents handlers directly. SetUp prepares the orders; each test calls OpenMenu itself before
// it touches mm_ or fs_.
class Board : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    eng::World::SetOrder<plovik::FSLetter>(-30);
    eng::World::SetOrder<MMUIEvents>(-20);
    eng::World::SetOrder<FlipScreen>(-10);
  }

  void OpenMenu() {
    StartWith([this](eng::World& w) {
      eng::Object& board = w.Create("Board");
      for (const char* name : kRowNames) BuildRow(w, board.GetTransform(), name, 10);
      board.Add<MMUIEvents>();
      board.Add<FlipScreen>();
      for (const char* name : {"EffectSlider", "MusicSlider"}) {
        eng::Object& o = w.Create(name, &board.GetTransform());
        auto& s = o.Add<eng::Slider>();
        s.minValue = 0;
        s.maxValue = 8;
        // Whole steps from 0 to 8 make each step an eighth of full volume: position 3 is stored as
        // 0.375.
        s.wholeNumbers = true;
        (std::string(name) == "EffectSlider" ? effect_ : music_) = &s;
      }
    });
    mm_ = MMUIEvents::mm.Get();
    ASSERT_NE(mm_, nullptr);
    // The sliders are linked by hand once the scene has started, so the page tests can see them
    // shown and hidden.
    mm_->effectSlider = effect_;
    mm_->musicSlider = music_;
    fs_ = mm_->fs.Get();
    ASSERT_NE(fs_, nullptr);
  }

  // An unknown name throws, which GoogleTest reports as a failure of the running test.
  TextElement& Row(const std::string& name) {
    for (auto& e : fs_->textElements)
      if (e->elementName == name) return *e;
    throw std::runtime_error("no row " + name);
  }
  std::string Says(const std::string& name) { return Trim(Shown(Row(name))); }
  /// Runs until every letter has reached its goal.
  void Settle() {
    ASSERT_GT(FramesUntil([&] {
                // A letter is at rest when it is steady and also shows its goal; a letter that is
                // steady on another character still has flips to come.
                for (auto& e : fs_->textElements)
                  for (auto& l : e->letters)
                    if (!l->steady || l->currentChar != l->goalChar) return false;
                return true;
              }),
              0);
  }

  MMUIEvents* mm_ = nullptr;
  FlipScreen* fs_ = nullptr;
  eng::Ref<eng::Slider> effect_, music_;
};

TEST_F(Board, OpensWithCitiesThenFlipsToTheStandardPage) {
  OpenMenu();
  Frames(1);
  const auto capitals = MMUIEvents::Capitals();
  for (const char* name : kRowNames) {
    const std::string city = Says(name);
    bool known = false;
    for (std::string c : capitals) {
      // The board shows capitals, so the city names are raised to the same case before the search.
      for (char& ch : c) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      // Ten letters, centred: long names are cut on both sides.
      known = known || c.find(city) != std::string::npos;
    }
    // The empty check matters: an empty string is found inside any city name, so a blank row would
    // otherwise pass as known.
    EXPECT_TRUE(known && !city.empty()) << name << " shows '" << city << "'";
  }
  Frames(110);  // 1.85 s: still cities
  EXPECT_FALSE(fs_->startEventfired);
  Frames(60);  // 2.85 s
  Frames(60);  // 3.85 s: the opening is over
  EXPECT_TRUE(fs_->startEventfired);
  Settle();
  EXPECT_EQ(Says("sbTop"), "PLAY");
  EXPECT_EQ(Says("sbUpper"), "SETTINGS");
  EXPECT_EQ(Says("sbLower"), "QIM GAMES");
  EXPECT_EQ(Says("sbBottom"), "EXIT");
  EXPECT_EQ(Says("mainLower"), "10.3.");
  EXPECT_EQ(Says("mainBottom"), "2:30 PM");
  EXPECT_EQ(fs_->menuState, MS::std);
}

// The page is changed while opening steps are still due. 140 and 120 frames make 4.3 s, past the
// end of the opening at 3.85 s, so a late step would have had time to overwrite the page.
TEST_F(Board, APageChosenDuringTheOpeningIsNotOverwritten) {
  OpenMenu();
  Frames(140);  // 2.3 s: two steps applied
  mm_->sbUpper();
  EXPECT_EQ(fs_->menuState, MS::settings);
  Frames(120);
  Settle();
  EXPECT_EQ(Says("mainTop"), "GRAPHICS");
  EXPECT_EQ(Says("mainUpper"), "SOUND");
  EXPECT_EQ(Says("mainLower"), "LANGUAGE");
  EXPECT_EQ(Says("sbTop"), "");
  EXPECT_EQ(Says("sbUpper"), "SETTINGS");
  // The row now does what it says: back to the standard page.
  mm_->sbUpper();
  EXPECT_EQ(fs_->menuState, MS::std);
}

TEST_F(Board, BackBeforeTheOpeningOnlySavesAndHidesTheSliders) {
  OpenMenu();
  EXPECT_TRUE(Store().HasKey("musicVolume"));  // saved at creation
  // The key is removed so that finding it again further down proves that Back saved it.
  Store().DeleteKey("musicVolume");
  // Half a second in, the opening still runs. Back then leaves the standard page up, whereas after
  // the opening it would lead to the exit page.
  Frames(30);
  mm_->Back();
  EXPECT_EQ(fs_->menuState, MS::std);
  EXPECT_FALSE(effect_->GetObject().ActiveSelf());
  EXPECT_TRUE(Store().HasKey("musicVolume"));
}

TEST_F(Board, BackWalksThePages) {
  OpenMenu();
  // 240 frames are 4 s, just past the opening, so Back and the rows act as they do on a finished
  // board.
  Frames(240);
  mm_->Back();
  EXPECT_EQ(fs_->menuState, MS::exit);
  mm_->Back();
  EXPECT_EQ(fs_->menuState, MS::std);
  mm_->sbUpper();
  mm_->mainUpper();
  EXPECT_EQ(fs_->menuState, MS::s_sound);
  EXPECT_TRUE(effect_->GetObject().ActiveSelf());
  // On the sound page the bottom row works as back, one level up to the settings, and hides the
  // sliders again.
  mm_->sbBottom();
  EXPECT_EQ(fs_->menuState, MS::settings);
  EXPECT_FALSE(effect_->GetObject().ActiveSelf());
  mm_->mainLower();
  mm_->mainBottom();
  EXPECT_EQ(fs_->menuState, MS::s_language_2);
  // From the second language page Back goes straight to the settings, not to the first language
  // page.
  mm_->Back();
  EXPECT_EQ(fs_->menuState, MS::settings);
  mm_->Back();
  EXPECT_EQ(fs_->menuState, MS::std);
  mm_->sbDown();
  EXPECT_EQ(fs_->menuState, MS::qim);
  mm_->Back();
  EXPECT_EQ(fs_->menuState, MS::std);
}

TEST_F(Board, TheGamesPageOffersOnlyTheAddressesThatAreSet) {
  OpenMenu();
  Frames(240);
  struct Case {
    const char* website;
    const char* social;
    const char* upper;
    const char* lower;
  };
  // Neither address, then one at a time, so a row that followed the wrong address would show.
  for (const Case& c : {Case{"", "", "", ""}, Case{"https://example.org", "", "WWW", ""},
                        Case{"", "https://example.org/p", "", "FACEBOOK"}}) {
    mm_->website = c.website;
    plovik::MajorTom::mt->socialPage = c.social;
    mm_->sbDown();
    ASSERT_EQ(fs_->menuState, MS::qim);
    // What the rows are set to, before an idle city could visit a blank one.
    EXPECT_EQ(Trim(Row("mainUpper").content), c.upper) << "website '" << c.website << "'";
    EXPECT_EQ(Trim(Row("mainLower").content), c.lower) << "social page '" << c.social << "'";
    // Returns to the standard page, from which sbDown opens the games page afresh with the next
    // addresses.
    mm_->Back();
  }
  Settle();
}

TEST_F(Board, BackClosesTheCreditsBeforeThePage) {
  OpenMenu();
  eng::Object& credits = World().Create("Credits");
  credits.Add<eng::CanvasGroup>().SetAlpha(0);
  auto& creditsMenu = credits.Add<plovik::CGMenu>();
  credits.Add<plovik::CreditsPanel>().cgm = &creditsMenu;
  Frames(240);
  creditsMenu.Show();
  // 80 frames, about 1.3 s, give the credits time to finish fading in before their state is read.
  Frames(80);
  ASSERT_TRUE(plovik::CreditsPanel::cp->showing);
  mm_->Back();
  Frames(80);
  EXPECT_FALSE(plovik::CreditsPanel::cp->showing);
  // The first Back was used up by the credits, so the page has not moved; the second one reaches
  // the exit page.
  EXPECT_EQ(fs_->menuState, MS::std);
  mm_->Back();
  EXPECT_EQ(fs_->menuState, MS::exit);
}

TEST_F(Board, TheExitPageQuitsFromItsTopRow) {
  OpenMenu();
  Frames(240);
  mm_->mainTop();  // nothing on the standard page
  EXPECT_FALSE(device_->QuitRequested());
  mm_->Back();
  mm_->mainTop();
  EXPECT_TRUE(device_->QuitRequested());
}

TEST_F(Board, EffectSliderStoresEighths) {
  OpenMenu();
  Frames(240);
  mm_->sbUpper();
  mm_->mainUpper();
  effect_->SetValue(3);
  // Setting the value is followed by a direct call of the handler, as this scene links no slider
  // event to it.
  mm_->EffectVolumeChanged();
  EXPECT_FLOAT_EQ(Tom().effectVolume, 0.375f);
  EXPECT_FLOAT_EQ(Store().GetFloat("effects", -1), 0.375f);
  music_->SetValue(8);
  mm_->MusicVolumeChanged();
  EXPECT_FLOAT_EQ(Store().GetFloat("music", -1), 1.0f);
  // Reopened, the sound page shows the stored positions.
  mm_->Back();
  mm_->mainUpper();
  EXPECT_FLOAT_EQ(effect_->Value(), 3);
}

TEST_F(Board, ChoosingSpanishStoresItAndFlipsThePageInPlace) {
  OpenMenu();
  Frames(240);
  mm_->sbUpper();
  mm_->mainLower();
  ASSERT_EQ(fs_->menuState, MS::s_language_1);
  // The same row means something else on each page: the first press opened the languages, this one
  // picks Spanish, stored as 3.
  mm_->mainLower();
  EXPECT_EQ(Store().GetInt("language", 0), 3);
  EXPECT_EQ(fs_->menuState, MS::s_language_1);
  Settle();
  EXPECT_EQ(Says("mainBottom"), "SIGUIENTE");
  EXPECT_EQ(Says("sbBottom"), "VOLVER");
}

TEST_F(Board, QualityRowTogglesOneUnlessAlreadyOne) {
  OpenMenu();
  Frames(240);
  mm_->sbUpper();
  mm_->mainTop();
  ASSERT_EQ(fs_->menuState, MS::s_graphics);
  // 2 goes to 1, 1 to 0 and 0 to 1. The last case leaves level 1 set, which is the "GOOD" read
  // after the loop.
  for (auto [before, after] : {std::pair{2, 1}, {1, 0}, {0, 1}}) {
    plovik::Prefs::SetQualityLevel(before);
    mm_->mainBottom();
    EXPECT_EQ(plovik::Prefs::QualityLevel(), after) << "from " << before;
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(Store().GetInt("quality", -1), after);
  }
  Settle();
  EXPECT_EQ(Says("mainBottom"), "GOOD");
}

TEST_F(Board, PlayLoadsTheLevelBoard) {
  OpenMenu();
  Frames(240);
  mm_->sbTop();
  EXPECT_EQ(fs_->menuState, MS::loading);
  EXPECT_EQ(plovik::MajorTom::mt->levelLoadID, 3);
}

TEST_F(Board, IdleCitiesVisitBlankRowsAndLeave) {
  OpenMenu();
  Frames(240);
  Settle();
  bool seen = false;
  // Waits up to 20 s for a city; currentlyShowingID is negative while none is on show.
  for (int i = 0; i < 60 * 20 && !seen; ++i) {
    Frames(1);
    seen = fs_->currentlyShowingID >= 0;
  }
  ASSERT_TRUE(seen);
  TextElement& row = *fs_->textElements[static_cast<std::size_t>(fs_->currentlyShowingID)];
  EXPECT_NE(row.content, " ");
  // On the standard page the other rows hold a menu entry, the date or the time, so these two are
  // the blank ones.
  EXPECT_TRUE(row.elementName == "mainTop" || row.elementName == "mainUpper");
  Frames(60 * 5);  // shown 3.0 to 4.9 s
  // A blank row holds one space, not an empty string. Five seconds exceed the longest showing of
  // 4.9 s.
  EXPECT_EQ(row.content, " ");
}

}  // namespace
}  // namespace menustest
