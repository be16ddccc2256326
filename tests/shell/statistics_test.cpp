// Lifetime counters on the application object.

#include "shell_fixture.h"

namespace shelltest {
namespace {

using plovik::Statistics;

class Stats : public ShellTest {};

TEST_F(Stats, PlayTimeCountsScaledMinutesAndStoresEach) {
  Store().SetInt("s.hours", 2);
  Store().SetInt("s.minutes", 59);
  Store().SetInt("s.crashes", 4);
  Start();
  ASSERT_TRUE(Statistics::s);
  EXPECT_EQ(Statistics::s->crashes, 4);
  Frames(60 * 60 + 5);  // a minute and a little of play
  EXPECT_EQ(Statistics::s->hours, 3);
  EXPECT_EQ(Statistics::s->minutes, 0);
  EXPECT_EQ(Store().GetInt("s.hours"), 3);
  EXPECT_EQ(Store().GetInt("s.minutes"), 0);

  eng::Clock::Get().SetTimeScale(0);  // paused or an advert: time stands still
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
  EXPECT_FALSE(Store().HasKey("s.spawnedTrains"));
  Statistics::s->SaveStats();
  EXPECT_EQ(Store().GetInt("s.spawnedTrains"), 2);
  EXPECT_EQ(Store().GetInt("s.passengersTransported"), 1);
  EXPECT_EQ(Store().GetInt("s.crashes"), 1);
  EXPECT_FLOAT_EQ(Store().GetFloat("s.buildRailLength"), 2.5f);
}

}  // namespace
}  // namespace shelltest
