// Lifetime counters on the application object.

#include "shell_fixture.h"

namespace shelltest {
namespace {

using plovik::Statistics;

class Stats : public ShellTest {};

// The stored values go in before Start(), because the counters are loaded when the logo scene
// wakes the application object. From 2:59 one more minute carries into the hour, giving 3:00.
TEST_F(Stats, PlayTimeCountsScaledMinutesAndStoresEach) {
  Store().SetInt("s.hours", 2);
  Store().SetInt("s.minutes", 59);
  Store().SetInt("s.crashes", 4);
  Start();
  ASSERT_TRUE(Statistics::s);
  EXPECT_EQ(Statistics::s->crashes, 4);
  // 3605 frames of 1/60 s make about 60.1 s; the five extra frames keep rounding in the summed
  // steps from missing the minute.
  Frames(60 * 60 + 5);  // a minute and a little of play
  EXPECT_EQ(Statistics::s->hours, 3);
  EXPECT_EQ(Statistics::s->minutes, 0);
  EXPECT_EQ(Store().GetInt("s.hours"), 3);
  EXPECT_EQ(Store().GetInt("s.minutes"), 0);

  eng::Clock::Get().SetTimeScale(0);  // paused or an advert: time stands still
  // 3700 frames would be over 61 s of real time, enough for another minute if unscaled time
  // counted. The scale is set to zero again after each frame, in case something in the frame
  // raised it.
  for (int i = 0; i < 3700; ++i) {
    eng::Clock::Get().BeginFrame(1.0 / 60);
    World().RunFrame();
    eng::Clock::Get().SetTimeScale(0);
  }
  EXPECT_EQ(Statistics::s->minutes, 0);
}

TEST_F(Stats, CountersRiseAndReachTheStoreWithTheNextMinute) {
  Start();
  Statistics::s->AddTrain();
  Statistics::s->AddTrain();
  Statistics::s->AddPassanger();
  Statistics::s->AddCrash();
  Statistics::s->AddRailLength(2500);
  // Counting changes only the fields in memory; the store gets them with SaveStats().
  EXPECT_FALSE(Store().HasKey("s.spawnedTrains"));
  Statistics::s->SaveStats();
  EXPECT_EQ(Store().GetInt("s.spawnedTrains"), 2);
  EXPECT_EQ(Store().GetInt("s.passengersTransported"), 1);
  EXPECT_EQ(Store().GetInt("s.crashes"), 1);
  // The stored length is a thousandth of what was passed in: 2500 becomes 2.5.
  EXPECT_FLOAT_EQ(Store().GetFloat("s.buildRailLength"), 2.5f);
}

}  // namespace
}  // namespace shelltest

#include "engine/ui/text.h"
#include "shell/statistics_panel.h"

namespace shelltest {
namespace {

using plovik::StatisticsPanel;

class Panel : public ShellTest {
 protected:
  /// The main menu with the statistics panel, in German.
  void OpenMenuWithPanel(int unlocked) {
    MakeWorld();
    // Registered after MakeWorld() so that this menu takes the place of the plain one under number
    // 2.
    World().RegisterScene(2, {"Menu", [](eng::World& w) {
                                eng::Object& o = w.Create("Stats");
                                o.Add<eng::CanvasGroup>();
                                auto& p = o.Add<StatisticsPanel>();
                                for (auto* t : {&p.comp, &p.time, &p.trains, &p.crashes, &p.pgrs, &p.length, &p.rating})
                                  *t = &w.Create("Line", &o.GetTransform()).Add<eng::Text>();
                                for (int i = 0; i < 3; ++i)
                                  p.stars.push_back(&w.Create("Star", &o.GetTransform()).Add<eng::Image>());
                                // The width of 9 marks the lit sprite, which is how Lit() tells it
                                // from an unlit one.
                                p.starOn.pixelSize = {9, 9};
                              }});
    // Must be stored before the logo scene opens, where the language is picked up.
    Store().SetInt("language", 2);
    Open(1);
    // Tom() exists only once the logo scene is open.
    Tom().unlockedLevels = unlocked;
    Tom().LoadNewLevel(2);
    ASSERT_GT(FramesUntil([&] { return World().ActiveSceneIndex() == 2; }), 0);
  }
  StatisticsPanel& P() { return *StatisticsPanel::sp; }
  int Lit() {
    int n = 0;
    for (const auto& s : P().stars) n += s->sprite.pixelSize.x == 9 ? 1 : 0;
    return n;
  }
};

TEST_F(Panel, ShowsTheCountersCompletionAndAverageStars) {
  Store().SetInt("lr_1", 3);
  Store().SetInt("lr_2", 3);
  Store().SetInt("lr_3", 1);
  Store().SetInt("lr_5", 3);  // after a gap: not counted
  Store().SetInt("s.hours", 1);
  Store().SetInt("s.minutes", 5);
  // The panel cuts the fraction off and doesn't round: 12.9 shows as 12.
  Store().SetFloat("s.buildRailLength", 12.9f);
  device_->culture = eng::Culture::EnUs();
  OpenMenuWithPanel(14);
  P().Show();
  EXPECT_EQ(P().comp->text, "50% geschafft");
  EXPECT_EQ(P().time->text, "1:5 gespielt");
  EXPECT_EQ(P().length->text, "12km Gleise gebaut");
  EXPECT_EQ(P().trains->text, "0 Züge geschickt");
  // Levels 1 to 3 give (3 + 3 + 1) / 3 = 2.33, which lights two stars; counting level 5 would give
  // 2.50. The decimal point follows the device culture, not the German texts.
  EXPECT_EQ(P().rating->text, "2.33");
  EXPECT_EQ(Lit(), 2);
  EXPECT_TRUE(P().showing);
}

TEST_F(Panel, EdgesOfCompletionAndRating) {
  device_->culture = eng::Culture::DeDe();
  OpenMenuWithPanel(1);
  P().Show();
  EXPECT_EQ(P().comp->text, "0% geschafft");
  EXPECT_EQ(P().rating->text, "0,00");
  EXPECT_EQ(Lit(), 0);
  // Show() reads the values afresh, so the open panel picks up both changes; completion stops at
  // 100%.
  Tom().unlockedLevels = 40;
  Store().SetInt("lr_1", 9);  // out of range: the whole row, no further
  P().Show();
  EXPECT_EQ(P().comp->text, "100% geschafft");
  EXPECT_EQ(Lit(), 3);
}

}  // namespace
}  // namespace shelltest
