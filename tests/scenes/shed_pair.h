#pragma once
// Two sheds on a level's track, 300 apart, with the train registry: the
// ground a shed panel test stands on. Trips are queued at the first shed for
// the second.

#include "construction/construction_fixture.h"
#include "trains/loco_shed.h"
#include "trains/scheduler.h"
#include "trains/train_manager.h"
#include "trains/train_weaver.h"

#include <memory>

namespace scenetest {

class ShedPair : public constructiontest::ConstructionTest {
 protected:
  eng::Ref<plovik::LocoShed> shed, exitShed;

  void ExtraObjects() override {
    world.Create("TrainManager").Add<plovik::TrainManager>();
    shed = &world.Create("Shed").Add<plovik::LocoShed>();
    exitShed = &world.Create("ExitShed").Add<plovik::LocoShed>();
  }
  /// The sheds' track ends; the panel is the test's own to add after this.
  void SetUp() override {
    ConstructionTest::SetUp();
    shed->prp.push_back(&Point({-150, 0, 0}));
    exitShed->prp.push_back(&Point({150, 0, 0}));
  }
  /// A trip of four cars queued at the first shed.
  plovik::TrainWeaver& Queue(bool priority = false) {
    auto trip = std::make_shared<plovik::Scheduler::Trip>(*shed, exitShed.Get(), 4, priority);
    auto& w = world.Create("Weaver").Add<plovik::TrainWeaver>();
    w.InitWeaver(trip);
    return w;
  }
};

}  // namespace scenetest
