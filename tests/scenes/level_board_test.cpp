// The level board as a player meets it: by touches on its notes and buttons.

#include "scenes/level_board.h"
#include "app_fixture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "scenes/execution_order.h"
#include "shell/loading_screen.h"
#include "shell/lvl_board.h"
#include "shell/major_tom.h"

namespace {

class LevelBoardScene : public scenetest::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    scenes::SetExecutionOrder();
    World().RegisterScene(2, {"MainMenu", [](eng::World& w) { w.Create("Menu"); }});
    World().RegisterScene(3, {"LevelBoard", scenes::BuildLevelBoardScene});
    World().RegisterScene(4, {"TrainTutorial", [](eng::World& w) { w.Create("Tutorial"); }});
    World().RegisterScene(6, {"L1", [](eng::World& w) { w.Create("Level"); }});
  }
  void OpenBoard(int unlocked) {
    World().LoadScene(3);
    Frames(1);
    ASSERT_TRUE(plovik::MajorTom::mt);
    plovik::MajorTom::mt->unlockedLevels = unlocked;
    World().LoadScene(3);  // again, so the board opens on the newest entry
    Frames(90);
  }
  void TapNamed(const std::string& name) {
    eng::Object* o = World().FindObject(name);
    ASSERT_NE(o, nullptr) << name;
    Tap(WindowCentre(*o));
  }
  plovik::LVLBoard& Board() { return *plovik::LVLBoard::b; }
  bool PageShown(int entry) { return Board().levelObj[entry - 1]->ActiveSelf(); }
};

TEST_F(LevelBoardScene, ANoteShowsItsPageAndASecondTapStartsTheLevel) {
  OpenBoard(3);
  EXPECT_EQ(Board().currentLevelID, 3);
  EXPECT_TRUE(PageShown(3));
  Frames(120);  // the sheet's drawings come in one by one
  Shot("level_board");
  TapNamed("1");
  EXPECT_TRUE(PageShown(2));
  EXPECT_FALSE(PageShown(3));
  EXPECT_EQ(World().ActiveSceneIndex(), 3);
  TapNamed("1");
  Frames(400);
  EXPECT_EQ(World().ActiveSceneIndex(), 6);
}

TEST_F(LevelBoardScene, PagingStopsAtTheEndsAndALockedEntryDoesNotStart) {
  OpenBoard(1);
  EXPECT_EQ(Board().currentLevelID, 1);
  TapNamed("Prev");  // on the first page: nothing, and no tutorial starts
  Frames(200);
  EXPECT_EQ(World().ActiveSceneIndex(), 3);
  TapNamed("Next");
  TapNamed("Next");
  EXPECT_EQ(Board().currentLevelID, 3);
  TapNamed("PlayLevel");  // entry 3 is locked
  Frames(200);
  EXPECT_EQ(World().ActiveSceneIndex(), 3);
  TapNamed("Last");
  EXPECT_EQ(Board().currentLevelID, 26);
  EXPECT_TRUE(PageShown(26));
}

TEST_F(LevelBoardScene, TheTutorialChooserGivesWayToAnotherEntrysPlay) {
  OpenBoard(2);
  plovik::MajorTom::mt->building = true;  // both tutorials have been entered
  const auto chooserShown = [&] {
    const auto* group = World().FindObject("TutorialChooser")->Get<eng::CanvasGroup>();
    return group && group->Alpha() > 0 && group->blocksRaycasts;
  };
  TapNamed("0");
  Frames(120);
  EXPECT_TRUE(chooserShown());
  TapNamed("1");  // level 1 after all: its page, and its Play within reach
  EXPECT_FALSE(chooserShown());
  TapNamed("PlayLevel");
  Frames(400);
  EXPECT_EQ(World().ActiveSceneIndex(), 6);
}

TEST_F(LevelBoardScene, PagingAwayFromTheTutorialsPutsTheirChooserAway) {
  OpenBoard(2);
  plovik::MajorTom::mt->building = true;
  TapNamed("0");
  Frames(120);
  TapNamed("Next");
  EXPECT_EQ(Board().currentLevelID, 2);
  EXPECT_FALSE(World().FindObject("TutorialChooser")->Get<eng::CanvasGroup>()->blocksRaycasts);
  TapNamed("Prev");  // back on the tutorials' page the chooser stays away until the note asks for it
  EXPECT_EQ(Board().currentLevelID, 1);
  EXPECT_FALSE(World().FindObject("TutorialChooser")->Get<eng::CanvasGroup>()->blocksRaycasts);
}

TEST_F(LevelBoardScene, NotesOfLockedEntriesShowALockInsteadOfStars) {
  OpenBoard(3);  // the tutorial, level 1 and level 2 are open
  auto lockShown = [&](int note) {
    eng::Object* o = World().FindObject(std::to_string(note));
    eng::Object* lock = o ? o->Find("Lock") : nullptr;
    return lock && lock->ActiveInHierarchy();
  };
  auto starsShown = [&](int note) {
    eng::Object* o = World().FindObject(std::to_string(note));
    eng::Object* star = o ? o->Find("Star0") : nullptr;
    return star && star->ActiveInHierarchy();
  };
  for (int note : {0, 1, 2}) {
    EXPECT_FALSE(lockShown(note)) << note;
    EXPECT_TRUE(starsShown(note)) << note;
  }
  for (int note : {3, 4, 25}) {
    EXPECT_TRUE(lockShown(note)) << note;
    EXPECT_FALSE(starsShown(note)) << note;
  }
  Shot("level_board_locks");
}

}  // namespace

TEST_F(LevelBoardScene, EachLevelsPageShowsItsOwnMapAndTheTutorialsDoNot) {
  OpenBoard(3);
  const auto mapOf = [&](int entry) -> const eng::Image* {
    eng::Object* map = Board().levelObj[entry - 1]->Find("Map");
    return map ? map->Get<eng::Image>() : nullptr;
  };
  EXPECT_EQ(mapOf(1), nullptr);  // the tutorials keep their drawings
  const eng::Image* first = mapOf(2);
  const eng::Image* second = mapOf(3);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(first->sprite.texture);
  EXPECT_NE(first->sprite.texture, second->sprite.texture);
  TapNamed("2");
  Frames(120);
  EXPECT_TRUE(PageShown(3));
  EXPECT_TRUE(Board().levelObj[2]->Find("Map")->ActiveSelf());  // drawn in with the rest of the page
}
