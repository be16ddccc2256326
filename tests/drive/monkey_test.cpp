// The monkey's own checks: it stops on an object placed at a number that is
// not finite and on a screen that offers nothing to touch, and plays on where
// a button can always be reached.

#include "drive/driver.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "scenes/app_fixture.h"
#include "scenes/widgets.h"

#include <limits>
#include <sstream>

namespace {

namespace w = scenes::widgets;

class MonkeyCheck : public scenetest::AppFixture {
 protected:
  void Show(void (*build)(eng::World&)) {
    World().RegisterScene(2, {"Screen", build});
    World().LoadScene(2);
    Frames(2);
  }
  std::string Monkey(int seconds) {
    drive::Driver driver(*app, {}, 1.0 / 60.0);
    std::ostringstream out;
    return driver.Execute("monkey " + std::to_string(seconds), out);
  }
};

void OneButton(eng::World& world) {
  eng::Object& root = w::Canvas(world, "UI").GetObject();
  w::TextButton(root, "Stay", "Stay", {0.5f, 0.5f}, {220, 80});
}

void NothingToTouch(eng::World& world) {
  eng::Object& root = w::Canvas(world, "UI").GetObject();
  w::Label(root, "Words", "Only words here", 24, {0.5f, 0.5f}, {400, 60});
}

void LostObject(eng::World& world) {
  OneButton(world);
  world.Create("Lost").GetTransform().SetLocalPosition({0, std::numeric_limits<float>::quiet_NaN(), 0});
}

TEST_F(MonkeyCheck, PlaysOnWhileAButtonCanBeReached) {
  Show(OneButton);
  EXPECT_EQ(Monkey(90), "");
}

TEST_F(MonkeyCheck, StopsOnAScreenWithNothingToTouch) {
  Show(NothingToTouch);
  EXPECT_NE(Monkey(90).find("nothing could be touched for 60 s in scene 2"), std::string::npos);
}

TEST_F(MonkeyCheck, StopsOnAnObjectAtANumberThatIsNotFinite) {
  Show(LostObject);
  EXPECT_EQ(Monkey(5), "'Lost' is placed, turned or sized by a number that is not finite");
}

}  // namespace
