// The small parts that dress a train: colliders that grow with the zoom so a
// train stays easy to tap, wheels that roll with the train's speed, bogies
// that turn into their direction and a bar that follows its reference.

#include "train_fixture.h"

#include "engine/render/camera.h"
#include "trains/colider_scaler.h"
#include "trains/loco_bar.h"
#include "trains/wheel.h"
#include "trains/wheel_group.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace plovik::test {
namespace {

using Mode = GameManager::GameMode;

class Dressing : public TrainLevel {
 protected:
  void SetUp() override {
    TrainLevel::SetUp();
    cam = &world.Create("Camera").Add<eng::Camera>();
  }
  eng::Camera* cam = nullptr;
};

/// An object with its own box collider and one on a child, scaled by a
/// ColiderScaler; the frames give it time for at least one check.
struct Scaled {
  eng::BoxCollider* own = nullptr;
  eng::BoxCollider* child = nullptr;
};

TEST_F(Dressing, CollidersScaleWithTheZoomWithinTheirLimits) {
  struct Case {
    float orthographicSize;
    Mode mode;
    float buildDivider;
    float scale;
  };
  const Case cases[] = {
      {90, Mode::play, 1, 1.5f},    // 90 / 60
      {30, Mode::play, 1, 1.0f},    // below the reference: never smaller
      {300, Mode::play, 1, 2.0f},   // far out: at most twice
      {180, Mode::build, 2, 1.5f},  // build mode divides by its own factor
      {180, Mode::play, 2, 2.0f},   // ... and only build mode
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orthographicSize);
    gm->gameMode = c.mode;
    cam->orthographicSize = c.orthographicSize;
    auto& o = world.Create("Car");
    auto& own = o.Add<eng::BoxCollider>();
    own.SetSize({2, 2, 8});
    own.SetCentre({0, 0, -4});
    auto& child = world.Create("Door", &o.GetTransform()).Add<eng::BoxCollider>();
    child.SetSize({1, 1, 1});
    child.SetCentre({1, 0, 0});
    o.Add<ColiderScaler>().buildDivider = c.buildDivider;
    Frames(100);  // the first check comes within 1.5 s
    EXPECT_NEAR(own.Size().z, 8 * c.scale, 1e-4);
    EXPECT_NEAR(own.Centre().z, -4 * c.scale, 1e-4);
    EXPECT_NEAR(child.Size().x, c.scale, 1e-4);
    EXPECT_NEAR(child.Centre().x, c.scale, 1e-4);
    world.Destroy(o);
    Frames(1);
  }
}

TEST_F(Dressing, ScalingFollowsAChangedZoomAndLeavesInactiveCollidersAlone) {
  gm->gameMode = Mode::play;
  cam->orthographicSize = 60;
  auto& o = world.Create("Car");
  auto& own = o.Add<eng::BoxCollider>();
  own.SetSize({2, 2, 2});
  auto& hidden = world.Create("Hidden", &o.GetTransform());
  auto& hiddenBox = hidden.Add<eng::BoxCollider>();
  hiddenBox.SetSize({1, 1, 1});
  o.Add<ColiderScaler>();
  Frames(100);
  EXPECT_NEAR(own.Size().x, 2, 1e-4);
  hidden.SetActive(false);
  cam->orthographicSize = 120;
  Frames(60);
  EXPECT_NEAR(own.Size().x, 4, 1e-4) << "the zoom changed: rescaled within a second";
  EXPECT_NEAR(hiddenBox.Size().x, 1, 1e-4) << "an inactive collider keeps its size";
}

/// A wheel under a car of a train standing still or running at speed.
class WheelTest : public Dressing {
 protected:
  void SetUp() override {
    Dressing::SetUp();
    // The train's locomotive, asleep: only its speed is read.
    auto& locoObject = world.Create("Loco");
    locoObject.SetActive(false);
    loco = &locoObject.Add<Loco>();
    loco->currentSpeed = 0;
    auto& carObject = world.Create("Car");
    auto& car = carObject.Add<Coach>();
    car.loco = loco;
    car.SetEnabled(false);  // the car itself does not move here
    wheel = &world.Create("Wheel", &carObject.GetTransform());
    // A square of side 2: its largest step between vertices is 2, so the
    // radius is 0.5 * sqrt(2) and the perimeter 2 * pi of that.
    eng::MeshData square;
    square.positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    square.indices = {0, 1, 2, 0, 2, 3};
    wheel->Add<eng::MeshRenderer>().mesh = std::make_shared<eng::Mesh>(square);
    wheel->Add<Wheel>();
    Frames(60);  // the smoothed frame time settles
  }
  /// Degrees the wheel has turned about its forward axis since it was made.
  float Turned() const {
    const glm::vec3 up = wheel->GetTransform().Up();
    return glm::degrees(std::atan2(std::abs(up.x), up.y));
  }
  static constexpr float kPerimeter = 2 * glm::pi<float>() * 0.70710678f;  // 4.44
  Loco* loco = nullptr;
  eng::Object* wheel = nullptr;
};

TEST_F(WheelTest, RollsOnceAPerimeterTravelledAndRestsAtWalkingPace) {
  EXPECT_NEAR(Turned(), 0, 1e-3) << "the train stands";
  loco->currentSpeed = 0.1f;
  Frames(30);
  EXPECT_NEAR(Turned(), 0, 1e-3) << "too slow to turn";
  // A quarter of the perimeter a second, for a second: a quarter turn.
  loco->currentSpeed = kPerimeter / 4;
  Frames(60);
  EXPECT_NEAR(Turned(), 90, 2.0);
  EXPECT_NEAR(glm::length(wheel->GetTransform().Forward() - glm::vec3(0, 0, 1)), 0, 1e-4)
      << "it turns about its own forward axis";
}

TEST_F(Dressing, ABogieFacesItsMovementAndABarFollowsItsReference) {
  auto& bogie = world.Create("Bogie");
  bogie.Add<WheelGroup>();
  auto& reference = world.Create("Reference");
  auto& bar = world.Create("Bar").Add<LocoBar>();
  bar.reference = reference;
  Frames(1);
  bogie.GetTransform().SetPosition({10, 0, 0});
  reference.GetTransform().SetPosition({3, 4, 5});
  Frames(1);
  EXPECT_NEAR(glm::length(bogie.GetTransform().Forward() - glm::vec3(1, 0, 0)), 0, 1e-4);
  EXPECT_NEAR(glm::length(bar.GetTransform().Position() - glm::vec3(3, 4, 5)), 0, 1e-4);
  bogie.GetTransform().SetPosition({10, 0, -5});
  Frames(1);
  EXPECT_NEAR(glm::length(bogie.GetTransform().Forward() - glm::vec3(0, 0, -1)), 0, 1e-4);
  Frames(1);
  EXPECT_NEAR(glm::length(bogie.GetTransform().Forward() - glm::vec3(0, 0, -1)), 0, 1e-4)
      << "standing still keeps the last direction";
}

}  // namespace
}  // namespace plovik::test
