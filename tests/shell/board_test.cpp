// The level board: opening entry, pages, stars, records, starting levels.

#include "engine/core/random.h"
#include "engine/ui/text.h"
#include "shell/ls_button_star.h"
#include "shell/lvl_board.h"
#include "shell_fixture.h"

namespace shelltest {
namespace {

using plovik::LS_Button_Star;
using plovik::LVLBoard;

// Pages and buttons share the indexes 0 to 25. Index 0 is the tutorial entry and index i belongs
// to the board's entry number i + 1.
constexpr int kPages = 26;

class Board : public ShellTest {
 protected:
  /// Starts the game with this progress and opens the board through the overlay.
  void OpenBoard(int unlocked) {
    // The board scene has to be registered before anything loads it, and the progress is set
    // before LoadNewLevel(3) because the board picks its opening entry from it.
    MakeWorld();
    World().RegisterScene(3, {"Board", [](eng::World& w) {
                                eng::Object& boardObj = w.Create("Board");
                                auto& board = boardObj.Add<LVLBoard>();
                                // The size of 7 by 7 marks the lit sprite; LitStars recognises a
                                // lit star by this width alone.
                                board.goodRating.pixelSize = {7, 7};
                                board.hsTextUI = &w.Create("Record", &boardObj.GetTransform()).Add<eng::Text>();
                                for (int i = 0; i < kPages; ++i)
                                  board.levelObj.push_back(&w.Create("Page" + std::to_string(i)));
                                for (int i = 0; i < kPages; ++i) {
                                  // The object's name is its index, which is how Button() finds it
                                  // again.
                                  eng::Object& button = w.Create(std::to_string(i));
                                  button.Add<eng::Image>().SetEnabled(false);
                                  auto& star = button.Add<LS_Button_Star>();
                                  w.Create("Label", &button.GetTransform()).Add<eng::Text>();
                                  for (int s = 0; s < 3; ++s)
                                    star.stars.push_back(&w.Create("Star", &button.GetTransform()).Add<eng::Image>());
                                }
                              }});
    Open(1);
    Tom().unlockedLevels = unlocked;
    Tom().LoadNewLevel(3);
    ASSERT_GT(FramesUntil([&] { return World().ActiveSceneIndex() == 3 && !plovik::LoadingScreen::ls->loading; }), 0);
  }
  LVLBoard& B() { return *LVLBoard::b; }
  eng::Object& Button(int i) { return *World().FindObject(std::to_string(i)); }
  // Calls the button's handler directly, so no layout or pointer input is involved.
  void Tap(int i) { Button(i).Get<LS_Button_Star>()->ShowLevel(); }
  // Returns the index of the one active page, -1 if none is active and -2 if several are: with
  // pages 0 and 3 active, shown goes from -1 to 0 to -2. A comparison with a page index therefore
  // also proves that the other pages are hidden.
  int ShownPage() {
    int shown = -1;
    for (int i = 0; i < kPages; ++i)
      if (B().levelObj[i]->ActiveSelf()) shown = shown == -1 ? i : -2;
    return shown;
  }
  int LitStars(int i) {
    int lit = 0;
    for (const auto& s : Button(i).Get<LS_Button_Star>()->stars) lit += s->sprite.pixelSize.x == 7 ? 1 : 0;
    return lit;
  }
  /// Runs frames until a scene other than the board is active; its number or -1.
  int LeavesFor() {
    // Waits at most 300 frames, so -1 means that nothing started within that time, well past the
    // one-second delay of a random pick.
    int n = FramesUntil([&] { return World().ActiveSceneIndex() != 3; }, 300);
    return n < 0 ? -1 : World().ActiveSceneIndex();
  }
};

TEST_F(Board, FreshBoardOpensOnTheTutorialsAndStartsATappedLevelOnTheSecondTap) {
  OpenBoard(1);
  EXPECT_EQ(B().currentLevelID, 1);
  EXPECT_EQ(ShownPage(), 0);
  EXPECT_EQ(Button(0).GetInChildren<eng::Text>()->text, "Tutorial");
  EXPECT_EQ(Button(5).GetInChildren<eng::Text>()->text, "5");
  EXPECT_TRUE(Button(0).Get<eng::Image>()->Enabled());  // the newest open entry is highlighted
  Tap(0);                                               // the tutorial entry again: no tutorial
  B().ShowPrevLevels();                                 // nothing before the first page
  EXPECT_EQ(LeavesFor(), -1);
  Tap(2);  // entry 3 is locked: shown, never started
  EXPECT_EQ(ShownPage(), 2);
  Tap(2);
  EXPECT_EQ(LeavesFor(), -1);
  // With one unlocked level, index 1 may start while index 2 may not. The first tap selects the
  // entry and moves the highlight; the second one loads scene 6.
  Tap(1);
  EXPECT_EQ(ShownPage(), 1);
  EXPECT_TRUE(Button(1).Get<eng::Image>()->Enabled());
  EXPECT_FALSE(Button(2).Get<eng::Image>()->Enabled());
  EXPECT_EQ(LeavesFor(), -1);
  Tap(1);
  EXPECT_EQ(LeavesFor(), 6);
}

TEST_F(Board, PagingThatLeavesTheEntryAsItIsStartsNothing) {
  OpenBoard(3);
  EXPECT_EQ(B().currentLevelID, 3);
  // Going to the entry already selected must not count as the second tap that starts a level. The
  // same holds for paging on from the last page.
  B().ShowCurrentLevel();
  B().ShowLastLevel();
  EXPECT_EQ(ShownPage(), kPages - 1);
  B().ShowNextLevels();
  B().ShowLastLevel();
  EXPECT_EQ(LeavesFor(), -1);
  B().ShowFirstLevel();
  // The first level is page 1, since page 0 holds the tutorials; only ShowPrevLevels goes back
  // that far, and a further call stays there.
  EXPECT_EQ(ShownPage(), 1);
  B().ShowFirstLevel();
  B().ShowPrevLevels();
  B().ShowPrevLevels();
  EXPECT_EQ(ShownPage(), 0);
  EXPECT_EQ(LeavesFor(), -1);
}

TEST_F(Board, StarsAndRecordsComeFromTheStore) {
  Store().SetInt("lr_1", 2);
  Store().SetInt("lr_2", 9);  // out of range: lights what there is
  Store().SetInt("lr_5", 3);  // locked entry: its stars are hidden
  Store().SetInt("L2", 123456);
  OpenBoard(4);
  // Nothing is stored for the tutorial entry, yet it shows all three stars.
  EXPECT_EQ(LitStars(0), 3);
  EXPECT_EQ(LitStars(1), 2);
  EXPECT_EQ(LitStars(2), 3);
  EXPECT_FALSE(Button(5).Get<LS_Button_Star>()->stars[0]->GetObject().ActiveSelf());
  EXPECT_TRUE(Button(3).Get<eng::Image>()->Enabled());
  Tap(2);
  // The record key carries the button index, so L2 belongs to button 2. A level without a record
  // clears the line instead of leaving the previous figure.
  EXPECT_EQ(B().hsTextUI->text, "Highscore: 123,456$");
  Tap(1);
  EXPECT_EQ(B().hsTextUI->text, "");
}

TEST_F(Board, NoOpenLevelStoredStillShowsAPage) {
  Store().SetInt("unlockedLevels", 0);
  OpenBoard(0);
  EXPECT_EQ(ShownPage(), 0);
  B().ShowLastLevel();
  B().ShowCurrentLevel();
  EXPECT_EQ(ShownPage(), 0);
}

TEST_F(Board, ARandomPickStartsAfterASecond) {
  eng::Random::Seed(5);
  OpenBoard(7);
  EXPECT_EQ(B().currentLevelID, 7);
  // Picks lie in 2 to 6: entry 1 is the tutorial and 7 is the current entry. No frame runs inside
  // the loop, and the flag is cleared after each pick, so none of these picks loads a level.
  for (int i = 0; i < 50; ++i) {
    B().RandomLvl();
    EXPECT_GE(B().currentLevelID, 2);
    EXPECT_LT(B().currentLevelID, 7);
    B().loadRandomLevel = false;
  }
  B().prevID = -1;
  B().RandomLvl();
  const int pick = B().currentLevelID;
  EXPECT_EQ(Store().GetInt("lastRandLvl"), pick);
  int started = FramesUntil([&] { return Tom().loading; });
  EXPECT_NEAR(started, 61, 2);
  // Entry number plus 4 is the scene: a pick of 2 loads scene 6, the same one that button 1
  // starts.
  EXPECT_EQ(LeavesFor(), pick + 4);
}

TEST_F(Board, BackReturnsToTheMenu) {
  OpenBoard(2);
  B().Back();
  EXPECT_EQ(LeavesFor(), 2);
}

}  // namespace
}  // namespace shelltest
