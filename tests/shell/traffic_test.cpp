// The level state and the money account with real sheds, rail points and trains.

#include "shell_fixture.h"
#include "track/drive_segment.h"
#include "track/rail_point.h"
#include "track/rp_connector.h"
#include "trains/loco.h"
#include "trains/loco_shed.h"
#include "trains/scheduler.h"
#include "trains/train_manager.h"
#include "trains/train_weaver.h"

namespace shelltest {
namespace {

using plovik::Accounting;
using plovik::GameManager;
using Mode = GameManager::GameMode;

// Each test calls SetUpLevel before MakeTrain, because MakeTrain dereferences a_.shed and the
// train manager, and both sheds are null until then.
class Traffic : public ShellTest {
 protected:
  // Plain pointers that own nothing: the objects are created in the world.
  struct Shed {
    plovik::LocoShed* shed;
    plovik::RailPoint* exit;
  };
  void SetUpLevel() {
    EnterLevel(2);
    World().Create("Trains").Add<plovik::TrainManager>();
    a_ = MakeShed("ShedA");
    b_ = MakeShed("ShedB");
    Frames(1);  // sheds register on their first frame
    Gm().ToggleGameMode(Mode::play);
  }
  Shed MakeShed(const std::string& name) {
    eng::Object& o = World().Create(name);
    auto& shed = o.Add<plovik::LocoShed>();
    auto& rp = World().Create(name + "Exit", &o.GetTransform()).Add<plovik::RailPoint>();
    shed.prp.emplace_back(&rp);
    return {&shed, &rp};
  }
  /// A train on a half that ends at exitPoint, on a trip meant to leave through end.
  plovik::Loco& MakeTrain(plovik::RailPoint& exitPoint, plovik::LocoShed& end) {
    eng::Object& o = World().Create("Train");
    auto& con = World().Create("Con", &o.GetTransform()).Add<plovik::RPConnector>();
    // This link tells which exit the train is heading for: loco, currentDriveSegment, goalCon,
    // prp. The trip below names the shed it was meant to reach, so a test can make the two agree
    // or differ.
    con.prp = &exitPoint;
    auto& half = World().Create("Half", &o.GetTransform()).Add<plovik::DriveSegment>();
    half.goalCon = &con;
    auto& weaver = World().Create("Trip", &o.GetTransform()).Add<plovik::TrainWeaver>();
    weaver.t = std::make_shared<plovik::Scheduler::Trip>(*a_.shed, &end, 3, false);
    auto& loco = o.Add<plovik::Loco>();
    loco.currentDriveSegment = &half;
    loco.parentWeaver = &weaver;
    // The train is entered in the manager's list by hand; the tests read that list to see which
    // trains are left.
    plovik::TrainManager::tm->locos.emplace_back(&loco);
    return loco;
  }
  GameManager& Gm() { return *GameManager::gm; }
  Accounting& Acc() { return *Accounting::acc; }
  Shed a_{}, b_{};
};

// Both kinds of train carry the same trip to ShedB and differ only in their exit. The right exit
// brings 5000; the wrong one costs 10000, taking 5000 to -5000. With double income, -5000 + 30000
// bonus + 2 * 5000 gives 35000, so the bonus itself is not doubled.
TEST_F(Traffic, ALeavingTrainIsPaidByItsExitAndItsStop) {
  SetUpLevel();
  Acc().CompleteTrain(&MakeTrain(*b_.exit, *b_.shed));
  EXPECT_FLOAT_EQ(Acc().currentMoney, 5000);
  Acc().CompleteTrain(&MakeTrain(*a_.exit, *b_.shed));
  EXPECT_FLOAT_EQ(Acc().currentMoney, -5000);
  Acc().ActivateDoubleIncome();
  Acc().AddBonus(30000);
  Acc().CompleteTrain(&MakeTrain(*b_.exit, *b_.shed));
  EXPECT_FLOAT_EQ(Acc().currentMoney, 35000);
  EXPECT_TRUE(Acc().firstBonusServed);
  Tom().building = true;
  Gm().ToggleGameMode(Mode::build);  // outside play nothing is booked
  const float before = Acc().currentMoney;
  Acc().CompleteTrain(&MakeTrain(*b_.exit, *b_.shed));
  EXPECT_FLOAT_EQ(Acc().currentMoney, before);
}

TEST_F(Traffic, ACrashLosesTheLevelAndTheReviveRemovesOnlyTheWrecks) {
  SetUpLevel();
  Acc().AddBonus(20000);
  plovik::Loco& wreck = MakeTrain(*a_.exit, *b_.shed);
  // Held as a Ref so the test can ask after the revive whether this train still exists. wreck is a
  // bare reference and must not be used once IgnoreLoose has removed it.
  eng::Ref<plovik::Loco> other(MakeTrain(*b_.exit, *b_.shed));
  // The flag stands in for a collision; the next frame turns it into a lost level.
  wreck.crashed = true;
  Frames(1);
  EXPECT_TRUE(Gm().lost);
  EXPECT_TRUE(Gm().crashed);
  EXPECT_EQ(Gm().lostTrigger, GameManager::LostTrigger::crash);
  EXPECT_FLOAT_EQ(eng::Clock::Get().FixedDeltaTime(), GameManager::kCrashFixedStep);
  // Half a second at 60 frames a second, which leaves a margin over the 0.4 checked below.
  Frames(30);
  EXPECT_GT(Gm().timeSinceLoose, 0.4f);
  const float balance = Acc().currentMoney;
  Gm().IgnoreLoose();
  EXPECT_FALSE(Gm().lost);
  EXPECT_TRUE(other);
  EXPECT_EQ(plovik::TrainManager::tm->locos.size(), 1u);
  EXPECT_FLOAT_EQ(Acc().currentMoney, balance);  // whatever the wreck booked is booked back
  Frames(1);
  EXPECT_FLOAT_EQ(eng::Clock::Get().FixedDeltaTime(), GameManager::kFixedStep);
}

TEST_F(Traffic, ACollapsedShedLosesTheLevelAndLeavingPlayClearsTheTrains) {
  SetUpLevel();
  MakeTrain(*a_.exit, *b_.shed);
  // Already below zero, so one frame is enough for the collapse.
  a_.shed->collapseCountdown = -1;
  Frames(1);
  EXPECT_TRUE(Gm().lost);
  EXPECT_EQ(Gm().lostTrigger, GameManager::LostTrigger::collapse);
  Gm().ToggleGameMode(Mode::idle);
  EXPECT_TRUE(plovik::TrainManager::tm->locos.empty());
  EXPECT_FALSE(Gm().lost);
}

// Near 5000 a float moves in steps of about 0.00049, while one frame adds only 0.0125 / 60 =
// 0.00021 km. Added straight to such a float, each frame would round away and the distance would
// stay at 5000.
TEST_F(Traffic, DistanceKeepsGrowingOnALongCareer) {
  Store().SetFloat("s.drivenDistanceKM", 5000);
  SetUpLevel();
  plovik::Loco& train = MakeTrain(*a_.exit, *b_.shed);
  train.currentSpeed = 25;
  Frames(60);  // 25 units a second for a second: 12.5 m
  EXPECT_NEAR(plovik::Statistics::s->drivenDistanceKM, 5000.0125f, 0.001f);
  // A paused train keeps its speed of 25, yet a further second must add nothing.
  Gm().TogglePause();
  Frames(60);
  EXPECT_NEAR(plovik::Statistics::s->drivenDistanceKM, 5000.0125f, 0.001f);
}

}  // namespace
}  // namespace shelltest
