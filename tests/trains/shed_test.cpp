// Sheds, trip queues, waiting penalties, priority countdowns and the scheduler.

#include "train_fixture.h"

namespace plovik::test {
namespace {

// Tests trip queues, their penalties and countdowns, and the scheduler that fills them, without
// sending a train. Two sheds stand on separate stubs of track, and trips between them just wait as
// weavers in a shed's queue and in the track manager's registry. Tests set clocks, money or
// averages by hand, step frames and read the same fields back. A trip needs a frame to start
// before the registry holds it. The weighted pick at the end needs no world and stands outside the
// fixture.
class ShedTest : public TrainLevel {
 protected:
  void SetUp() override {
    TrainLevel::SetUp();
    RailPoint& a = Point({0, 0, 0});
    RailPoint& a1 = Point({80, 0, 0});
    Connect(*a.connectors[0], *a1.connectors[1]);
    RailPoint& b = Point({400, 0, 0});
    RailPoint& b1 = Point({320, 0, 0});
    Connect(*b.connectors[1], *b1.connectors[0]);
    shedA = &Shed(a, "ShedA");
    shedB = &Shed(b, "ShedB");
    Frame();  // sheds start
  }

  LocoShed* shedA = nullptr;
  LocoShed* shedB = nullptr;
};

// Sixty frames in build mode must leave the clock at 20; 120 frames in play, two seconds, bring it
// to 18.
TEST_F(ShedTest, CollapseClockRunsOnlyInPlayWithThreeQueued) {
  for (int i = 0; i < 3; ++i) Trip(*shedA, *shedB, 3);
  Frame();
  shedA->collapseCountdown = 20;
  scheduler->SetEnabled(false);
  gm->gameMode = GameManager::GameMode::build;
  Frames(60);
  EXPECT_FLOAT_EQ(shedA->collapseCountdown, 20);
  Play();
  Frames(120);
  EXPECT_NEAR(shedA->collapseCountdown, 18, 0.1);
  EXPECT_TRUE(tm->collapsing);
}

TEST_F(ShedTest, CollapseClockRefillsTowardsTheAverage) {
  struct Case {
    float avg, start, seconds, low, high;
  };
  // Average 30: climbs to 30 and holds; 10: between 10 and 15; 120: climbs to 99, then holds 120.
  const Case cases[] = {{30, 12, 40, 29.9f, 30.0f}, {10, 12, 12, 10.0f, 15.0f}, {120, 98, 3, 120.0f, 120.0f}};
  scheduler->SetEnabled(false);
  Play();
  for (const Case& c : cases) {
    scheduler->avgSpawnTime = c.avg;
    shedA->collapseCountdown = c.start;
    float lo = 1e9f;
    float hi = -1e9f;
    for (int i = 0; i < static_cast<int>(c.seconds * 60); ++i) {
      // Keep the scheduler's own average out of the way.
      scheduler->avgSpawnTime = c.avg;
      Frame();
      // The first half of each run lets the clock settle; the range is taken from the second half.
      // In the 40 second case that means the last 20 seconds.
      if (i > c.seconds * 30) {
        lo = std::min(lo, shedA->collapseCountdown);
        hi = std::max(hi, shedA->collapseCountdown);
      }
    }
    EXPECT_GE(lo, c.low - 0.05f) << "average " << c.avg;
    EXPECT_LE(hi, c.high + 0.05f) << "average " << c.avg;
  }
}

TEST_F(ShedTest, WaitingTripPaysPenaltiesOnTheShorteningSchedule) {
  gm->gameMode = GameManager::GameMode::build;  // no automatic trips; weavers run in every mode
  acc->currentMoney = 1e6f;
  Trip(*shedA, *shedB, 3);
  std::vector<float> paidAt;
  float last = acc->currentMoney;
  RunUntil(
      [&] {
        // A payment is seen as a fall in the balance since the last frame. The time is the clock's
        // own reading, not the trip's age, so the expected values rely on the clock standing near
        // zero when the trip is made.
        if (acc->currentMoney < last) paidAt.push_back(static_cast<float>(eng::Clock::Get().Time()));
        last = acc->currentMoney;
        return false;
      },
      108);
  // The gaps shrink by five seconds each time: 30, 25, 20, 15, 10, 5.
  const float expected[] = {30, 55, 75, 90, 100, 105};
  ASSERT_EQ(paidAt.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(paidAt[i], expected[i], 0.2f) << "penalty " << i;
}

TEST_F(ShedTest, PriorityCountdownFollowsTheAverageAndOnlyOnePerShed) {
  const float cases[][2] = {{5, 15}, {10, 20}, {30, 35}};
  for (const auto& c : cases) {
    scheduler->avgSpawnTime = c[0];
    TrainWeaver& tw = Trip(*shedB, *shedA, 3, nullptr, true);
    EXPECT_FLOAT_EQ(tw.spawnTime, c[1]);
    // Cleared before the next case, since a second priority trip from the same shed would lose its
    // priority.
    world.DestroyImmediate(tw.GetObject());
  }
  TrainWeaver& first = Trip(*shedA, *shedB, 3, nullptr, true);
  TrainWeaver& second = Trip(*shedA, *shedB, 3, nullptr, true);
  EXPECT_TRUE(first.highPriority);
  EXPECT_FALSE(second.highPriority);
  // The refused priority is taken off the trip itself as well as its weaver, and the weaver stays
  // as an ordinary one.
  EXPECT_FALSE(second.t->priority);
}

TEST_F(ShedTest, DestroyedTripLeavesQueueAndRegistryAtOnce) {
  TrainWeaver& tw = Trip(*shedA, *shedB, 3);
  Frame();
  ASSERT_EQ(tm->trainWeavers.size(), 1u);
  ASSERT_EQ(shedA->weavers.size(), 1u);
  // No frame runs between this and the checks, so both lists have to be cleaned up during
  // destruction.
  world.DestroyImmediate(tw.GetObject());
  EXPECT_TRUE(tm->trainWeavers.empty());
  EXPECT_TRUE(shedA->weavers.empty());
}

TEST_F(ShedTest, SchedulerMakesTheFirstTripAtOnceAndPacesByMoney) {
  Play();
  Frame();
  Frame();  // the new weaver starts and joins the registry
  EXPECT_EQ(tm->trainWeavers.size(), 1u);
  // The average falls in a straight line from 26.25 by 15 per full money share, and stops at 15. A
  // share of 0.5 gives 26.25 - 7.5 = 18.75, and anything from 0.75 up gives 15.
  const std::pair<float, float> cases[] = {{0, 26.25f}, {0.25f, 22.5f}, {0.5f, 18.75f}, {0.75f, 15}, {1.5f, 15}};
  for (auto [share, avg] : cases) {
    acc->currentMoney = share * static_cast<float>(gm->goalMoney);
    Frame();
    EXPECT_NEAR(scheduler->avgSpawnTime, avg, 0.01f) << "money share " << share;
  }
}

TEST_F(ShedTest, StarsSpeedUpTheTripClockUntilTheGoal) {
  Play();
  Frames(2);  // the first weaver is made and starts
  auto& rating = world.Create("Stars").Add<StarRating>();
  Frame();
  // Money share, stars, clock rate against time.
  const std::tuple<float, int, float> cases[] = {
      {0, 3, 1 + 2 / 7.5f}, {0, 0, 1 - 1 / 7.5f}, {0, 1, 1}, {0.5f, 3, 1 + 1 / 7.5f}, {1.5f, 3, 1}};
  // The expected rates fit 1 + (stars - 1) / 7.5 x (1 - share), with the last factor held at zero
  // past the goal. Three stars at half the money give 1 + 2 / 7.5 x 0.5, and one star leaves the
  // clock at normal speed.
  for (auto [share, stars, rate] : cases) {
    acc->currentMoney = share * static_cast<float>(gm->goalMoney);
    rating.starRating = stars;
    scheduler->elapsedSpawnTime = 0;  // well below the start gate: no trip starts and resets it
    Frame();
    // The clock was zeroed before a single frame, so dividing by that frame's smoothed step gives
    // the rate itself.
    const float sdt = eng::Clock::Get().SmoothDeltaTime();
    EXPECT_NEAR(scheduler->elapsedSpawnTime / sdt, rate, 1e-3f) << "share " << share << " stars " << stars;
  }
}

TEST_F(ShedTest, NoTripStartsAtAShedThatQueuesThree) {
  for (int i = 0; i < 3; ++i) Trip(*shedA, *shedB, 3);
  Frame();
  // Repeated because the choice may be random, and one draw could hit shed B by luck.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(scheduler->GetNextShed(nullptr), shedB);
  for (int i = 0; i < 3; ++i) Trip(*shedB, *shedA, 3);
  EXPECT_EQ(scheduler->GetNextShed(nullptr), nullptr);
  // With a shed passed in, the limit of three is dropped: shed B is returned although it is full.
  EXPECT_EQ(scheduler->GetNextShed(shedA), shedB);
}

// Taken by creation order, shed B's two trips go first and shed A still holds three, so one of A's
// goes too and two remain.
TEST_F(ShedTest, RedirectThinsTheQueuesAndResetsClocks) {
  for (int i = 0; i < 3; ++i) Trip(*shedA, *shedB, 3);
  for (int i = 0; i < 2; ++i) Trip(*shedB, *shedA, 3);
  Frame();
  ASSERT_EQ(tm->trainWeavers.size(), 5u);
  // An overrun clock has to be refilled as well; no frame runs before the power-up, so the overrun
  // is not acted on first.
  shedA->collapseCountdown = -1;
  scheduler->ActivatePowerUp();
  // Five queued: three go newest first, then no shed holds three.
  EXPECT_EQ(tm->trainWeavers.size(), 2u);
  EXPECT_LT(shedA->weavers.size(), 3u);
  EXPECT_TRUE(scheduler->redirecting);
  EXPECT_FLOAT_EQ(scheduler->redirectTime, 40);
  EXPECT_FLOAT_EQ(shedA->collapseCountdown, 30);
  EXPECT_FLOAT_EQ(shedB->collapseCountdown, 30);
}

TEST(WeightedPick, StrictAtBothEndsWithUniformFallback) {
  // A fixed seed makes the counts below the same on each run.
  eng::Random::Seed(3);
  // An empty list has no index to give, hence -1.
  EXPECT_EQ(Scheduler::WeightedPick({}), -1);
  int counts[3] = {0, 0, 0};
  for (int i = 0; i < 3000; ++i) ++counts[Scheduler::WeightedPick({0, 0, 0})];
  for (int c : counts) EXPECT_NEAR(c, 1000, 120);
  // A zero weight is only reached through the fallback (r = 0 or r = 10: 2 in 20, a third each).
  int zero = 0;
  for (int i = 0; i < 6000; ++i) zero += Scheduler::WeightedPick({0, 10, 10}) == 0;
  // Expected is 6000 x 2 / 20 = 600 fallbacks, a third of them on index 0, so 200 give or take 60.
  EXPECT_NEAR(zero, 6000 * 2 / 20 / 3, 60);
}

}  // namespace
}  // namespace plovik::test
