// Awards while a level runs: the checks, the pop-up's timeline, the roulette's
// prize and the overview, on the real components at a fixed step of 1/60 s.

#include "shell_fixture.h"

#include "shell/achievements.h"
#include "trains/loco.h"
#include "trains/train_manager.h"
#include "tutorial/cv_comic.h"

namespace shelltest {
namespace {

using plovik::Achievements;
using plovik::Loco;

class AchievementsTest : public ShellTest {
 protected:
  /// The game started in English, a level's train manager, and the pop-up as
  /// the application object carries it.
  void SetUp() override {
    // The base set-up comes first because Store() is used right after it; the language is stored
    // before Start() so that the game starts with it.
    ShellTest::SetUp();
    Store().SetInt("language", 1);
    Start();
    Tom().SetLanguage(1, false);
    eng::Object& level = World().Create("Level");
    trains_ = &level.Add<plovik::TrainManager>();
    eng::Object& popUp = World().Create("PopUp", &Tom().GetTransform());
    auto& group = popUp.Add<eng::CanvasGroup>();  // authored hidden
    group.SetAlpha(0);
    group.interactable = group.blocksRaycasts = false;
    eng::Object& content = World().Create("Content", &popUp.GetTransform());
    eng::Object& comic = World().Create("Comic", &popUp.GetTransform());
    comic.Add<plovik::CVComic>();
    title_ = &World().Create("Title", &content.GetTransform()).Add<eng::Text>();
    for (int i = 0; i < 3; ++i) icons_.push_back(&World().Create("Icon", &content.GetTransform()).Add<eng::Image>());
    // Its references are filled in before the first frame runs, so the component meets a complete
    // pop-up.
    auto& acv = popUp.Add<Achievements>();
    acv.childGOs.emplace_back(&content);
    acv.title = title_;
    for (eng::Image* i : icons_) acv.puImgs.emplace_back(i);
    popUp.Add<plovik::AcvRoulette>();
    Frames(1);
  }

  // Dereferences the static instance, so it is valid only once SetUp has added the component.
  Achievements& Acv() { return *Achievements::a; }
  plovik::Statistics& Stats() { return *plovik::Statistics::s; }
  // Puts a loco in the manager's list with the given speed and state. As the component is
  // disabled, those values stay as the test set them while the award checks read them.
  Loco& AddLoco(float speed, Loco::DrivingState state = Loco::DrivingState::Default) {
    auto& loco = World().Create("Loco").Add<Loco>();
    loco.SetEnabled(false);  // read only: no train to drive
    loco.currentSpeed = speed;
    loco.drivingState = state;
    trains_->locos.emplace_back(&loco);
    return loco;
  }

  plovik::TrainManager* trains_ = nullptr;
  eng::Text* title_ = nullptr;
  std::vector<eng::Image*> icons_;
};

TEST_F(AchievementsTest, ALongPlayerCatchesUpWithOnePopUp) {
  // Far past several goals at once. The goal ends at 1600, which is 100 doubled four times and the
  // first such value above 1000, while the title stays that of the first award.
  Stats().spawnedTrains = 1000;
  Frames(1);
  ASSERT_TRUE(Acv().showing);
  EXPECT_EQ(Acv().achvTitle, "100 trains sent");
  Frames(5);
  EXPECT_EQ(Acv().spawnedTrains, 1600);
  EXPECT_EQ(Acv().achvTitle, "100 trains sent");
}

TEST_F(AchievementsTest, OnlyTrainsFasterThanOneCountAsDriving) {
  // Three standing trains and one at speed 30 make one driving train, short of the goal of 3,
  // although the list holds four.
  for (int i = 0; i < 3; ++i) AddLoco(0);
  AddLoco(30);
  Frames(2);
  EXPECT_FALSE(Acv().showing);
  EXPECT_EQ(Acv().maxTrains, 3);
  for (const auto& l : trains_->locos) l->currentSpeed = 1.5f;
  // One frame is enough: four trains at 1.5 meet the goal of 3, and the goal moves up to 4.
  Frames(1);
  EXPECT_TRUE(Acv().showing);
  EXPECT_EQ(Acv().achvTitle, "3 trains on the move at once");
  EXPECT_EQ(Acv().maxTrains, 4);
}

TEST_F(AchievementsTest, TwoAwardsInOneFrameShowTheFirstAndRaiseBoth) {
  // The trains stand still, so the driving award stays out of the way. Four boarding trains raise
  // that goal to 5 and 60 km raise the distance goal to 100 in the same frame, yet the title
  // belongs to the boarding award.
  for (int i = 0; i < 4; ++i) AddLoco(0, Loco::DrivingState::Boarding);
  Stats().drivenDistanceKM = 60;
  Frames(1);
  EXPECT_EQ(Acv().achvTitle, "4 trains boarding at once");
  EXPECT_EQ(Acv().maxStops, 5);
  EXPECT_EQ(Acv().drivenKM, 100);
}

TEST_F(AchievementsTest, ThePopUpTellsItsTitleInThreeStepsAndCloses) {
  Acv().Rate();
  Frames(1);
  auto& group = *Acv().cg;
  EXPECT_TRUE(group.interactable);
  EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
  EXPECT_EQ(title_->text, "Achievement");
  // 90 frames are 1.5 s, so the title changes about every 1.5 s.
  Frames(90);
  EXPECT_EQ(title_->text, "unlocked");
  Frames(90);
  EXPECT_EQ(title_->text, "You rated the game");
  // About 6 s after the start showing is cleared, but the group still takes input: closing has
  // begun and the fade is still to run.
  Frames(181);
  EXPECT_FALSE(Acv().showing);
  EXPECT_TRUE(group.interactable);
  // Two more seconds cover the fade; only at its end does the group stop taking input.
  Frames(121);
  EXPECT_FALSE(group.interactable);
  EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
  Acv().Rate();  // once only
  Frames(1);
  EXPECT_FALSE(Acv().showing);
}

TEST_F(AchievementsTest, TheRoulettePaysOneReviveAndStores) {
  const int stock = Tom().ignoreLooser;
  Acv().Like();
  int switches = 0;
  int shown = 0;
  // 300 frames are 5 s, long enough for the roulette to stop and pay out.
  for (int f = 0; f < 300; ++f) {
    Frames(1);
    int now = 0;
    for (int i = 0; i < 3; ++i)
      if (icons_[i]->Enabled()) now = i;
    // Counts changes of the enabled icon from one frame to the next. Since shown starts at 0, a
    // roulette that begins on another icon adds one switch.
    if (now != shown) ++switches;
    shown = now;
  }
  // Every 0.05 s for 2 s, then slower until the interval passes 0.1 s.
  EXPECT_GE(switches, 40);
  // The first 2 s give 2 / 0.05 = 40 switches; the upper bound leaves six for the slowing end.
  EXPECT_LE(switches, 46);
  EXPECT_TRUE(Acv().puAdded);
  EXPECT_EQ(Tom().ignoreLooser, stock + 1);
  // The stock is the first field of the data file, up to the first bar. Comparing it shows that
  // the prize was saved and not just added in memory.
  EXPECT_EQ(Pu().substr(0, Pu().find('|')), std::to_string(stock + 1));
}

TEST_F(AchievementsTest, TheOverviewListsTotalsAndWhatIsLeft) {
  Stats().passengersTransported = 40;
  Stats().hours = 0;
  Stats().minutes = 12;
  Stats().buildRailLengthKM = 10.6f;
  Stats().drivenDistanceKM = 7.9f;
  eng::Object& panel = World().Create("Overview");
  panel.Add<eng::CanvasGroup>();
  std::vector<eng::Text*> lines;
  auto& ov = panel.Add<plovik::AcvOverview>();
  for (int i = 0; i < 9; ++i) {
    lines.push_back(&World().Create("Line", &panel.GetTransform()).Add<eng::Text>());
    ov.textElements.emplace_back(lines.back());
  }
  // The overview switches its own panel off in its first frame, so the panel has to be activated
  // again before Show().
  Frames(1);
  EXPECT_FALSE(panel.ActiveSelf());
  panel.SetActive(true);
  ov.Show();
  // Remaining amounts are goal minus total: 40 carried and 210 left make 250, 12 minutes and 18
  // left make 30. Driven distance drops its fraction, so 7.9 reads 7.
  const char* expected[] = {
      "Rate the game: still to do",      "Share the game: still to do", "Next: 3 trains on the move at once",
      "Next: 4 trains boarding at once", "7 km driven so far",          "0 trains sent so far",
      "210 passengers still to carry",   "18 minutes still to play",    "14 km of track still to build"};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(lines[i]->text, expected[i]) << i;
  // Half a second into the fade the panel must be clearly visible; after Hide(), 1.5 s must be
  // enough to fade it out and deactivate it.
  Frames(30);
  EXPECT_GT(ov.cg->Alpha(), 0.4f);
  ov.Hide();
  Frames(90);
  EXPECT_FALSE(panel.ActiveSelf());
}

}  // namespace
}  // namespace shelltest
